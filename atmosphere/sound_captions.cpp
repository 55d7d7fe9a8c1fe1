/*
 * Shows one caption line when a listed sound starts. Awake subscribes to the audio system's sound
 * starts and OnDestroy ends that subscription. Heard finds the entry for the clip, sets its
 * translated term inside the side's term and loads remaining_, which Update counts down until the
 * line is hidden. There is one line and one countdown, so a newer captioned sound replaces the
 * text and starts the time afresh.
 */
#include "atmosphere/sound_captions.h"

#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/packages/localization_terms.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/store/preference_store.h"
#include "engine/time/time.h"

MURK_DEFINE_TYPE(SoundCaption)
MURK_REGISTER(SoundCaptions)

namespace {

// A term without a translation is shown as it stands.
std::string Term(const std::string& term) { return engine::LocalizationTerms::Translate(term).value_or(term); }

const char* SideTerm(SoundCaptions::Side side) {
  switch (side) {
    case SoundCaptions::Side::Left: return "CaptionLeft";
    case SoundCaptions::Side::Right: return "CaptionRight";
    case SoundCaptions::Side::Behind: return "CaptionBehind";
    case SoundCaptions::Side::Ahead: return "CaptionAhead";
    default: return nullptr;
  }
}

void ReplaceFirst(std::string& text, std::string_view what, const std::string& with) {
  if (size_t at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
}

}  // namespace

// Works in the listener's own axes and takes the angle from straight ahead, positive to the right;
// height plays no part. A local offset of (1, 0, 1) gives 45 degrees, still Ahead, while (-2, 0,
// 0) gives -90, so Left.
SoundCaptions::Side SoundCaptions::SideOf(engine::Vec3 from, engine::Quat rotation, engine::Vec3 point) {
  engine::Vec3 d = rotation.Inverse() * (point - from);
  if (std::sqrt(d.x * d.x + d.z * d.z) < kNoSideWithin) return Side::None;
  float degrees = std::atan2(d.x, d.z) * engine::kRad2Deg;
  if (std::abs(degrees) <= 45) return Side::Ahead;
  if (std::abs(degrees) >= 135) return Side::Behind;
  return degrees > 0 ? Side::Right : Side::Left;
}

void SoundCaptions::Awake() {
  Hide();
  // The handler holds a Ref instead of a bare this, so it can tell when the component is gone and
  // do nothing.
  engine::Ref<SoundCaptions> self(this);
  listener_ = engine::AudioSystem::Get().AddSoundStarted([self](const engine::AudioSystem::SoundStarted& s) {
    if (SoundCaptions* c = self.Get(); c && c->isActiveAndEnabled()) c->Heard(s);
  });
}

void SoundCaptions::OnDestroy() {
  if (listener_) engine::AudioSystem::Get().RemoveSoundStarted(listener_);
  listener_ = 0;
}

void SoundCaptions::Update() {
  if (remaining_ <= 0) return;
  // Unscaled time lets the line run out even while game time is slowed or stopped.
  remaining_ -= engine::Time::unscaledDeltaTime();
  // Switched off in the settings: the line goes at once.
  if (remaining_ <= 0 || engine::PreferenceStore::GetInt(kKey, 0) != 1) Hide();
}

void SoundCaptions::Hide() {
  remaining_ = 0;
  if (engine::GameObject* line = captionLine.Get()) line->SetActive(false);
}

void SoundCaptions::Heard(const engine::AudioSystem::SoundStarted& sound) {
  if (engine::PreferenceStore::GetInt(kKey, 0) != 1) return;
  const SoundCaption* caption = nullptr;
  // The loop runs to the end, so the last of several entries for one clip wins.
  for (const SoundCaption& c : captions)
    if (c.clip == sound.clip) caption = &c;
  if (!caption) return;
  engine::AudioListener* ears = engine::AudioListener::active();
  // A shared root means the sound comes from the listener's own object tree.
  if (caption->notFromListener && ears && sound.source &&
      sound.source->transform().root() == ears->transform().root())
    return;
  Side side = Side::None;
  if (sound.positioned && ears) side = SideOf(ears->transform().position(), ears->transform().rotation(), sound.position);
  std::string line = Term(caption->term);
  // Each side's term is the whole line around the sound's name: "{0} (behind)".
  if (const char* sideTerm = SideTerm(side)) {
    std::string withSide = Term(sideTerm);
    ReplaceFirst(withSide, "{0}", line);
    line = std::move(withSide);
  }
  engine::Text* text = captionText.Require("captionText");
  if (!text) return;
  text->text = line;
  if (engine::GameObject* l = captionLine.Get()) l->SetActive(true);
  remaining_ = showTime;
}
