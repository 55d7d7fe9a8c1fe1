#pragma once
// Props built out of simple solids, one part per material, in metres: y up, standing on y = 0, the
// front facing -z. Faces wind as level geometry does, with their normals pointing out of the solid;
// texture coordinates run in metres / 2 like the walls', so a prop's wood matches a wall's scale.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/level_geometry.h"



class PropBuilder {
 public:
  // An axis-aligned block between two corners.
  PropBuilder& Block(const std::string& material, engine::Vec3 lo, engine::Vec3 hi);
  // A block of that size turned by `turn` about its centre.
  PropBuilder& Block(const std::string& material, engine::Vec3 centre, engine::Vec3 size, engine::Quat turn);
  // A round rod from a to b, capped at both ends.
  PropBuilder& Rod(const std::string& material, engine::Vec3 a, engine::Vec3 b, float radius, int segments = 10);
  // Another builder's parts, moved by `offset` and turned by `turn` about the origin first.
  PropBuilder& Add(const PropBuilder& other, engine::Vec3 offset, engine::Quat turn = engine::Quat::Identity());

  std::vector<engine::GeometryMesh> Parts() const;

 private:
  engine::GeometryMesh& Part(const std::string& material);
  // A flat four-sided face a b c d (in order round it), wound to face along n.
  void Quad(engine::GeometryMesh& m, engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec3 n);
  void Triangle(engine::GeometryMesh& m, uint32_t a, uint32_t b, uint32_t c, engine::Vec3 n);
  std::map<std::string, engine::GeometryMesh> parts_;
};


