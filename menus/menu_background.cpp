/*
 * Moves the menu's backdrop with three independent components. In the picture loop m_playing is
 * the gate: Update closes it and starts a flight, and Flight opens it again when the next picture
 * may go.
 */
#include "menus/menu_background.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/collider_components.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/time/time.h"

MURK_REGISTER(MenuCamera)
MURK_REGISTER(menumover)
MURK_REGISTER(MainMenuCutscene)

void MenuCamera::Update() {
  engine::Transform& t = transform();
  t.SetPosition(t.position() + t.forward() * engine::Time::deltaTime());
}

void menumover::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag("Camera")) return;
  if (engine::GameObject* target = moveTO.Get()) transform().SetPosition(target->transform().position());
  else engine::Log::Warning("menumover '{}': no moveTO to jump to", gameObject()->name);
}

void MainMenuCutscene::Update() {
  if (m_playing || m_pictures.empty()) return;
  // The scene may set an index outside the list; the loop then begins at the first picture.
  if (m_pictureID < 0 || m_pictureID >= static_cast<int32_t>(m_pictures.size())) m_pictureID = 0;
  m_playing = true;
  if (engine::AnimationPlayer* picture = m_pictures[static_cast<size_t>(m_pictureID)].Get())
    picture->Play(m_flyAnim);
  StartCoroutine(Flight(), "Flight");
}

engine::Task MainMenuCutscene::Flight() {
  co_await engine::Wait(m_flyTime);
  // The last picture wraps to 0 without the extra pause: of three pictures, 0 and 1 are followed
  // by a random wait, 2 is not.
  if (m_pictureID >= static_cast<int32_t>(m_pictures.size()) - 1) {
    m_pictureID = 0;
    m_playing = false;
    co_return;
  }
  ++m_pictureID;
  co_await engine::Wait(engine::Random::Range(1, 6));
  m_playing = false;
}
