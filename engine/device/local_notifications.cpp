/*
 * Holds scheduled reminders in one process-wide list and hands the due ones to libnotify or,
 * failing that, to the log. UseDesktop has to come before Initialize, because Initialize connects
 * to the library only when the desktop flag is already set. Schedule just stamps an id and a due
 * time; nothing appears until DeliverDue is called, which passes due entries to Show and drops
 * them. The functions all work on the single State behind S().
 */
#include "engine/device/local_notifications.h"

#include <dlfcn.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"

namespace engine {

namespace {

// libnotify's calls, looked up at run time: the game runs (silently) where it is not installed.
struct Desktop {
  // Set by the first attempt whatever its outcome, so a failed connection is not tried again.
  bool tried = false;
  void* lib = nullptr;
  // Doubles as the sign that the desktop is usable: ConnectDesktop nulls it on a late failure and
  // Show tests it before touching the other pointers.
  void* (*create)(const char*, const char*, const char*) = nullptr;
  int (*show)(void*, void**) = nullptr;
  void (*unref)(void*) = nullptr;
};

struct State {
  bool desktop = false, initialized = false;
  int nextId = 1;
  std::vector<LocalNotification> pending;
  Desktop d;
};

State& S() {
  static State s;
  return s;
}

void ConnectDesktop(Desktop& d) {
  d.tried = true;
  // RTLD_NOW makes unresolved symbols fail here instead of at a later call; RTLD_LOCAL keeps the
  // library's symbols out of the global lookup.
  d.lib = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!d.lib) {
    Log::Message("Notifications: libnotify is not installed; reminders are written to the log");
    return;
  }
  auto init = reinterpret_cast<int (*)(const char*)>(dlsym(d.lib, "notify_init"));
  auto info = reinterpret_cast<int (*)(char**, char**, char**, char**)>(dlsym(d.lib, "notify_get_server_info"));
  d.create = reinterpret_cast<void* (*)(const char*, const char*, const char*)>(dlsym(d.lib, "notify_notification_new"));
  d.show = reinterpret_cast<int (*)(void*, void**)>(dlsym(d.lib, "notify_notification_show"));
  d.unref = reinterpret_cast<void (*)(void*)>(dlsym(d.lib, "g_object_unref"));
  // The order matters: init is called only after every pointer, its own included, has been found.
  if (!init || !info || !d.create || !d.show || !d.unref || !init("Murkhaven")) {
    Log::Warning("Notifications: libnotify could not start; reminders are written to the log");
    d.create = nullptr;
    return;
  }
  // Without a notification service on the session bus nothing would show.
  if (!info(nullptr, nullptr, nullptr, nullptr)) {
    Log::Message("Notifications: no notification service runs on this desktop; reminders are written to the log");
    d.create = nullptr;
  }
}

// Returns early only when the desktop accepted the note; every other path ends in the log line, so
// a reminder is never dropped silently.
void Show(const LocalNotification& n) {
  Desktop& d = S().d;
  if (S().desktop && d.create) {
    void* note = d.create(n.title.c_str(), n.text.c_str(), nullptr);
    if (note) {
      void* error = nullptr;
      bool shown = d.show(note, &error) != 0;
      // Releases the reference that create returned, whether or not the note was shown.
      d.unref(note);
      if (shown) return;
    }
    Log::Warning("Notifications: the desktop did not show reminder {}", n.id);
  }
  Log::Message("Notification: {}: {}", n.title, n.text);
}

}  // namespace

void LocalNotifications::UseDesktop(bool on) { S().desktop = on; }

void LocalNotifications::Initialize() {
  State& s = S();
  s.initialized = true;
  if (s.desktop && !s.d.tried) ConnectDesktop(s.d);
}

bool LocalNotifications::Initialized() { return S().initialized; }

int LocalNotifications::Schedule(LocalNotification n) {
  State& s = S();
  if (!s.initialized) Log::Warning("Notifications: scheduled before the service was initialised");
  n.id = s.nextId++;
  // A negative delay counts as zero: -5 makes the reminder due at once, though the stored
  // delaySeconds stays -5. Going through duration<double> keeps fractions such as 1.5 s until the
  // cast to the clock's own tick.
  n.due = DeviceClock::Now() + std::chrono::duration_cast<DeviceClock::TimePoint::duration>(
                                   std::chrono::duration<double>(std::max(0.0, n.delaySeconds)));
  Log::Message("Notification {} scheduled in {} h: {}", n.id, n.delaySeconds / 3600.0, n.text);
  s.pending.push_back(std::move(n));
  return s.pending.back().id;
}

int LocalNotifications::CancelGroup(const std::string& group) {
  auto& p = S().pending;
  size_t before = p.size();
  std::erase_if(p, [&](const LocalNotification& n) { return n.group == group; });
  return static_cast<int>(before - p.size());
}

const std::vector<LocalNotification>& LocalNotifications::Pending() { return S().pending; }

int LocalNotifications::DeliverDue() {
  auto& p = S().pending;
  auto now = DeviceClock::Now();
  int shown = 0;
  // erase returns the element after the removed one, so the iterator advances only past entries
  // that stay. Reminders go out in the order they were scheduled, not by due time.
  for (auto it = p.begin(); it != p.end();) {
    if (it->due <= now) {
      Show(*it);
      it = p.erase(it);
      ++shown;
    } else {
      ++it;
    }
  }
  return shown;
}

nlohmann::json LocalNotifications::PendingJson() {
  // Starting from an explicit array makes an empty list come out as [] and not null.
  nlohmann::json out = nlohmann::json::array();
  for (const LocalNotification& n : S().pending)
    out.push_back({{"id", n.id}, {"group", n.group}, {"title", n.title}, {"text", n.text},
                   {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon}, {"delayHours", n.delaySeconds / 3600.0},
                   {"due", DeviceClock::ToIso8601(n.due)}});
  return out;
}

void LocalNotifications::Reset() {
  bool desktop = S().desktop;
  // The copy carries tried along, so Initialize after a reset does not connect again. The pending
  // list is emptied and ids restart at 1.
  Desktop d = S().d;
  S() = State{};
  S().desktop = desktop;
  S().d = d;  // the library stays loaded
}

}  // namespace engine
