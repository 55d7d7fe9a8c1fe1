#include "engine/window/run_game.h"

#include <chrono>
#include <fstream>
#include <ostream>
#include <sstream>
#include <thread>

#include <time.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/base/random.h"
#include "engine/device/local_notifications.h"
#include "engine/device/rate_prompt.h"
#include "engine/device/rewarded_video.h"
#include "engine/device/store_review.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/preference_store.h"
#include "engine/window/device_panel_widgets.h"
#include "engine/window/frame_pacer.h"
#include "engine/window/frame_times.h"
#include "engine/window/game_host.h"
#include "engine/window/game_sound.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Seconds since the process began (the kernel's record of its start, to a clock tick), so the
// time to the first frame includes loading the libraries; negative where that cannot be read.
double SecondsSinceProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t close = stat.rfind(')');  // the command's name may hold spaces
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  for (int i = 3; i < 22 && fields >> field; ++i) {}
  unsigned long long startTicks = 0;
  timespec now{};
  long ticksPerSecond = sysconf(_SC_CLK_TCK);
  if (!(fields >> startTicks) || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
         static_cast<double>(startTicks) / static_cast<double>(ticksPerSecond);
}

// Paces the windowed frames, and notices a swap that claims to wait for the screen but does not
// (virtual displays), in which case it sleeps to the refresh rate itself.
class Pacing {
 public:
  explicit Pacing(GameWindow& w) : window_(w) {}
  void AfterFrame(bool minimised) {
    Clock::time_point now = Clock::now();
    PacingInput in;
    in.vSyncCount = QualitySettings::vSyncCount();
    in.targetFrameRate = Application::targetFrameRate;
    in.refreshRate = window_.RefreshRate();
    in.hidden = minimised;
    // A refused setting counts as a swap that does not wait. The flag is never set back, so
    // sleeping stays in use for the rest of the run.
    if (!window_.SetVSync(in.vSyncCount)) swapWaits_ = false;
    // Runs before swapWaits_ is copied below, so a swap found not to wait changes the rate from
    // this very frame.
    CheckSwap(now, in);
    in.swapIntervalWorks = swapWaits_;
    pacer_.SetRate(PacingRate(in));
    double wait = pacer_.WaitBeforeNextFrame(Seconds(now - start_));
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }

 private:
  void CheckSwap(Clock::time_point now, const PacingInput& in) {
    // Without vertical sync the frame rate says nothing about the swap, so the count restarts and
    // a later switch-on is measured from fresh frames.
    if (in.vSyncCount <= 0 || !swapWaits_) {
      windowStart_ = now;
      windowFrames_ = 0;
      return;
    }
    ++windowFrames_;
    double span = Seconds(now - windowStart_);
    if (span < 1) return;
    // At 60 Hz with a count of 1 the limit is 90 frames a second, with 2 it is 45; the half on top
    // leaves room for uneven frames.
    if (windowFrames_ / span > in.refreshRate / in.vSyncCount * 1.5) {
      swapWaits_ = false;
      Log::Message("Window: the swap does not wait for the screen here; pacing frames by sleeping");
    }
    windowStart_ = now;
    windowFrames_ = 0;
  }

  GameWindow& window_;
  FramePacer pacer_;
  Clock::time_point start_ = Clock::now(), windowStart_ = Clock::now();
  int windowFrames_ = 0;
  bool swapWaits_ = true;
};

}  // namespace

int RunGame(const GameRunOptions& o, std::ostream& out, std::ostream& err) {
  GameHost host;
  std::string error;
  if (!host.Open(o.window, error)) {
    err << error;
    return 1;
  }
  host.renderer().SetDebugView(o.debugView);
  bool capture = !o.screenshot.empty();
  GameSound sound;
  sound.Start(!capture);
  Random::InitState(o.seed);
  // In the window a rewarded video shows its short sponsor panel before it rewards.
  InstallDevicePanels();
  RewardedVideo::sponsorPanel = true;
  RatePrompt::dialogs = true;
  StoreReview::dialogs = true;
  LocalNotifications::UseDesktop(true);
  if (!SceneManager::LoadScene(o.scene)) {
    err << "murkhaven: scene '" << o.scene << "' could not be loaded:\n";
    for (auto& e : SceneManager::LastErrors()) err << "  " << e.ToString() << "\n";
    return 2;
  }
  long frames = capture && o.frames < 1 ? 1 : o.frames;
  if (capture) {
    host.window().SetVSync(0);  // as fast as it draws; the frame time is fixed anyway
    host.IgnoreFocus();
  }
  Pacing pacing(host.window());
  FrameTimes frameTimes(out);
  int status = 0;
  Clock::time_point start = Clock::now(), last = start;
  for (long frame = 1; host.PumpEvents() && !Application::QuitRequested(); ++frame) {
    Clock::time_point now = Clock::now();
    float dt = capture ? 1.f / 60.f : static_cast<float>(Seconds(now - last));
    last = now;
    if (o.frameTimes && frame > 1) frameTimes.Add(dt);
    host.DrawFrame(dt);
    bool done = (frames >= 0 && frame >= frames) || (o.seconds >= 0 && Seconds(now - start) >= o.seconds);
    if (done && capture) {
      if (host.SaveScreenshot(o.screenshot, error)) {
        out << "murkhaven: wrote " << o.screenshot << "\n";
      } else {
        err << "murkhaven: the screenshot was not written: " << error << "\n";
        status = 1;
      }
    }
    host.Present();
    if (frame == 1) Log::Message("Window: first frame shown {} s after the start", SecondsSinceProcessStart());
    if (done) break;
    if (!capture) pacing.AfterFrame(host.minimised());
  }
  SceneManager::AppQuitting();
  PreferenceStore::Save();  // as the game does when it quits
  return status;
}

}  // namespace engine
