/*
 * Schedules local reminders that call the player back after leaving the game. Losing focus
 * replaces the pending group with five translated texts and, when a reward time is stored, one
 * about the Battle Pass; regaining focus only initialises the notification service again. Update
 * hands over due notifications every frame. One instance survives scene changes, and a duplicate
 * stays passive through its flag.
 */
#include "services/notification.h"

#include "engine/base/log.h"
#include "engine/device/device_clock.h"
#include "engine/device/local_notifications.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/store/preference_store.h"

MURK_REGISTER(notification)

using engine::LocalNotifications;
using engine::Log;
using engine::PreferenceStore;

namespace {

// This text is outside the translation table, so it is sent in English whatever language is set.
constexpr const char* kBattlePassText = "Your Battle Pass has Reset! It's time to get some more Gold and Gems!";

}  // namespace

void notification::Awake() {
  if (engine::DestroyIfDuplicate(this, instance)) {
    duplicate_ = true;
    return;
  }
  engine::DontDestroyOnLoad(gameObject());
  // The keys must equal the values stored under the "Language" preference. Within a language,
  // position matters: text i is sent after kDelayHours[i], so a reordered list changes which
  // message comes when. A list with fewer than five texts would still compile and leave empty
  // messages at its end.
  translations = {
      {"English",
       {"You must escape the Underhalls and return home! Only 1% could Escape",
        "It's time to explore the Underhalls again! What mysteries does it hold...",
        "Gems allow you to improve your skills in the underhalls!",
        "It's been so long! Time to get moving forward to escape the Underhalls!",
        "The Underhalls are still waiting to be explored! Uncover new Mysteries!"}},
      {"Portuguese",
       {"Você precisa escapar dos Subsalões e voltar para casa! Só 1% conseguiu escapar",
        "Hora de explorar os Subsalões de novo! Que mistérios eles escondem...",
        "As gemas permitem melhorar suas habilidades nos Subsalões!",
        "Faz tanto tempo! Hora de seguir em frente para escapar dos Subsalões!",
        "Os Subsalões ainda esperam para ser explorados! Descubra novos mistérios!"}},
      {"Spanish",
       {"¡Debes escapar de los Subsalones y volver a casa! Solo el 1% pudo escapar",
        "¡Es hora de explorar los Subsalones otra vez! ¿Qué misterios esconden...?",
        "¡Las gemas te permiten mejorar tus habilidades en los Subsalones!",
        "¡Ha pasado mucho tiempo! ¡Sigue avanzando para escapar de los Subsalones!",
        "¡Los Subsalones siguen esperando a ser explorados! ¡Descubre nuevos misterios!"}},
      {"Japanese",
       {"アンダーホールから脱出して家に帰れ！脱出できたのはわずか1%",
        "またアンダーホールを探索する時だ！どんな謎が隠されているのか…",
        "ジェムでアンダーホールでのスキルを強化できる！",
        "ずいぶん久しぶりだ！アンダーホールから脱出するために前へ進もう！",
        "アンダーホールはまだ探索を待っている！新たな謎を解き明かせ！"}},
      {"Russian",
       {"Ты должен сбежать из Подзалов и вернуться домой! Сбежать смог лишь 1%",
        "Пора снова исследовать Подзалы! Какие тайны они хранят...",
        "Кристаллы помогают улучшать навыки в Подзалах!",
        "Прошло так много времени! Пора двигаться дальше, чтобы сбежать из Подзалов!",
        "Подзалы всё ещё ждут исследователя! Раскрой новые тайны!"}},
      {"Chinese",
       {"你必须逃出地下回廊，回到家！只有1%的人逃了出来",
        "是时候再次探索地下回廊了！它藏着什么秘密……",
        "宝石可以提升你在地下回廊中的技能！",
        "好久不见！继续前进，逃出地下回廊吧！",
        "地下回廊仍在等待探索！揭开新的秘密吧！"}},
      {"French",
       {"Tu dois t'échapper des Sous-Halls et rentrer chez toi ! Seuls 1 % ont pu s'échapper",
        "Il est temps d'explorer à nouveau les Sous-Halls ! Quels mystères cachent-ils...",
        "Les gemmes te permettent d'améliorer tes compétences dans les Sous-Halls !",
        "Ça fait si longtemps ! Il est temps d'avancer pour t'échapper des Sous-Halls !",
        "Les Sous-Halls attendent toujours d'être explorés ! Découvre de nouveaux mystères !"}},
      {"German",
       {"Du musst aus den Unterhallen entkommen und nach Hause zurückkehren! Nur 1 % konnten entkommen",
        "Zeit, die Unterhallen wieder zu erkunden! Welche Geheimnisse bergen sie...",
        "Mit Edelsteinen verbesserst du deine Fähigkeiten in den Unterhallen!",
        "Es ist so lange her! Zeit, weiterzugehen und aus den Unterhallen zu entkommen!",
        "Die Unterhallen warten noch darauf, erkundet zu werden! Lüfte neue Geheimnisse!"}},
  };
}

void notification::Start() {
  if (!duplicate_) LocalNotifications::Initialize();
}

void notification::Update() {
  // Polled each frame by the one surviving instance; without the check a duplicate could deliver
  // as well.
  if (!duplicate_) LocalNotifications::DeliverDue();
}

std::array<std::string, 5> notification::GetTranslations(const std::string& language) const {
  if (auto it = translations.find(language); it != translations.end()) return it->second;
  // An unknown language falls back to English. Five empty texts come back only if the table has no
  // English entry, as before Awake has filled it.
  if (auto it = translations.find("English"); it != translations.end()) return it->second;
  return {};
}

// Time left until 24 hours have passed since the stored reward time. A reward 20 hours ago gives
// 86400 - 72000 = 14400 seconds; one 24 hours old or older gives 0, as does a missing time.
std::chrono::seconds notification::GetRemainingTime() const {
  if (!PreferenceStore::HasKey("LastRewardTime")) return std::chrono::seconds{0};
  std::string stored = PreferenceStore::GetString("LastRewardTime");
  auto last = engine::DeviceClock::ParseIso8601(stored);
  if (!last) {
    Log::Warning("Reminders: LastRewardTime '{}' is not an ISO-8601 time; no reward-track reminder", stored);
    return std::chrono::seconds{0};
  }
  auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(engine::DeviceClock::Now() - *last);
  constexpr std::chrono::seconds kPeriod{24 * 3600};
  // A time ahead of the clock (a clock set back) counts as just reset, never as more than a day.
  if (elapsed < std::chrono::seconds{0}) elapsed = std::chrono::seconds{0};
  return elapsed < kPeriod ? kPeriod - elapsed : std::chrono::seconds{0};
}

void notification::OnApplicationFocus(bool hasFocus) {
  if (duplicate_) return;
  if (hasFocus) {
    LocalNotifications::Initialize();
    return;
  }
  // The delays count from this moment, so each loss of focus starts them afresh.
  ScheduleReminders();
}

void notification::ScheduleReminders() {
  // The last focus loss's reminders would otherwise pile up with these.
  int cancelled = LocalNotifications::CancelGroup(kGroup);
  if (cancelled > 0) Log::Message("Reminders: {} pending cancelled before scheduling again", cancelled);
  std::array<std::string, 5> texts = GetTranslations(PreferenceStore::GetString("Language", "English"));
  auto make = [](std::string text, double delaySeconds) {
    engine::LocalNotification n;
    // The group is what lets the next focus loss find and cancel this reminder; one scheduled
    // without it would stay pending.
    n.group = kGroup;
    n.title = kTitle;
    n.text = std::move(text);
    n.smallIcon = "icon_0";
    n.largeIcon = "icon_1";
    n.delaySeconds = delaySeconds;
    return n;
  };
  // Hours become seconds here: an entry of 2 in kDelayHours would give 7200. That array needs a
  // value for each of the five texts, since both are read with the same index.
  for (size_t i = 0; i < texts.size(); ++i) LocalNotifications::Schedule(make(texts[i], kDelayHours[i] * 3600.0));
  // With no stored reward time there is no daily period to count down, so the Battle Pass reminder
  // is left out; GetRemainingTime alone would give 0 for both a missing and an expired time.
  if (PreferenceStore::HasKey("LastRewardTime"))
    LocalNotifications::Schedule(make(kBattlePassText, static_cast<double>(GetRemainingTime().count())));
}
