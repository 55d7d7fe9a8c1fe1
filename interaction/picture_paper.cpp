/*
 * Plays a paper's named clips and, on reading, one random sound from its list.
 */
#include "interaction/picture_paper.h"

#include "engine/scene/reflection_codecs.h"

#include "engine/audio/audio_source.h"
#include "engine/base/random.h"

MURK_REGISTER(PicturePaper)
MURK_REGISTER(SecurityComputer)

void PicturePaper::Awake() { m_paperAnimation = GetComponent<engine::AnimationPlayer>(); }

// Without an animation player or a clip name nothing plays, but the callers' layer change and
// sound still happen.
void PicturePaper::PlayClip(const std::string& name) {
  if (engine::AnimationPlayer* a = m_paperAnimation.Get(); a && !name.empty()) a->Play(name);
}

void PicturePaper::ShowPaper() {
  // Held in front of the eyes, the paper's parts draw on their own layer (over the walls).
  if (transform().childCount() > 0) {
    engine::Transform* first = transform().GetChild(0);
    // Only direct children of the first child change layer; that child itself and deeper objects
    // keep theirs.
    for (int i = 0; i < first->childCount(); ++i) first->GetChild(i)->gameObject()->layer = pictureLayer;
  }
  PlayClip(m_showAnimationName);
}

void PicturePaper::ReadPaper() {
  PlayClip(m_readAnimationName);
  if (!m_readSound.empty()) {
    // The index relies on Range leaving out its upper bound: three sounds need 0 to 2.
    const auto& clip = m_readSound[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m_readSound.size())))];
    engine::AudioSource::PlayClipAtPoint(clip, transform().position());
  }
}
