#pragma once
// Scatters items at random walkable points around itself, away from walls, with a weighted choice
// of the item and a chance of a second copy close by. Runs once, just before its first frame.
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/game_object.h"

struct SpawnableItem {
  MURK_RECORD(SpawnableItem)
  MURK_FIELD(engine::TemplateRef, Item);
  MURK_FIELD(int, SpawnChance) = 0;  // a weight; the weights of one list are meant to add up to 100
};

// The item for a draw r in [0, sum of the weights): walking the list, the first whose weight is
// above what is left of r. Null for an empty list or weights that add up to 0 or less.
const SpawnableItem* ChooseItemToSpawn(const std::vector<SpawnableItem>& items, int r);
// The editing aid: weights that do not add up to 100 become the whole numbers nearest to
// 100 / sum x weight, halves to the even neighbour. Weights adding up to 0 or less stay as they are.
void NormalizeSpawnChances(std::vector<SpawnableItem>& items);

class ItemSpawner : public engine::Component {
  MURK_COMPONENT(ItemSpawner, engine::Component)
 public:
  static constexpr int kMaxAttempts = 100000;

  MURK_FIELD(std::vector<SpawnableItem>, Items);
  MURK_FIELD(int, TotalItemsToSpawn) = 10;
  MURK_FIELD(float, SpawnRadius) = 20;
  MURK_FIELD(engine::LayerMask, WallLayer);
  MURK_FIELD(int, SameAreaSpawnChance) = 0;
  MURK_FIELD(float, SameAreaRadius) = 1;
  MURK_FIELD(std::vector<engine::Vec3>, spawnPoints);

  void Start() override;
  // Whether a spot has no wall within SameAreaRadius straight ahead, behind, left or right.
  bool ClearOfWalls(engine::Vec3 at) const;
  // The draw over the list's weights; null (logged once) when nothing can be drawn.
  const SpawnableItem* ChooseItemToSpawn();

 private:
  bool warnedNoWeights_ = false;
};
