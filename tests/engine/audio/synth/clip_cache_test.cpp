/*
 * Checks that rendered clips survive a trip through the disk cache, and that bytes which don't fit
 * are refused with a reason. The coding tests stay in memory: a two-clip catalogue is encoded,
 * then decoded whole, damaged, or against another version or catalogue. The register tests run the
 * real catalogue through RegisterAll in a temporary user data folder, where one call renders and
 * writes the cache and a later one reads it. They share the clip registry, the log capture and
 * that folder, so the fixture resets these around them.
 */
#include "engine/audio/synth/clip_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/synthesized_clips.h"
#include "engine/base/log.h"
#include "engine/files/data_folders.h"
#include "engine/files/file_io.h"

using namespace engine;

namespace {

// Leaves its span untouched. The recipes need some function to point at, but these tests supply
// the samples by hand.
void Silence(SynthRandom&, std::span<float>) {}

// A small catalogue, so the file format is tested without rendering anything.
const ClipRecipe kTiny[] = {{"a", 0.001f, false, 1, Silence}, {"bb", 0.002f, true, 1, Silence}};

// The sizes must agree with kTiny at 44100 frames a second: 0.001 s gives 44 frames and 0.002 s
// gives 88. The values are whole multiples of 1/32767, from -20 to 23 in the first clip and full
// scale both ways in the second, so 16-bit storage can give them back exactly.
ClipSet TinyClips() {
  ClipSet c(2);
  for (size_t i = 0; i < 44; ++i) c[0].push_back(float(int(i) - 20) / 32767);
  for (size_t i = 0; i < 88; ++i) c[1].push_back(i % 2 ? 1.f : -1.f);
  return c;
}

TEST(ClipSetCodingTest, ReadsBackWhatWasWritten) {
  std::string bytes = EncodeClipSet(3, kTiny, TinyClips());
  std::string why;
  std::optional<ClipSet> back = DecodeClipSet(bytes, 3, kTiny, &why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(*back, TinyClips());
}

// One way to spoil an encoded set: apply edits the bytes in place, and what becomes the test's
// name.
struct Damage {
  const char* what;
  void (*apply)(std::string&);
};
class ClipSetDamageTest : public ::testing::TestWithParam<Damage> {};

// A refusal has to come with a text in why, which starts empty here, so a decoder that only
// returned nothing would fail.
TEST_P(ClipSetDamageTest, IsRefusedWithAReason) {
  std::string bytes = EncodeClipSet(3, kTiny, TinyClips());
  GetParam().apply(bytes);
  std::string why;
  EXPECT_FALSE(DecodeClipSet(bytes, 3, kTiny, &why));
  EXPECT_FALSE(why.empty());
}

// The edits rely on the encoded set being long enough: insert(40) throws on a shorter string, and
// the cut needs at least 30 bytes to remove.
INSTANTIATE_TEST_SUITE_P(Cases, ClipSetDamageTest,
                         ::testing::Values(Damage{"a flipped sample bit", [](std::string& b) { b[b.size() / 2] ^= 4; }},
                                           Damage{"cut short", [](std::string& b) { b.resize(b.size() - 30); }},
                                           Damage{"empty", [](std::string& b) { b.clear(); }},
                                           Damage{"another file", [](std::string& b) { b = "hello"; }},
                                           Damage{"bytes added", [](std::string& b) { b.insert(40, "xx"); }}),
                         [](const auto& test) {
                           // gtest takes only letters, digits and underscores in a test name, so
                           // "cut short" becomes "cut_short".
                           std::string n = test.param.what;
                           for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return n;
                         });

// The same intact bytes are decoded three times, so a refusal can only come from what the caller
// expects, not from damage.
TEST(ClipSetCodingTest, RefusesAnotherVersionOrCatalogue) {
  std::string bytes = EncodeClipSet(3, kTiny, TinyClips());
  std::string why;
  EXPECT_FALSE(DecodeClipSet(bytes, 4, kTiny, &why));
  EXPECT_NE(why.find("version"), std::string::npos) << why;
  // Same number of clips, another name.
  const ClipRecipe renamed[] = {{"a", 0.001f, false, 1, Silence}, {"bc", 0.002f, true, 1, Silence}};
  EXPECT_FALSE(DecodeClipSet(bytes, 3, renamed, &why));
  // Same names, another length: the catalogue changed without a version bump.
  const ClipRecipe longer[] = {{"a", 0.001f, false, 1, Silence}, {"bb", 0.003f, true, 1, Silence}};
  // At 0.003 s the second clip would need 132 frames, while the bytes hold 88.
  EXPECT_FALSE(DecodeClipSet(bytes, 3, longer, &why));
}

class SynthRegisterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time out of each other's folder.
    // Removing it first clears what an earlier process with the same id may have left.
    folder_ = std::filesystem::temp_directory_path() / ("murk_synth_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    DataFolders::SetUserDataFolder(folder_);
    AudioClips::Clear();
    Log::ClearCapture();
  }
  void TearDown() override {
    AudioClips::Clear();
    DataFolders::SetUserDataFolder({});
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path CacheFile() const {
    return ClipCachePath(SynthesizedClips::CacheFolder(), SynthesizedClips::kGeneratorVersion);
  }
  std::filesystem::path folder_;
};

TEST_F(SynthRegisterTest, LengthsOnlyRegistersEveryClipWithoutSamplesOrFiles) {
  // With samples off, a clip is known by name and length alone, and no cache file may appear.
  SynthResult r = SynthesizedClips::RegisterAll({.samples = false});
  EXPECT_EQ(r.clips, static_cast<int>(ClipCatalog().size()));
  for (const ClipRecipe& recipe : ClipCatalog()) {
    const AudioClip* c = AudioClips::Find(recipe.name);
    ASSERT_NE(c, nullptr) << recipe.name;
    // A clip holds whole frames, so its length may miss the recipe's seconds by up to one frame.
    EXPECT_NEAR(c->length, recipe.seconds, 1.f / 44100) << recipe.name;
    EXPECT_TRUE(c->samples.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(CacheFile()));
}

TEST_F(SynthRegisterTest, SecondStartReadsTheCacheAndGetsTheSameClips) {
  // A cache of an older generator lies about; it goes once a new one is written.
  std::filesystem::create_directories(SynthesizedClips::CacheFolder());
  std::filesystem::path stale = ClipCachePath(SynthesizedClips::CacheFolder(), SynthesizedClips::kGeneratorVersion + 7);
  ASSERT_TRUE(AtomicWrite(stale, "old"));

  SynthResult first = SynthesizedClips::RegisterAll({.diskCache = true});
  EXPECT_FALSE(first.fromCache);
  EXPECT_TRUE(std::filesystem::exists(CacheFile()));
  EXPECT_FALSE(std::filesystem::exists(stale));
  // A copy, because the registry is cleared before the second start and the comparison comes after
  // that.
  std::vector<float> rendered = AudioClips::Find("scream_2")->samples;

  AudioClips::Clear();
  SynthResult second = SynthesizedClips::RegisterAll({.diskCache = true});
  EXPECT_TRUE(second.fromCache);
  EXPECT_EQ(second.clips, first.clips);
  const AudioClip* c = AudioClips::Find("scream_2");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->samples, rendered);
  // The length must follow from the frames read back: samples divided by 44100.
  EXPECT_FLOAT_EQ(c->length, static_cast<float>(rendered.size()) / 44100);
}

TEST_F(SynthRegisterTest, DamagedCacheIsRenderedAgainAndRewritten) {
  SynthesizedClips::RegisterAll();
  {
    // Opening for both reading and writing keeps the old contents; out alone would empty the file.
    // It also fails if the first call left no cache, as this mode doesn't create one.
    std::fstream f(CacheFile(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(1000);
    f.put('\x55');
  }
  AudioClips::Clear();
  Log::ClearCapture();
  SynthResult r = SynthesizedClips::RegisterAll();
  EXPECT_FALSE(r.fromCache);
  EXPECT_TRUE(Log::Contains("not used"));
  // The registered clip must equal a fresh render, which shows that nothing of the damaged file
  // got through.
  EXPECT_EQ(AudioClips::Find("door_open")->samples, SynthesizedClips::Render("door_open"));
  // Reading from the cache now proves that the call before replaced the damaged file.
  EXPECT_TRUE(SynthesizedClips::RegisterAll().fromCache);
}

}  // namespace
