#pragma once
// A procedural texture that repeats every `size` pixels, registered once under its name.
#include "engine/render/texture.h"

inline void AddTiledTexture(const char* name, int size, engine::Color (*pixel)(int, int)) {
  if (engine::Texture* t = engine::Textures::Find(name); t && t->pixelSource) return;
  engine::Texture t;
  t.name = name;
  t.width = t.height = size;
  t.isReadable = true;
  t.pixelSource = [size, pixel](int x, int y) { return pixel(((x % size) + size) % size, ((y % size) + size) % size); };
  engine::Textures::Register(std::move(t));
}
