/*
 * Keeps the latest parameters of each live voice and plays nothing; an update for an id that is
 * not live is ignored.
 */
#include "engine/audio/audio_backend.h"

namespace engine {

VoiceId NullAudioBackend::StartVoice(const VoiceParams& p) {
  VoiceId id = next_++;
  voices_[id] = p;
  return id;
}

void NullAudioBackend::UpdateVoice(VoiceId id, const VoiceParams& p) {
  auto it = voices_.find(id);
  if (it != voices_.end()) it->second = p;
}

const VoiceParams* NullAudioBackend::Voice(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace engine
