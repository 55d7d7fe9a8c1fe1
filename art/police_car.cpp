// The parked police car's body: a long lower hull and a cabin on top, in metres, standing on y = 0
// with the bonnet towards -z. Its lamps and wheels are the template's own parts.
#include "engine/render/mesh_library.h"
#include "engine/render/procedural/mesh_data.h"
#include "engine/render/procedural/procedural_meshes.h"

using namespace engine;

namespace {

void AddBlock(MeshData& into, Vec3 centre, Vec3 size) {
  MeshData box = BuildBox();
  for (Vec3& p : box.positions) p = centre + Vec3{p.x * size.x, p.y * size.y, p.z * size.z};
  into.Append(box);
}

bool Register() {
  if (ProceduralMeshes::Get("PoliceCarBody")) return true;
  MeshData body;
  AddBlock(body, {0, 0.62f, 0}, {1.86f, 0.62f, 4.7f});      // the hull
  AddBlock(body, {0, 1.18f, 0.25f}, {1.66f, 0.52f, 2.3f});  // the cabin
  Meshes::Register("PoliceCarBody", body.Bounds());
  ProceduralMeshes::Register("PoliceCarBody", std::move(body));
  return true;
}

const bool kDefined = Register();

}  // namespace
