#pragma once
// Keeps every shared library loaded so far in memory until the process ends. SDL unloads the GL
// driver at SDL_Quit; that frees nothing worth having at exit, and it hides the driver's own
// long-lived allocations from the leak checker, which then reports them as ours.
namespace engine {

void KeepLoadedLibraries();

}  // namespace engine
