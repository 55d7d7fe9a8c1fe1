#pragma once
// Fingers on the screen, as a frame sees them. Positions are screen pixels from the bottom-left.
#include <deque>
#include <vector>

#include "engine/base/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;
  TouchPhase phase = TouchPhase::Canceled;
  Vec2 position;
  Vec2 deltaPosition;  // since the last frame
};

// Turns touch events that arrive between frames into one phase per touch per frame. A touch that
// begins and ends before the next frame is seen as Began for one frame and Ended on the next.
class TouchTracker {
 public:
  void Begin(int id, Vec2 position);
  void Move(int id, Vec2 position);
  void End(int id);
  void Cancel(int id);
  void CancelAll();
  void Advance();
  void Clear();

  const std::vector<Touch>& touches() const { return frame_; }
  const Touch* Find(int id) const;

 private:
  struct Event {
    TouchPhase phase;
    Vec2 position;
  };
  struct Track {
    int id = -1;
    bool live = false;        // began and not yet ended, as this frame sees it
    bool latestLive = false;  // the same once every queued event has been seen
    Vec2 framePosition, latestPosition;
    std::deque<Event> pending;
  };
  Track* FindTrack(int id);
  void Finish(int id, TouchPhase phase);

  std::vector<Track> tracks_;  // in the order the touches began
  std::vector<Touch> frame_;
};

}  // namespace engine
