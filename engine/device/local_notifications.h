#pragma once
// The platform's local notifications, as a desktop has them: a scheduled notification waits in
// this process until it is due, then shows through the desktop's notification service (libnotify,
// loaded when the window host asks for it and a service answers) or, without one, in the log.
// Headless nothing is shown; the pending list is what tests and the runner look at.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/device/device_clock.h"

namespace engine {

struct LocalNotification {
  int id = 0;
  std::string group;  // the scheduler's own name, so it can cancel only its own
  std::string title, text, smallIcon, largeIcon;
  double delaySeconds = 0;
  DeviceClock::TimePoint due;
};

class LocalNotifications {
 public:
  // Set by the window host: due notifications go to the desktop when it has a service.
  static void UseDesktop(bool on);
  // Starts the service (again); the desktop connection is tried once.
  static void Initialize();
  static bool Initialized();
  // Returns the notification's id; due is now plus its delay.
  static int Schedule(LocalNotification n);
  // Cancels the group's pending notifications; returns how many.
  static int CancelGroup(const std::string& group);
  static const std::vector<LocalNotification>& Pending();
  // Shows the notifications that are due and forgets them; returns how many.
  static int DeliverDue();
  static nlohmann::json PendingJson();
  static void Reset();
};

}  // namespace engine
