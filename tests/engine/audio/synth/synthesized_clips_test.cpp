/*
 * Renders the whole catalogue once and checks it from three sides. The catalogue tests compare its
 * names with a written list, the per-clip tests check repeatability, level and the ends or loop
 * seam of a recipe, and the rest compare the character of chosen sounds. They reach the samples
 * through Clip, which looks a name up in the catalogue and returns a view into the shared set, so
 * no test may depend on changing it.
 */
#include "engine/audio/synth/synthesized_clips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/synth_constants.h"
#include "engine/base/log.h"
#include "tests/engine/audio/synth/signal_measures.h"

using namespace engine;
using namespace engine::test;

namespace {

// Rendered once for the whole file: every clip takes tens of milliseconds.
const ClipSet& AllClips() {
  // Built on the first call and kept until the program ends, so spans into it stay valid across
  // tests.
  static const ClipSet clips = SynthesizedClips::RenderAll();
  return clips;
}

// RenderAll's clips are taken to stand in catalogue order, so the index of the recipe is the index
// of its samples. An unknown name fails the running test and gives an empty span, which callers
// that index must guard against.
std::span<const float> Clip(std::string_view name) {
  auto catalog = ClipCatalog();
  for (size_t i = 0; i < catalog.size(); ++i)
    if (catalog[i].name == name) return AllClips()[i];
  ADD_FAILURE() << "no clip " << name;
  return {};
}

// Works in both directions. Each wanted name must have a recipe, and the equal counts at the end
// mean the catalogue holds nothing else, so a new clip has to be added to this list as well.
TEST(ClipCatalogTest, HasEveryNameScenesUse) {
  std::vector<std::string> wanted = {"hum_fluorescent", "buzz_fluorescent", "breath_calm", "breath_heavy", "heartbeat",
                                     "voice_whisper", "chase_music", "bite", "door_open", "door_close", "door_unlock",
                                     "locker_open", "locker_close", "click", "ui_click", "pickup", "paper", "typing",
                                     "siren", "radar_hum", "drone_office", "drone_pool", "water_drip", "water_flow",
                                     "steam"};
  for (const char* prop : {"door_slide_open", "door_slide_close", "drawer_slide"}) wanted.push_back(prop);
  for (const char* stalker : {"stalker_catch", "stalker_murmur_1", "stalker_murmur_2", "stalker_wail", "night_drone"})
    wanted.push_back(stalker);
  // Four grounds with four variations give sixteen names, from step_carpet_1 to step_concrete_4.
  for (const char* ground : {"carpet", "tile", "water", "concrete"})
    for (int k = 1; k <= 4; ++k) wanted.push_back(Format("step_{}_{}", ground, k));
  for (int k = 1; k <= 3; ++k) {
    wanted.push_back(Format("scream_{}", k));
    wanted.push_back(Format("growl_{}", k));
  }
  for (const char* hunter : {"party_giggle_1", "party_giggle_2", "hound_bark", "duller_moan_1", "duller_moan_2",
                             "stealer_mimic_1", "stealer_mimic_2"})
    wanted.push_back(hunter);
  for (const char* scare : {"jumpscare_shriek", "smiler_giggle", "bin_knock", "ceiling_crash", "kitty_meow", "kitty_hiss",
                            "kitty_purr", "portal_hum"})
    wanted.push_back(scare);
  for (const char* pool : {"valve_turn", "water_rush", "pipe_groan", "lever_pull", "rope_take", "drown_gurgle"})
    wanted.push_back(pool);
  for (const char* level0 : {"vent_burst", "elevator_chime"}) wanted.push_back(level0);
  for (const char* party : {"party_music", "party_music_far", "balloon_pop", "party_horn", "suburb_birds",
                            "suburb_crickets"}) wanted.push_back(party);
  for (const char* home : {"child_giggle", "child_sob", "house_night", "house_slam", "tv_hiss", "reunion_music"})
    wanted.push_back(home);
  for (const char* finale : {"computer_beep", "computer_tick", "computer_countdown", "book_take"}) wanted.push_back(finale);
  for (const std::string& name : wanted) EXPECT_NE(FindClipRecipe(name), nullptr) << name;
  std::set<std::string_view> seen;
  // insert reports false when the name is already in the set, which catches two recipes under one
  // name.
  for (const ClipRecipe& r : ClipCatalog()) EXPECT_TRUE(seen.insert(r.name).second) << "twice: " << r.name;
  EXPECT_EQ(seen.size(), wanted.size());
}

// Runs its tests once per recipe in the catalogue, so a new recipe is covered without any change
// here.
class EveryClipTest : public ::testing::TestWithParam<ClipRecipe> {};

TEST_P(EveryClipTest, IsTheSameOnEveryRenderAndOfItsLength) {
  const ClipRecipe& r = GetParam();
  // Cleared first, so that the error count at the end belongs to this render alone.
  Log::ClearCapture();
  std::vector<float> again = SynthesizedClips::Render(r.name);
  std::span<const float> first = Clip(r.name);
  // The expected size comes from the same seconds-to-frames conversion, not from the first render,
  // so two renders of the same wrong length would still fail.
  ASSERT_EQ(again.size(), SecondsToFrames(r.seconds));
  // The threaded render of the whole set and a lone render agree to the sample.
  EXPECT_TRUE(std::equal(again.begin(), again.end(), first.begin(), first.end()));
  EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_P(EveryClipTest, IsFiniteWithinFullScaleAndNotSilent) {
  const ClipRecipe& r = GetParam();
  std::span<const float> x = Clip(r.name);
  float peak = 0;
  for (float s : x) {
    // Checked before the peak is updated: std::max(peak, NaN) keeps the old peak, so a bad sample
    // would otherwise go unnoticed.
    ASSERT_TRUE(std::isfinite(s));
    peak = std::max(peak, std::abs(s));
  }
  EXPECT_LE(peak, 1.f);
  // The finished clip must reach the peak its recipe asks for. The tolerance of 0.001 leaves ample
  // room for rounding to 1/32767.
  EXPECT_NEAR(peak, r.peak, 1e-3f);
  // A lone spike could meet the peak, so the average level has to show that there is sound around
  // it.
  EXPECT_GT(Rms(x), 0.01);
}

TEST_P(EveryClipTest, LoopsWithoutAClickAndOneShotsStartAndEndQuiet) {
  const ClipRecipe& r = GetParam();
  std::span<const float> x = Clip(r.name);
  // Stops the test before the reads of the second and the last two samples on a clip too short to
  // have them.
  ASSERT_GT(x.size(), 100u);
  size_t n = x.size();
  // A one-shot is never joined to itself, so only its two ends matter: starting or stopping away
  // from zero would click.
  if (!r.loops) {
    EXPECT_LT(std::abs(x.front()), 0.01f);
    EXPECT_LT(std::abs(x.back()), 0.01f);
    return;
  }
  // Across the seam the wave moves no more than it does between most neighbours inside the clip...
  const double rounding = 2.0 / 32767;
  // 99.5% of the steps inside the clip are no bigger than this quantile, which leaves out rare
  // jumps such as crackle. The two 16-bit steps of slack keep the limit above zero where
  // neighbours are mostly equal.
  EXPECT_LE(std::abs(x[0] - x[n - 1]), StepQuantile(x, 0.995) + rounding) << r.name;
  // ...its slope carries on...
  float slopeIn = x[1] - x[0], slopeOut = x[n - 1] - x[n - 2];
  // Two ordinary steps can point opposite ways, +s and then -s, and differ by 2s, hence the factor
  // of two.
  EXPECT_LE(std::abs(slopeIn - slopeOut), 2 * StepQuantile(x, 0.995) + rounding) << r.name;
  // ...and the level changes across it no more than between any two neighbouring stretches inside
  // (a beat may start right at the seam, as it does on other beats).
  size_t w = SecondsToFrames(0.01f);
  // Compares the first and the last 10 ms, 441 frames each, which become neighbours when the clip
  // repeats.
  double seam = std::abs(Rms(x.subspan(0, w)) - Rms(x.subspan(n - w)));
  double inside = 0;
  // Walks through the clip in whole windows and keeps the biggest change in level from one to the
  // next. Starting at w gives the first window a predecessor.
  for (size_t at = w; at + w <= n; at += w) inside = std::max(inside, std::abs(Rms(x.subspan(at, w)) - Rms(x.subspan(at - w, w))));
  EXPECT_LE(seam, inside * 1.1 + 1e-4) << r.name;
}

// The recipe's name becomes the test's name, so clip names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Catalog, EveryClipTest, ::testing::ValuesIn(ClipCatalog().begin(), ClipCatalog().end()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SynthesizedClipsTest, VariationsOfOneSoundDiffer) {
  for (auto [a, b] : {std::pair{"step_carpet_1", "step_carpet_2"}, std::pair{"step_tile_3", "step_tile_4"},
                      std::pair{"scream_1", "scream_2"}, std::pair{"growl_2", "growl_3"}}) {
    std::span<const float> x = Clip(a), y = Clip(b);
    // The loop below indexes both clips by one counter, so unequal lengths have to stop the test
    // here.
    ASSERT_EQ(x.size(), y.size());
    double diff = 0;
    for (size_t i = 0; i < x.size(); ++i) diff += std::abs(x[i] - y[i]);
    // An average difference per sample, so a few odd samples can't make two near copies pass as
    // variations.
    EXPECT_GT(diff / static_cast<double>(x.size()), 0.01) << a << " and " << b;
  }
}

// A misspelt name gives an empty result instead of a crash, and the log must hold the name so that
// it can be found.
TEST(SynthesizedClipsTest, UnknownNameRendersNothingAndSaysSo) {
  Log::ClearCapture();
  EXPECT_TRUE(SynthesizedClips::Render("step_lava_1").empty());
  EXPECT_TRUE(Log::Contains("step_lava_1"));
}

// Averages the four variations of a ground, so that one unusually bright or dull step doesn't
// decide the comparison.
double MeanCentroid(const char* ground) {
  double sum = 0;
  for (int k = 1; k <= 4; ++k) sum += SpectralCentroid(Clip(Format("step_{}_{}", ground, k)));
  return sum / 4;
}

// A second measure of brightness that needs no spectrum: the more high frequencies dominate, the
// more often the wave changes sign.
double MeanZeroCrossings(const char* ground) {
  double sum = 0;
  for (int k = 1; k <= 4; ++k) sum += ZeroCrossingRate(Clip(Format("step_{}_{}", ground, k)));
  return sum / 4;
}

TEST(FootstepTest, GroundsDifferInBrightness) {
  // brighter, duller: tile rings, concrete grits, water splashes, carpet only thuds.
  for (auto [bright, dull] : {std::pair{"tile", "carpet"}, std::pair{"tile", "concrete"},
                              std::pair{"concrete", "carpet"}, std::pair{"water", "carpet"}}) {
    double cb = MeanCentroid(bright), cd = MeanCentroid(dull);
    // The centroid must differ by half as much again, while the zero crossings only have to come
    // out in the same order. A centroid of 1000 Hz for the duller ground would need more than 1500
    // Hz for the brighter one.
    EXPECT_GT(cb, cd * 1.5) << bright << " " << cb << " Hz vs " << dull << " " << cd << " Hz";
    EXPECT_GT(MeanZeroCrossings(bright), MeanZeroCrossings(dull)) << bright << " vs " << dull;
  }
}

TEST(FluorescentHumTest, HasItsEnergyAtTwiceTheMains) {
  std::span<const float> hum = Clip("hum_fluorescent");
  double at120 = ToneAt(hum, 120);
  // The probes 10 Hz to either side show a narrow line at 120 Hz rather than a broad rumble, and
  // 60 Hz shows that the mains frequency itself isn't the main tone.
  for (double other : {60.0, 100.0, 110.0, 130.0, 140.0, 180.0}) EXPECT_GT(at120, 20 * ToneAt(hum, other)) << other;
  // Mostly the hum itself, with harmonics and crackle on top.
  double power = Rms(hum) * Rms(hum);
  // ToneAt gives a quarter of the squared amplitude and a sine's mean power is half of it, so
  // twice ToneAt is the tone's power. A pure full-scale sine would give 2 * 0.25 / 0.5 = 1; here
  // the tone must carry over 40% of the whole.
  EXPECT_GT(2 * at120 / power, 0.4);
  EXPECT_GT(ToneAt(hum, 240), 10 * ToneAt(hum, 200));  // a harmonic, not a pure sine
}

}  // namespace
