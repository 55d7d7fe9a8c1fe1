// The hunter's four sound channels, the logging wrappers the brain calls, and the idle voice.
#include "enemies/new_enemy_ai.h"

#include "engine/base/log.h"
#include "engine/base/random.h"

using engine::AudioSource;
using engine::Log;

namespace {
constexpr int kVoiceWaitMin = 15, kVoiceWaitMax = 34;  // whole seconds, the upper end excluded

void PlayOn(AudioSource* s, const engine::AudioClipRef& clip, bool loop) {
  if (!s) return;
  s->clip = clip;
  s->loop = loop;
  s->Play();
}
}  // namespace

void NewEnemyAi::ScreamSoundStart() { PlayOn(screamAudioSource.Require("NewEnemyAi.screamAudioSource"), screamAudio, true); }

void NewEnemyAi::ScreamSoundStop() {
  if (AudioSource* s = screamAudioSource.Require("NewEnemyAi.screamAudioSource")) {
    s->loop = false;
    s->Stop();
  }
  // ScreamingBehavior starts the sound only while this is false, so it must be cleared, source or
  // not, for the next scream to be heard.
  screaming = false;
}

void NewEnemyAi::ChaseAudioStart() {
  chaseSound = true;
  if (AudioSource* s = chaseAS.Require("NewEnemyAi.chaseAS")) {
    s->clip = chaseAudio;
    s->Play();
  }
}

void NewEnemyAi::ChaseAudioStop() {
  chaseSound = false;
  if (AudioSource* s = chaseAS.Require("NewEnemyAi.chaseAS")) s->Stop();
}

void NewEnemyAi::PlayAttackAudio() {
  if (AudioSource* s = voiceAS.Require("NewEnemyAi.voiceAS")) {
    s->clip = attackAudio;
    s->Play();
  }
}

// Shares voiceAS with the bite sound: whichever starts later replaces the clip, and BarkStop
// silences either one.
void NewEnemyAi::BarkStart() {
  if (AudioSource* s = voiceAS.Require("NewEnemyAi.voiceAS")) {
    s->clip = chaseAudio;
    s->Play();
  }
}

void NewEnemyAi::BarkStop() {
  if (AudioSource* s = voiceAS.Require("NewEnemyAi.voiceAS")) s->Stop();
}

void NewEnemyAi::TalkVoice_RPC() {
  if (enemyVoice.empty()) return;  // a monster without voice lines keeps quiet
  if (AudioSource* s = talkOnlyAS.Require("NewEnemyAi.talkOnlyAS")) {
    // Range leaves out its upper end, so three clips give an index from 0 to 2.
    s->clip = enemyVoice[engine::Random::Range(0, static_cast<int>(enemyVoice.size()))];
    s->Play();
  }
}

// The RPC_ forms log and then call the plain method on this same object.
void NewEnemyAi::RPC_ScreamSoundStart() {
  Log::Message("Played Sound: Scream");
  ScreamSoundStart();
}

void NewEnemyAi::RPC_ScreamSoundStop() {
  Log::Message("Stopped Sound: Scream");
  ScreamSoundStop();
}

void NewEnemyAi::RPC_ChaseAudioStart() {
  Log::Message("Played Sound: Chase ");
  ChaseAudioStart();
}

void NewEnemyAi::RPC_ChaseAudioStop() {
  Log::Message("Stopped Sound: Chase");
  ChaseAudioStop();
}

void NewEnemyAi::RPC_PlayAttackAudio() {
  Log::Message("Played Sound: Attack ");
  PlayAttackAudio();
}

// Runs from Start on and never ends by itself. The wait comes first and is drawn anew each round,
// so the first line is heard after 15 seconds at the earliest.
engine::Task NewEnemyAi::RandomAudioBehavior() {
  for (;;) {
    co_await engine::Wait(engine::Random::Range(kVoiceWaitMin, kVoiceWaitMax));
    TalkVoice_RPC();
  }
}
