#include "engine/render/procedural/procedural_textures.h"

#include <map>
#include <memory>

#include "engine/base/log.h"
#include "engine/base/noise.h"
#include "engine/render/procedural/texture_generators.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
using Entry = TextureRecipe;

// 256 pixels over the 2 m that level geometry maps one texture onto: about 1.3 cm a pixel.
const Entry kStock[] = {
    {"concrete", MakeConcrete, 256}, {"wood", MakeWood, 256}, {"metal", MakeMetal, 256},
    {"rust", MakeRust, 256},         {"skin", MakeSkin, 256}, {"eyes", MakeEyes, 128},
};

// Definitions arrive from other files' start-up code, so the table is made on first use.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries(std::begin(kStock), std::end(kStock));
  return entries;
}

const Entry* FindEntry(std::string_view name) {
  for (const Entry& e : Entries())
    if (name == e.name) return &e;
  return nullptr;
}

std::map<std::string, std::unique_ptr<RgbaImage>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<RgbaImage>, std::less<>> cache;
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
  t.pixelSource = [name = std::string(e.name)](int x, int y) { return ProceduralTextures::Get(name)->WrappedColor(x, y); };
  if (existing) *existing = std::move(t);
  else Textures::Register(std::move(t));
}

const bool kStockRegistered = (ProceduralTextures::RegisterAll(), true);
}  // namespace

RgbaImage ProceduralTextures::Generate(std::string_view name) {
  const Entry* e = FindEntry(name);
  return e ? e->make(SeedFromName(name), e->size) : RgbaImage{};
}

const RgbaImage* ProceduralTextures::Get(std::string_view name) {
  const Entry* e = FindEntry(name);
  if (!e) return nullptr;
  auto& cache = Cache();
  auto it = cache.find(name);
  if (it == cache.end()) {
    it = cache.emplace(std::string(name), std::make_unique<RgbaImage>(Generate(name))).first;
    Register(*e);
  }
  return it->second.get();
}

bool ProceduralTextures::Knows(std::string_view name) { return FindEntry(name) != nullptr; }

bool ProceduralTextures::Define(std::span<const TextureRecipe> recipes) {
  bool all = true;
  for (const TextureRecipe& r : recipes) {
    if (FindEntry(r.name)) {
      Log::Error("Texture '{}' is made by code already; the second definition is ignored", r.name);
      all = false;
      continue;
    }
    Entries().push_back(r);
    Register(r);
  }
  return all;
}

std::vector<std::string> ProceduralTextures::Names() {
  std::vector<std::string> out;
  for (const Entry& e : Entries()) out.push_back(e.name);
  return out;
}

void ProceduralTextures::RegisterAll() {
  for (const Entry& e : Entries()) Register(e);
}

}  // namespace engine
