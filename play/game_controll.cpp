/*
 * Holds the state of a run: settings, pause, pointer, tips and the count of picture papers. The
 * object survives scene loads, so Start prepares it once, and BeginLevel clears what the previous
 * level left behind. Update handles the pause button, times the enemy-eyes view, tells the player
 * whether a monster sees him, and lets the pointer follow IsPlaying. Settings travel through the
 * preference store: ConfigureApply writes them and PrepareGame reads them at Start.
 */
#include "play/game_controll.h"

#include "core/tags.h"
#include "enemies/enemy_interact_point.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/preference_store.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"

MURK_REGISTER(GameControll)

using engine::GameObject;
using engine::Log;
using engine::PreferenceStore;
using engine::Time;

// The name in what goes to Require, to identify the panel if its reference is not set.
void GameControll::SetShown(const engine::Ref<GameObject>& panel, bool on, const char* what) {
  if (GameObject* g = panel.Require(what)) g->SetActive(on);
}

void GameControll::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  gameController = GameObject::FindWithTag(Tags::GameController);
}

void GameControll::Start() {
  Time::SetTimeScale(1);
  SetShown(pausePanel, false, "pausePanel");
  loadLevel = "Level 0";
  screenDamage = engine::FindObjectOfType<ScreenDamage>();
  PrepareGame();
  if (!tipAfterLoad_.empty()) {
    // The exchange empties tipAfterLoad_ as it hands the text over, so the tip is shown once.
    // ShowTip reads tipToShow and ignores both arguments.
    tipToShow = std::exchange(tipAfterLoad_, {});
    ShowTip(0, 0);
  }
}

void GameControll::Update() {
  if (engine::Input::GetButtonDown("Pause")) PauseGame();
  if (m_isOnEnemyEyesView) {
    // The time is tested before it is added to, so SetEnemyEyes is called on the first Update
    // after the limit was reached.
    if (m_currentWatchTime >= m_maxWatchTime) SetEnemyEyes();
    else m_currentWatchTime += Time::deltaTime();
  }
  if (PlayerController* p = player.Get()) p->m_enemySeePlayer = SomeEnemySeePlayer();
  // Checked in each Update because IsPlaying also depends on panels and player locks that change
  // without a call to ApplyPointer.
  ApplyPointer();
}

// Play means no pause, a player who exists and is not locked, and no end panel on screen. A panel
// that is not set does not count against it.
bool GameControll::IsPlaying() const {
  const PlayerController* p = player.Get();
  if (pause || !p || p->locked || p->lockedByDying) return false;
  for (const auto* panel : {&gameOverPanel, &gameWinPanel})
    if (const GameObject* g = panel->Get(); g && g->activeInHierarchy()) return false;
  return true;
}

void GameControll::ApplyPointer() {
  int locked = IsPlaying() ? 1 : 0;
  if (locked == pointerLocked_) return;  // set on changes only: other screens may free it too
  pointerLocked_ = locked;
  engine::Input::SetCursorLockState(locked ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
  engine::Input::SetCursorVisible(!locked);
  Log::Message("Pointer {}", locked ? "locked for mouse look" : "free");
}

void GameControll::OnApplicationFocus(bool hasFocus) {
  // PauseGame is a toggle, so without the IsPlaying test losing the focus during a pause would
  // resume the game.
  if (!hasFocus && IsPlaying()) PauseGame();
}

// The keys and a pad move between a panel's controls from its first one (null: none selected).
void GameControll::SelectForKeys(GameObject* first) {
  if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(first);
}

// ---- settings ---------------------------------------------------------------------------------

void GameControll::PrepareGame() {
  engine::Slider* volume = volumeSlider.Require("volumeSlider");
  // With no stored volume the game starts at full volume, 1.
  float v = PreferenceStore::HasKey("Volume") ? PreferenceStore::GetFloat("Volume") : 1.f;
  engine::AudioListener::volume = v;
  if (volume) volume->SetValue(v);

  engine::Slider* sensitivity = sensitivitySlider.Require("sensitivitySlider");
  PlayerController* p = player.Require("player");
  if (PreferenceStore::HasKey("Sensitivity")) {
    float s = PreferenceStore::GetFloat("Sensitivity");
    if (p) p->mouseSensetivity = s;
    if (sensitivity) sensitivity->SetValue(s);
  } else if (sensitivity) {
    // With nothing stored, the slider goes to half its maximum, for example 5 for a maximum of 10.
    // The player then takes the value read back from the slider, so the two agree.
    sensitivity->SetValue(sensitivity->maxValue / 2);
    if (p) p->mouseSensetivity = sensitivity->value;
  }
}

void GameControll::ConfigureApply() {
  engine::Slider* volume = volumeSlider.Require("volumeSlider");
  engine::Slider* sensitivity = sensitivitySlider.Require("sensitivitySlider");
  if (volume) PreferenceStore::SetFloat("Volume", volume->value);
  if (sensitivity) PreferenceStore::SetFloat("Sensitivity", sensitivity->value);
  // The values are read back from the store and not from the sliders, so a missing slider still
  // leaves the stored setting in force.
  engine::AudioListener::volume = PreferenceStore::GetFloat("Volume", 1.f);
  if (PlayerController* p = player.Require("player"); p && PreferenceStore::HasKey("Sensitivity"))
    p->mouseSensetivity = PreferenceStore::GetFloat("Sensitivity");
}

void GameControll::LevelLoader() {
  engine::SceneManager::LoadScene("LoadingScene");
  // At the lowest quality level the colour grading is left as it is.
  if (engine::QualitySettings::GetQualityLevel() == 0) return;
  GameObject* camera = GameObject::FindWithTag(Tags::MainCamera);
  engine::Component* grading = camera ? camera->GetComponent("ColorGrading") : nullptr;
  if (grading) grading->SetEnabled(true);
  else Log::Warning("No ColorGrading effect on the main camera to enable");
}

// Puts a controller that came from another level back to the start of a run. Counters, views,
// panels, time scale and sound are reset here because the object, and the engine-wide settings
// with it, outlive the scene.
void GameControll::BeginLevel() {
  // The level's own scene data (its goal, tips, monsters) reached this controller as it loaded;
  // what remains of the previous level are run states and links to objects gone with it.
  std::erase_if(enemy, [](const engine::Ref<Enemy>& e) { return !e.Get(); });
  // Only entries whose object is gone are dropped; those the new level has already registered
  // stay.
  std::erase_if(m_videcams, [](const Videcam& v) { return !v.m_camera.Get(); });
  // The effect has to be ended before m_currentEffect is cleared, since that field is what tells
  // this code it was running.
  if (m_currentEffect == PicturePaperEffect::UnlimitedStamina) DisableCurrentEffect(m_currentEffect);
  m_currentEffect = PicturePaperEffect::Null;
  m_isOnEnemyEyesView = m_isOnSecurityCamerasView = false;
  m_currentWatchTime = 0;
  m_currentVidecam = 0;
  m_cutsceneEnded = false;
  pause = false;
  // A level left while paused would otherwise begin with time stopped and sound silent.
  Time::SetTimeScale(1);
  engine::AudioListener::pause = false;
  for (const auto* panel : {&pausePanel, &gameOverPanel, &gameWinPanel, &enemyEyesControllPanel, &videcamControllPanel})
    if (GameObject* g = panel->Get()) g->SetActive(false);
  if (GameObject* hud = gameControllPanel.Get()) hud->SetActive(true);
  if (PlayerController* p = player.Require("player")) {
    // Both locks are cleared because either one makes IsPlaying false and would keep the pointer
    // free.
    p->locked = p->lockedByDying = false;
    if (GameObject* cam = p->cameraTransform.Get()) cam->SetActive(true);
  }
  // Looked up again, since the one found earlier may have gone with its scene.
  screenDamage = engine::FindObjectOfType<ScreenDamage>();
  m_currenPicturestCount = 0;
  // With five papers to find the text reads "0/5".
  if (engine::Text* t = m_currentPapersCountText.Get()) t->text = engine::Format("0/{}", m_needPicturesCount);
  // A level won some other way (a gift, a search, a run) asks for no papers: no "0/0" on the HUD.
  if (engine::AnimationPlayer* counter = m_paperPicturesAnimationUI.Get())
    counter->gameObject()->SetActive(m_needPicturesCount > 0);
  // The level's opening tip: a controller that arrived from another level has played it long ago.
  if (auto* opening = GetComponent<engine::AnimationPlayer>(); opening && opening->playAutomatically) opening->Play();
}

// ---- mode records -----------------------------------------------------------------------------

int GameControll::GetEnemyModeById(int id) {
  // Returns the position in the list and not the id. The first match wins if an id occurs twice,
  // and -1 means none, so callers must test for it before indexing.
  for (size_t i = 0; i < m_enemyModes.size(); ++i)
    if (m_enemyModes[i].m_enemyModeId == id) return static_cast<int>(i);
  return -1;
}

// Same contract as GetEnemyModeById: a list position, or -1 when the id is unknown.
int GameControll::GetDifficultyModeById(int id) {
  for (size_t i = 0; i < m_difficultyModes.size(); ++i)
    if (m_difficultyModes[i].m_DifficultyModeId == id) return static_cast<int>(i);
  return -1;
}

// ---- pause ------------------------------------------------------------------------------------

void GameControll::PauseGame() {
  // One call pauses and the next resumes; panel, time scale, sound and player lock are all set
  // from the flipped flag, so they change together.
  pause = !pause;
  SetShown(pausePanel, pause, "pausePanel");
  Time::SetTimeScale(pause ? 0.f : 1.f);
  engine::AudioListener::pause = pause;
  if (PlayerController* p = player.Require("player")) p->locked = pause;
  engine::Slider* first = volumeSlider.Get();
  // On pausing, the volume slider becomes the first selected control; on resuming, the selection
  // is cleared so that keys no longer act on the panel.
  SelectForKeys(pause && first ? first->gameObject() : nullptr);
  // Applied here so the pointer changes at once and does not wait for the next Update.
  ApplyPointer();
}

// ---- tips -------------------------------------------------------------------------------------

void GameControll::ShowTip(int itemId, int type) {
  (void)itemId;
  (void)type;
  // The newest tip gets its full time: the previous one's hide is dropped.
  if (tipHide_.IsRunning()) StopCoroutine(tipHide_);
  engine::Text* tip = m_TipText.Require("m_TipText");
  if (!tip) return;
  // The earlier hide was stopped above, so an empty tip has to clear and hide the box itself.
  if (tipToShow.empty()) {  // a level without a tip shows no empty box
    tip->text.clear();
    tip->gameObject()->SetActive(false);
    return;
  }
  tip->gameObject()->SetActive(true);
  tip->text = tipToShow;
  // The handle is kept so that a later tip can cancel this hide.
  tipHide_ = StartCoroutine(WaitForTip(), "WaitForTip");
}

engine::Task GameControll::WaitForTip() {
  co_await engine::Wait(m_TipShowTime);
  // The text is fetched again after the wait, because it may have been destroyed in the meantime.
  if (engine::Text* tip = m_TipText.Get()) {
    tip->text.clear();
    tip->gameObject()->SetActive(false);
  }
}

// ---- picture papers ---------------------------------------------------------------------------

void GameControll::PlayClip(const engine::Ref<engine::AnimationPlayer>& anim, const std::string& clip) {
  // A missing player is skipped quietly, so counts still change without their animation.
  if (engine::AnimationPlayer* a = anim.Get()) a->Play(clip);
}

void GameControll::AddPaperPicture() {
  // Counted before the text is written: the third paper of five shows "3/5".
  ++m_currenPicturestCount;
  PlayClip(m_paperPicturesAnimationUI, m_addPaperPictureAnimation);
  if (engine::Text* t = m_currentPapersCountText.Require("m_currentPapersCountText"))
    t->text = engine::Format("{}/{}", m_currenPicturestCount, m_needPicturesCount);
}

void GameControll::ChangePaperPictureIcon() {
  if (engine::Image* img = m_currentPicture.Require("m_currentPicture")) img->sprite = m_nextPicture;
}

void GameControll::AddEyePills(int cnt) {
  m_eyesCount += cnt;
  PlayClip(m_eyesPillsAnimationUI, m_addEyesPillsAnimation);
}

bool GameControll::SomeEnemySeePlayer() {
  // Entries whose monster is gone are skipped, and the first one that sees the player settles the
  // answer. An empty list gives false.
  for (const auto& e : enemy)
    if (Enemy* s = e.Get(); s && s->seePlayer) return true;
  return false;
}
