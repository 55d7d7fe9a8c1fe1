/*
 * Generates a dungeon from a tile set and puts it into the generator's scene. Generate picks the
 * seed and Build does the work: it loads the tile set, computes the layout, compiles its geometry
 * and only then replaces the old level, markers and objects. Listeners hear each stage through
 * SetStatus, in the middle of the work and on the same call. The walkable mesh is baked last,
 * after they have heard Complete.
 */
#include "engine/packages/dungeon_generator.h"

#include <chrono>
#include <map>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/files/data_folders.h"
#include "engine/files/file_io.h"
#include "engine/files/json.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/physics.h"
#include "engine/scene/level_geometry.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"

namespace engine {

MURK_REGISTER(DungeonGenerator)

namespace {

double MsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// A tile set is parsed again only when its file's text changed.
const DungeonTileSet* LoadTileSet(const std::string& path) {
  struct Entry { std::string text; DungeonTileSet set; };
  static std::map<std::string, Entry> sets;
  std::string error;
  std::filesystem::path file = DataFolders::ContentFolder() / path;
  std::optional<std::string> text = ReadWholeFile(file, &error);
  if (!text) {
    Log::Error("Dungeon generator: the tile set {} could not be read ({})", file.string(), error);
    return nullptr;
  }
  // The file is read on every call and only the parsing is saved, so an edited tile set takes
  // effect at the next generation.
  if (auto it = sets.find(file.string()); it != sets.end() && it->second.text == *text) return &it->second.set;
  std::optional<Json> j = ParseJson(*text, file.string(), &error);
  if (!j) {
    Log::Error("Dungeon generator: {}", error);
    return nullptr;
  }
  DungeonTileSet set;
  std::vector<std::string> errors;
  if (!ReadDungeonTileSet(*j, set, errors)) {
    for (const std::string& e : errors) Log::Error("Dungeon generator: {}: {}", file.string(), e);
    return nullptr;
  }
  // A map's entries do not move when others are added, so the returned pointer stays good until
  // this same file is loaded again with different text. A failed parse never gets here and leaves
  // the earlier entry alone.
  Entry& e = sets[file.string()];
  e = {std::move(*text), std::move(set)};
  return &e.set;
}

// A single number is a turn about the y axis, so 90 is a quarter turn; three numbers are Euler
// angles. Anything else, or no entry, means no rotation.
Quat RotationOf(const Json& entry) {
  if (!entry.contains("rotation")) return Quat::Identity();
  const Json& r = entry["rotation"];
  if (r.is_number()) return Quat::Euler({0, r.get<float>(), 0});
  if (r.is_array() && r.size() == 3 && r[0].is_number() && r[1].is_number() && r[2].is_number())
    return Quat::Euler({r[0].get<float>(), r[1].get<float>(), r[2].get<float>()});
  return Quat::Identity();
}

}  // namespace

void DungeonGenerator::Start() {
  if (generateOnStart) Generate();
}

void DungeonGenerator::OnDestroy() { handlers_.clear(); }

int DungeonGenerator::OnGenerationStatusChanged(StatusHandler handler) {
  handlers_.emplace_back(nextHandler_, std::move(handler));
  return nextHandler_++;
}

void DungeonGenerator::RemoveStatusHandler(int id) {
  std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void DungeonGenerator::SetStatus(GenerationStatus s) {
  status_ = s;
  // A listener may subscribe or leave while it is told.
  auto handlers = handlers_;
  // A listener removed by another during this round is still told, since the copy holds it; one
  // added during the round first hears the next status.
  for (auto& [id, handler] : handlers)
    if (handler) handler(this, s);
}

void DungeonGenerator::Generate() {
  auto began = std::chrono::steady_clock::now();
  SetStatus(GenerationStatus::PreProcessing);
  // A set seed is taken as 32 unsigned bits, so -1 becomes 4294967295. A drawn one is kept to 31
  // bits and made odd, so it is never 0 and fits a positive int: typed in as seed, lastSeed gives
  // Build the same number again.
  uint64_t s = seed != 0 ? static_cast<uint32_t>(seed) : (Random::Next() & 0x7fffffffu) | 1u;
  if (!Build(s)) {
    SetStatus(GenerationStatus::Failed);
    return;
  }
  // Set before Complete is announced, so listeners can already read it.
  lastSeed = static_cast<int>(s);
  // The listeners furnish the layout when they hear it is complete; the walkable mesh is baked after
  // them, once, so the cars and booths they place are cut out of it.
  SetStatus(GenerationStatus::Complete);
  auto bake = std::chrono::steady_clock::now();
  Navigation::Get().Rebuild();
  lastBakeMs = MsSince(bake);
  lastGenerateMs = MsSince(began);
  Log::Message("Dungeon generated: {} tiles from seed {} in {} ms (walkable mesh {} ms)", layout_.tiles.size(), s,
               static_cast<int>(lastGenerateMs + 0.5), static_cast<int>(lastBakeMs + 0.5));
}

// Everything that can fail comes before the scene is touched, so on false the previous dungeon,
// its geometry and layout_ are still in place, though listeners have heard some of the stages.
bool DungeonGenerator::Build(uint64_t seedToUse) {
  const DungeonTileSet* set = LoadTileSet(tileSet);
  if (!set) return false;
  SetStatus(GenerationStatus::TileInjection);
  SetStatus(GenerationStatus::MainPath);
  DungeonLayout layout;
  std::string error;
  // Computes the whole layout in one call; the statuses around it mark progress and do not split
  // the work.
  if (!GenerateDungeonLayout(*set, seedToUse, tileCount, layout, error)) {
    Log::Error("Dungeon generator: no layout of {} tiles from {} with seed {}: {}", tileCount, tileSet, seedToUse, error);
    return false;
  }
  SetStatus(GenerationStatus::Branching);
  auto geometry = std::make_shared<LevelGeometry>();
  std::vector<std::string> errors;
  if (!CompileLevelGeometry(layout.geometry, *geometry, errors)) {
    for (const std::string& e : errors) Log::Error("Dungeon generator: {}: {}", tileSet, e);
    return false;
  }
  SetStatus(GenerationStatus::PostProcessing);
  geometry->wallLayer = wallLayer.empty() ? -1 : Layers::NameToLayer(wallLayer);
  if (!wallLayer.empty() && geometry->wallLayer < 0)
    Log::Warning("Dungeon generator: there is no layer '{}'; the walls stay on Default", wallLayer);
  // Mixes the wall layer into the hash, so the same geometry with walls on another layer counts as
  // different content. The + 1 turns -1, no layer, into 0, which leaves the hash unchanged.
  geometry->contentHash ^= static_cast<uint64_t>(geometry->wallLayer + 1) * 0x9E3779B97F4A7C15ull;

  Scene* scene = gameObject()->scene();
  World& world = World::Get();
  // Everything placed by the last run hangs under this root, so destroying it clears that run's
  // markers and objects together.
  if (GameObject* old = root_.Get()) world.DestroyImmediate(old);
  scene->geometry = geometry;
  // Physics takes up the new geometry before any marker or object is created on it.
  Physics::Get().RebuildLevel(scene);

  GameObject* root = world.NewObject("Generated Layout", scene);
  root->transform().SetParent(&transform(), false);
  root->transform().SetPositionAndRotation({0, 0, 0}, Quat::Identity());
  for (const DungeonMarker& m : layout.markers) {
    GameObject* marker = world.NewObject(m.tag, scene);
    marker->tag = m.tag;
    marker->transform().SetParent(&root->transform(), false);
    marker->transform().SetPositionAndRotation(m.position, Quat::Identity());
  }
  // The root is activated once its markers have their tags, parents and poses; the templates below
  // are then instantiated under an active root.
  world.Activate(root);
  root_ = root;
  for (const DungeonObject& o : layout.objects) {
    // A faulty entry costs only its own object: it is logged and the rest are still placed.
    if (!o.entry.contains("template") || !o.entry["template"].is_string()) {
      Log::Error("Dungeon generator: {}: an object of tile {} names no template", tileSet, o.tile);
      continue;
    }
    InstantiateOptions options;
    options.parent = &root->transform();
    options.hasPose = true;
    const Json& at = o.entry["position"];
    if (at.is_array() && at.size() == 3 && at[0].is_number() && at[1].is_number() && at[2].is_number())
      options.position = {at[0].get<float>(), at[1].get<float>(), at[2].get<float>()};
    options.rotation = RotationOf(o.entry);
    if (o.entry.contains("overrides")) options.overrides = o.entry["overrides"];
    GameObject* made = Instantiate(TemplateRef{o.entry["template"].get<std::string>()}, options);
    if (made && o.entry.contains("name") && o.entry["name"].is_string()) made->name = o.entry["name"].get<std::string>();
  }
  // Moved last because the loops above still read it. It is in place before Generate announces
  // Complete, so listeners find the new layout.
  layout_ = std::move(layout);
  return true;
}

}  // namespace engine
