#include "engine/render/procedural/procedural_textures.h"

#include <map>
#include <memory>

#include "engine/render/procedural/noise.h"
#include "engine/render/procedural/texture_generators.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
struct Entry {
  const char* name;
  TextureGenerator make;
  int size;
};

// 256 pixels over the 2 m that level geometry maps one texture onto: about 1.3 cm a pixel.
const Entry kEntries[] = {
    {"wallpaper", MakeWallpaper, 256}, {"carpet", MakeCarpet, 256},     {"ceiling_tiles", MakeCeilingTiles, 256},
    {"light_panel", MakeLightPanel, 128}, {"tile", MakePoolTiles, 256},  {"water", MakeWater, 256},
    {"water_normal", MakeWaterNormal, 256}, {"concrete", MakeConcrete, 256}, {"wood", MakeWood, 256},
    {"metal", MakeMetal, 256},         {"rust", MakeRust, 256},         {"skin", MakeSkin, 256},
    {"eyes", MakeEyes, 128},
};

const Entry* FindEntry(std::string_view name) {
  for (const Entry& e : kEntries)
    if (name == e.name) return &e;
  return nullptr;
}

std::map<std::string, std::unique_ptr<PixelImage>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<PixelImage>, std::less<>> cache;
  return cache;
}

// The entry reads its pixels through the cache, so registering is cheap and pixels are made on first read.
// A texture of the same name that someone registered without pixels gets ours; one with its own stays.
void Register(const Entry& e) {
  Texture* existing = Textures::Find(e.name);
  if (existing && existing->pixelSource) return;
  Texture t;
  t.name = e.name;
  t.width = t.height = e.size;
  t.isReadable = true;
  t.pixelSource = [name = std::string(e.name)](int x, int y) { return ProceduralTextures::Get(name)->Get(x, y); };
  if (existing) *existing = std::move(t);
  else Textures::Register(std::move(t));
}
}  // namespace

PixelImage ProceduralTextures::Generate(std::string_view name) {
  const Entry* e = FindEntry(name);
  return e ? e->make(SeedFromName(name), e->size) : PixelImage{};
}

const PixelImage* ProceduralTextures::Get(std::string_view name) {
  const Entry* e = FindEntry(name);
  if (!e) return nullptr;
  auto& cache = Cache();
  auto it = cache.find(name);
  if (it == cache.end()) {
    it = cache.emplace(std::string(name), std::make_unique<PixelImage>(Generate(name))).first;
    Register(*e);
  }
  return it->second.get();
}

bool ProceduralTextures::Knows(std::string_view name) { return FindEntry(name) != nullptr; }

const std::vector<std::string>& ProceduralTextures::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Entry& e : kEntries) out.push_back(e.name);
    return out;
  }();
  return names;
}

void ProceduralTextures::RegisterAll() {
  for (const Entry& e : kEntries) Register(e);
}

}  // namespace engine
