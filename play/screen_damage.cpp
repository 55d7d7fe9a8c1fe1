/*
 * Turns one health value into screen and sound effects. The setter CurrentHealth(value) paints the
 * blood frame at once, but for blur, heartbeat and healing it mostly sets flags. Update reads
 * those flags each frame and moves alphas, volumes and health in steps scaled by the frame time,
 * while the coroutines supply the waits in between. ShowDamage paints the frame for a given value
 * without touching the health.
 */
#include "play/screen_damage.h"

#include <algorithm>

#include "engine/scene/reflection_codecs.h"
#include "engine/time/time.h"

MURK_REGISTER(ScreenDamage)

using engine::AudioSource;
using engine::Color;
using engine::Image;
using engine::Time;

void ScreenDamage::SetAlpha(Image* image, float alpha) {
  if (!image) return;
  Color c = image->color;
  c.a = alpha;
  image->color = c;
}

float ScreenDamage::Alpha(const Image* image) { return image ? image->color.a : 0.f; }

// The returned pointer goes into fadedAudiosCopy, so it holds only until that vector grows or is
// cleared.
FadedAudio* ScreenDamage::Recorded(const AudioSource* source) {
  for (FadedAudio& f : fadedAudiosCopy)
    if (f.source.Get() == source) return &f;
  return nullptr;
}

void ScreenDamage::Start() {
  if (Image* frame = bloodyFrame.Get()) animator = frame->gameObject()->GetComponent<engine::Animator>();
  // The animator has to be found before this call, which switches it off above critical health.
  // With _health at its default 0 the call counts as a rise, so no blur flashes, and full health
  // hides the frame.
  CurrentHealth(maxHealth);
  if (AudioSource* pulse = pulseSound.Get()) pulse->volume = 0.f;
  if (fadeAudios && !audiosToFade.empty()) fadedAudiosCopy.clear();
}

void ScreenDamage::CurrentHealth(float value) {
  const float old = _health;
  // Ends a running ShowDamage fade, which would otherwise keep overwriting the frame's alpha in
  // Update.
  hideDamage = false;
  _health = value;
  lastHealth = old;

  Image* blur = blurImage.Get();
  Image* frame = bloodyFrame.Get();
  AudioSource* pulse = pulseSound.Get();
  engine::Animator* anim = animator.Get();

  // Only a fall that leaves some health flashes the blur; healing and the killing hit do not.
  if (value < old && useBlurEffect && blur && _health > 0) {
    blur->SetEnabled(true);
    triggerBlur = true;
    hideBlur = false;
  }
  if (frame) frame->SetEnabled(true);

  if (_health <= 0) {
    // A healing wait still pending would set shouldHeal later and let Heal raise the health from
    // 0.
    StopCoroutine(flagHealingSequence);
    shouldHeal = false;
    _health = 0;
    if (anim) anim->SetEnabled(false);
    if (pulse) pulseSoundOff = true;
    deathEvent.Invoke();
    if (frame) frame->color = Color{0, 0, 0, 255};
    // Leaving here keeps the code below from repainting the frame and starting a new healing wait.
    return;
  }

  if (_health <= criticalHealth) {
    if (anim) anim->SetEnabled(true);
    // The isPlaying check keeps further changes below the critical level from restarting the
    // heartbeat.
    if (pulse && !pulse->isPlaying()) {
      pulseSoundOff = false;
      pulse->Play();
      pulseSoundOn = true;
    }
  } else {
    if (pulse) {
      pulseSoundOn = false;
      pulseSoundOff = true;
    }
    if (anim) anim->SetEnabled(false);
  }

  if (_health >= maxHealth) {
    _health = maxHealth;
    shouldHeal = false;
    if (frame) frame->SetEnabled(false);
  }

  // Health is above 0 and at most maxHealth by now, so this stays from 0 to below 1: 40 of 100
  // gives 0.6.
  opacity = 1 - _health / maxHealth;
  if (frame) frame->color = Color{255, 255, 255, opacity};

  // Each change before healing has begun restarts the wait, so healing needs autoHealTime without
  // a change.
  if (autoHeal && _health < maxHealth && !shouldHeal) {
    StopCoroutine(flagHealingSequence);
    flagHealingSequence = StartCoroutine(FlagHealing(), "FlagHealing");
  } else if (shouldHeal && _health < lastHealth) {
    // A hit during healing, say from 50 to 30, stops it and waits again. The small rises made by
    // Heal match neither branch, so shouldHeal stays set until full health.
    StopCoroutine(flagHealingSequence);
    shouldHeal = false;
    flagHealingSequence = StartCoroutine(FlagHealing(), "FlagHealing");
  }
}

engine::Task ScreenDamage::FlagHealing() {
  co_await engine::Wait(autoHealTime);
  shouldHeal = true;
}

void ScreenDamage::Heal() {
  if (!shouldHeal) return;
  CurrentHealth(_health + Time::deltaTime() * healingSpeed);
  if (_health >= maxHealth) shouldHeal = false;
}

void ScreenDamage::Update() {
  const float dt = Time::deltaTime();
  Heal();

  AudioSource* pulse = pulseSound.Get();
  if (pulseSoundOn) {
    // Volume grows by elapsed seconds, so silence to 1 takes about a second; the other sounds are
    // ducked during this rise.
    if (pulse) pulse->volume += dt;
    if (!pulse || pulse->volume >= 1.f) pulseSoundOn = false;
    if (fadeAudios) DecreaseVolumes();
  }
  if (pulseSoundOff) {
    if (pulse) pulse->volume -= dt;
    if (!pulse || pulse->volume <= 0.f) {
      pulseSoundOff = false;
      if (pulse) pulse->Stop();
    }
    // After death the other sounds are not raised again; only the heartbeat fades out.
    if (fadeAudios && _health > 0) IncreaseVolumes();
  }

  Image* blur = blurImage.Get();
  if (triggerBlur) {
    SetAlpha(blur, Alpha(blur) + dt * blurFadeSpeed);
    // At the default speed of 5, alpha climbs from 0 to 1.9 in about 0.38 seconds before the hold
    // starts.
    if (!blur || Alpha(blur) >= 1.9f) {
      triggerBlur = false;
      showRadialBlurSequence = StartCoroutine(ShowRadialBlur(), "ShowRadialBlur");
    }
  }
  if (hideBlur) {
    SetAlpha(blur, Alpha(blur) - dt * blurFadeSpeed);
    if (!blur || Alpha(blur) <= 0.f) {
      hideBlur = false;
      if (blur) blur->SetEnabled(false);
    }
  }

  if (hideDamage) {
    // The step shrinks with the opacity, so 0 is never quite reached and 0.1 ends the fade: from
    // 0.6 that takes about 1.8 seconds.
    showDamageOpacity -= dt * showDamageOpacity;
    SetAlpha(bloodyFrame.Get(), showDamageOpacity);
    if (showDamageOpacity <= 0.1f) hideDamage = false;
  }
}

engine::Task ScreenDamage::ShowRadialBlur() {
  // One hold at a time: a second start during the wait ends at once.
  if (showingBlur) co_return;
  showingBlur = true;
  if (Image* blur = blurImage.Get()) blur->SetEnabled(true);
  co_await engine::Wait(blurDuration);
  showingBlur = false;
  hideBlur = true;
}

void ScreenDamage::ShowDamage(float shownValue) {
  hideDamage = false;
  Image* frame = bloodyFrame.Get();
  if (frame) frame->SetEnabled(true);
  opacity = 1 - shownValue / maxHealth;
  if (frame) frame->color = Color{255, 255, 255, opacity};
  ShowBlur();
  if (autoHeal) {
    // Stopping the earlier wait makes a repeated call show its damage for the full autoHealTime.
    StopCoroutine("HideShownDamage");
    StartCoroutine(HideShownDamage(), "HideShownDamage");
  }
  showDamageOpacity = opacity;
}

engine::Task ScreenDamage::HideShownDamage() {
  co_await engine::Wait(autoHealTime);
  hideDamage = true;
}

void ScreenDamage::ShowBlur() {
  if (!useBlurEffect) return;
  if (Image* blur = blurImage.Get()) blur->SetEnabled(true);
  triggerBlur = true;
  hideBlur = false;
}

void ScreenDamage::DecreaseVolumes() {
  const float dt = Time::deltaTime();
  for (const auto& ref : audiosToFade) {
    AudioSource* s = ref.Get();
    if (!s || s == pulseSound.Get() || !s->isPlaying()) continue;
    // Recorded once, before the first change, so that later frames do not store an already ducked
    // volume as the earlier one.
    if (!Recorded(s)) {
      FadedAudio f;
      f.source = s;
      f.volume = s->volume;
      fadedAudiosCopy.push_back(f);
    }
    // Both sides stop exactly on audiosFadeVolume: a sound at 1.0 gets to 0.3 in about 0.7
    // seconds.
    if (s->volume > audiosFadeVolume)
      s->volume = std::max(s->volume - dt, audiosFadeVolume);
    else
      s->volume = std::min(s->volume + dt, audiosFadeVolume);
  }
}

void ScreenDamage::IncreaseVolumes() {
  const float dt = Time::deltaTime();
  const int recordedCount = static_cast<int>(fadedAudiosCopy.size());
  for (const auto& ref : audiosToFade) {
    AudioSource* s = ref.Get();
    if (!s || s == pulseSound.Get()) continue;
    FadedAudio* f = Recorded(s);
    // Without a record there is no earlier volume to move towards, so the sound is left alone.
    if (!f) continue;
    if (s->volume < f->volume)
      s->volume = std::min(s->volume + dt, f->volume);
    else
      s->volume = std::max(s->volume - dt, f->volume);
    ++currentVolumeIndex;
  }
  // The record empties once every recorded sound has been walked, so the next duck records afresh.
  if (recordedCount > 0 && currentVolumeIndex >= recordedCount) {
    fadedAudiosCopy.clear();
    currentVolumeIndex = 0;
  }
}

MURK_DEFINE_TYPE(FadedAudio)
