// Leaks the leak checker of sanitizer builds should not pin on the game: memory that libraries
// SDL brings in keep for the whole process (the desktop bus connection SDL opens for the screen
// saver and input methods). Only read by sanitizer builds; plain builds never call it.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}
