/*
 * Checks where NavMesh::Bake takes its mesh from: a fresh bake, the copy kept in memory or a file
 * in the cache folder. The fixture gives a test its own empty folder and clears the memory cache
 * and the captured log, because both outlive a single mesh. Load then bakes with a new NavMesh and
 * reports the source, so a test steers the outcome by clearing memory, changing the input or
 * damaging the file between two calls.
 */
#include "engine/navigation/nav_bake_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/navigation/nav_mesh.h"
#include "tests/engine/navigation/nav_test_levels.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class NavBakeCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("nav-cache-") + info->test_suite_name() + "-" + info->name();
    // Parameterised tests have a slash in both names, as in Changes/NavBakeCacheChangeTest, which
    // would otherwise turn one folder name into nested folders.
    std::replace(name.begin(), name.end(), '/', '_');
    folder = (fs::path(::testing::TempDir()) / name).string();
    // Files left by an interrupted run would turn the first expected Baked into DiskCache.
    fs::remove_all(folder);
    // The memory cache is shared by the meshes of the process and the tests use the same level, so
    // an earlier test's bake would be found here.
    NavMesh::ClearMemoryCache();
    Log::ClearCapture();
    level = test::WalledRoom();
  }
  void TearDown() override { fs::remove_all(folder); }

  // Bakes the level with a fresh mesh, the way a level load does.
  NavBakeSource Load(const NavBuildInput& input, std::string* obj = nullptr) {
    NavMesh mesh;
    mesh.SetCacheFolder(folder);
    EXPECT_TRUE(mesh.Bake(input));
    if (obj) *obj = mesh.ExportObjText();
    return mesh.LastBakeSource();
  }
  std::vector<fs::path> Files() const {
    std::vector<fs::path> out;
    // The folder is absent until a bake writes to it, and directory_iterator throws on a missing
    // folder.
    if (fs::exists(folder))
      for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path());
    return out;
  }

  std::string folder;
  NavInputBuilder level;
};

TEST_F(NavBakeCacheTest, UnchangedInputLoadsTheSameMeshFromMemoryThenDisk) {
  std::string baked, fromMemory, fromDisk;
  EXPECT_EQ(Load(level.Input(), &baked), NavBakeSource::Baked);
  ASSERT_EQ(Files().size(), 1u) << "one cache file and no temporary left behind";
  EXPECT_EQ(Files()[0].filename().string().rfind("navmesh-", 0), 0u);

  EXPECT_EQ(Load(level.Input(), &fromMemory), NavBakeSource::MemoryCache);
  // Memory is asked before the disk, so the file is only read once memory is empty.
  NavMesh::ClearMemoryCache();
  EXPECT_EQ(Load(level.Input(), &fromDisk), NavBakeSource::DiskCache);
  EXPECT_EQ(fromMemory, baked);
  EXPECT_EQ(fromDisk, baked);

  NavMesh mesh;
  mesh.SetCacheFolder(folder);
  ASSERT_TRUE(mesh.Bake(level.Input()));
  EXPECT_EQ(mesh.CalculatePath({3, 0, 2}, {17, 0, 2}).status, NavPathStatus::Complete) << "cached mesh is usable";
}

TEST_F(NavBakeCacheTest, BakeFoundInMemoryIsStillWrittenToANewFolder) {
  // Without SetCacheFolder this bake lives in memory only. The next Load must still write the
  // file, or the cache would be lost when the process ends.
  NavMesh withoutFolder;
  ASSERT_TRUE(withoutFolder.Bake(level.Input()));
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(Load(level.Input()), NavBakeSource::MemoryCache);
  EXPECT_EQ(Files().size(), 1u);
  NavMesh::ClearMemoryCache();
  EXPECT_EQ(Load(level.Input()), NavBakeSource::DiskCache);
}

struct ChangeCase {
  const char* name;
  void (*change)(NavBuildInput&);
};

class NavBakeCacheChangeTest : public NavBakeCacheTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(NavBakeCacheChangeTest, ChangedInputBakesAgain) {
  // The first bake stays in memory, so an input hash that ignored the changed field would come
  // back as MemoryCache instead of Baked.
  NavMesh first;
  ASSERT_TRUE(first.Bake(level.Input()));
  NavBuildInput changed = level.Input();
  GetParam().change(changed);
  NavMesh second;
  ASSERT_TRUE(second.Bake(changed));
  EXPECT_EQ(second.LastBakeSource(), NavBakeSource::Baked);
  EXPECT_NE(second.InputHash(), first.InputHash());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, NavBakeCacheChangeTest,
    ::testing::Values(ChangeCase{"MovedVertex", [](NavBuildInput& in) { in.vertices.back().x += 0.01f; }},
                      ChangeCase{"OtherArea", [](NavBuildInput& in) { in.areas.assign(in.TriangleCount(), kNavAreaJump); }},
                      ChangeCase{"OtherTriangle", [](NavBuildInput& in) { std::swap(in.indices[0], in.indices[1]); }},
                      ChangeCase{"AgentRadius", [](NavBuildInput& in) { in.agent.radius = 0.3f; }},
                      ChangeCase{"AgentClimb", [](NavBuildInput& in) { in.agent.maxClimb = 0.3f; }},
                      ChangeCase{"CellHeight", [](NavBuildInput& in) { in.bake.cellHeight = 0.2f; }}),
    [](const auto& test) { return std::string(test.param.name); });

struct DamageCase {
  const char* name;
  void (*damage)(std::string& bytes);
};

class NavBakeCacheDamageTest : public NavBakeCacheTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(NavBakeCacheDamageTest, DamagedFileIsIgnoredAndRewritten) {
  std::string baked;
  ASSERT_EQ(Load(level.Input(), &baked), NavBakeSource::Baked);
  ASSERT_EQ(Files().size(), 1u);
  fs::path file = Files()[0];
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  GetParam().damage(bytes);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  NavMesh::ClearMemoryCache();
  // Cleared so that the damage message can only come from the next load.
  Log::ClearCapture();
  std::string rebaked;
  EXPECT_EQ(Load(level.Input(), &rebaked), NavBakeSource::Baked);
  EXPECT_TRUE(Log::Contains("is damaged"));
  EXPECT_EQ(rebaked, baked);

  NavMesh::ClearMemoryCache();
  EXPECT_EQ(Load(level.Input()), NavBakeSource::DiskCache) << "the rebake replaced the damaged file";
}

// FlippedByte keeps the length, so only a check of the content can notice it; ExtraBytes keeps the
// whole original content and only adds to its end.
INSTANTIATE_TEST_SUITE_P(
    Damage, NavBakeCacheDamageTest,
    ::testing::Values(DamageCase{"FlippedByte", [](std::string& b) { b[b.size() / 2] ^= 0x5a; }},
                      DamageCase{"Truncated", [](std::string& b) { b.resize(b.size() / 2); }},
                      DamageCase{"Empty", [](std::string& b) { b.clear(); }},
                      DamageCase{"Garbage", [](std::string& b) { b.assign(4096, '\x7f'); }},
                      DamageCase{"ExtraBytes", [](std::string& b) { b += "tail"; }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(NavBakeCacheTest, UnwritableFolderStillBakes) {
  fs::create_directories(folder);
  // A plain file stands where the cache folder should be, so nothing can be created below it. The
  // bake must succeed anyway and only log the failure.
  std::string blocker = (fs::path(folder) / "not-a-folder").string();
  std::ofstream(blocker) << "x";
  NavMesh mesh;
  mesh.SetCacheFolder(blocker);
  EXPECT_TRUE(mesh.Bake(level.Input()));
  EXPECT_FALSE(mesh.IsEmpty());
  EXPECT_TRUE(Log::Contains("could not be written"));
}

TEST_F(NavBakeCacheTest, MemoryKeepsOnlyTheLastFewBakes) {
  std::vector<NavBuildInput> inputs;
  // The inclusive bound makes one bake more than memory holds, each with its own agent height
  // (2.0, 1.9, 1.8 and so on), so exactly the first one has to drop out.
  for (size_t i = 0; i <= NavBakeCache::kMemoryEntries; ++i) {
    inputs.push_back(level.Input());
    inputs.back().agent.height = 2.0f - 0.1f * float(i);
    NavMesh mesh;
    ASSERT_TRUE(mesh.Bake(inputs.back()));
  }
  // The newest is asked first, because baking the dropped input again adds an entry and may push
  // out another.
  NavMesh newest, oldest;
  ASSERT_TRUE(newest.Bake(inputs.back()));
  EXPECT_EQ(newest.LastBakeSource(), NavBakeSource::MemoryCache);
  ASSERT_TRUE(oldest.Bake(inputs.front()));
  EXPECT_EQ(oldest.LastBakeSource(), NavBakeSource::Baked);
}

}  // namespace
}  // namespace engine
