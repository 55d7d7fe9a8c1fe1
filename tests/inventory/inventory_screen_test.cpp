// The bag's screen: dragging one slot onto another, the details panel, and the one interface kept
// across scenes.
#include <gtest/gtest.h>

#include "engine/packages/localization_terms.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "inventory/inventory_helpers.h"
#include "inventory/mouse_drag.h"
#include "inventory/ui_details.h"
#include "tests/inventory/bag_fixture.h"

namespace murk::testing {
namespace {

// The drag tests call the handlers directly with hand-made pointer events, so no input loop runs.
// The bag remembers the source slot from OnBeginDrag to OnEndDrag, and the object under the
// pointer at the end decides whether a swap happens.
class BagScreenTest : public BagFixture {
 protected:
  // Fills in only the raycast target; a null target stands for a pointer that is over nothing.
  static engine::PointerEventData Over(engine::GameObject* go) {
    engine::PointerEventData e;
    e.pointerCurrentRaycast.gameObject = go;
    return e;
  }
  // Drag images are told by their name alone: rfind with position 0 can match only at the start,
  // so it works as a prefix test.
  static int DragImages() {
    int n = 0;
    for (const auto& go : engine::SceneManager::GetActiveScene()->Objects())
      if (go->name.rfind("Drag Image: ", 0) == 0) ++n;
    return n;
  }
  InventoryPlus::MouseDrag* Drag(const char* slot) { return Widget(slot)->mouseDrag.Get(); }
};

TEST_F(BagScreenTest, DraggingOneSlotOntoAnotherSwapsThem) {
  Load({"", ""}, 0);
  Bag().AddInventory(Def("apple"), 2, 1, false);
  auto e = Over(nullptr);
  Drag("G0")->OnBeginDrag(e);
  EXPECT_EQ(Bag().swapUISlot.Get(), Widget("G0"));
  EXPECT_EQ(DragImages(), 1);
  // The target is two levels below the slot's root, so OnEndDrag has to find the slot it belongs
  // to.
  auto drop = Over(At("G1/Filled/Icon"));  // a part of the other slot
  Drag("G0")->OnEndDrag(drop);
  EXPECT_EQ(Names(), (std::vector<std::string>{"", "apple"}));
  // The image is counted again only after a frame, since its removal may wait for the frame to
  // end.
  engine::World::Get().Frame(0.02f);
  EXPECT_EQ(DragImages(), 0);
}

TEST_F(BagScreenTest, DragFromAnEmptySlotShowsNoImageButStillSwaps) {
  Load({"", ""}, 0);
  // The stone goes straight into slot 1 because AddInventory would fill slot 0, which must be
  // empty for this drag.
  Bag().SetItemSlot(1, std::make_shared<InventoryPlus::ItemSlot>(Def("stone"), 1, 1.f));
  auto e = Over(nullptr);
  Drag("G0")->OnBeginDrag(e);
  EXPECT_EQ(DragImages(), 0);
  auto drop = Over(At("G1"));
  Drag("G0")->OnEndDrag(drop);
  EXPECT_EQ(Names(), (std::vector<std::string>{"stone", ""}));
}

TEST_F(BagScreenTest, DroppingOutsideAnySlotCallsTheSwapOff) {
  Load({"", ""}, 0);
  Bag().AddInventory(Def("apple"), 2, 1, false);
  auto e = Over(nullptr);
  Drag("G0")->OnBeginDrag(e);
  auto drop = Over(nullptr);
  Drag("G0")->OnEndDrag(drop);
  EXPECT_EQ(Bag().swapUISlot.Get(), nullptr);
  EXPECT_EQ(Names(), (std::vector<std::string>{"apple", ""}));
}

class DetailsTest : public BagFixture {
 protected:
  void SetUp() override {
    BagFixture::SetUp();
    Write("items/water.json", R"({"itemName": "Water", "itemID": "com.almond.id", "itemAttribute": "wet",
      "itemDescription": "plain", "useLocalizedTexts": true, "isStackable": true, "stackSize": 5})");
    // Asks for localized texts although no term matches its id, which makes it the fallback case.
    Write("items/odd.json", R"({"itemName": "Odd", "itemID": "test.odd", "itemAttribute": "odd",
      "itemDescription": "its own words", "useLocalizedTexts": true})");
    Write("terms/English.json", R"({"TitleAlmond": "Almond Water", "AttributeAlmond": "Heals",
      "AlmondItemDescription": "A sweet bottle."})");
    // Reset follows the write so that the next lookup starts from this terms file; TearDown resets
    // again so the terms do not reach later tests.
    engine::LocalizationTerms::Reset();
  }
  void TearDown() override {
    BagFixture::TearDown();
    engine::LocalizationTerms::Reset();
  }
  // Needs Load first, because the panel keeps the address of the current bag.
  InventoryPlus::UIDetails* Panel() {
    auto* d = engine::GameObject::Create("Details")->AddComponent<InventoryPlus::UIDetails>();
    for (const char* n : {"Title", "Attribute", "Description", "Num"})
      texts[n] = engine::GameObject::Create(n)->AddComponent<engine::Text>();
    d->itemTitle = texts["Title"];
    d->itemAttribute = texts["Attribute"];
    d->itemDescription = texts["Description"];
    d->itemNum = texts["Num"];
    d->inventory = &Bag();
    return d;
  }
  std::map<std::string, engine::Text*> texts;
};

TEST_F(DetailsTest, LocalizedItemsTakeTheirTermsOthersKeepTheDescriptionShown) {
  Load({"", ""}, 0);
  auto* d = Panel();
  Bag().AddInventory(Def("water"), 3, 1, false);
  Bag().AddInventory(Def("odd"), 1, 1, false);
  d->UpdateDetails(Widget("G0"), false);
  EXPECT_EQ(texts["Title"]->text, "Almond Water");
  EXPECT_EQ(texts["Attribute"]->text, "Heals");
  EXPECT_EQ(texts["Description"]->text, "A sweet bottle.");
  EXPECT_EQ(texts["Num"]->text, "3");
  // This second call relies on the first: the title falls back to itemName, while the description
  // field is left untouched and still shows the water's text.
  d->UpdateDetails(Widget("G1"), false);
  EXPECT_EQ(texts["Title"]->text, "Odd");
  EXPECT_EQ(texts["Description"]->text, "A sweet bottle.");  // an id without terms
}

TEST_F(DetailsTest, AWidgetOfAnotherStorageShowsAnEmptyPanel) {
  Load({""}, 0);
  auto* d = Panel();
  Bag().AddInventory(Def("water"), 1, 1, false);
  // Fills the panel first, so that the empty texts below prove clearing and not a panel that was
  // never written.
  d->UpdateDetails(Widget("G0"), false);
  auto* chestSlot = engine::GameObject::Create("ChestSlot")->AddComponent<InventoryPlus::UISlot>();
  d->UpdateDetails(chestSlot, false);
  for (const char* n : {"Title", "Attribute", "Description", "Num"}) EXPECT_EQ(texts[n]->text, "") << n;
}

TEST_F(BagScreenTest, TheFirstInterfaceStaysAndTheNewcomerGoes) {
  Load({""}, 0);
  engine::GameObject* first = engine::GameObject::Create("FirstUI");
  first->AddComponent<InventoryPlus::DontDestroy>();
  engine::GameObject* second = engine::GameObject::Create("SecondUI");
  // A Ref turns false once its object is destroyed, where the raw pointer would dangle.
  engine::Ref<engine::GameObject> secondRef(second);
  second->AddComponent<InventoryPlus::DontDestroy>();
  engine::World::Get().Frame(0.02f);
  EXPECT_NE(engine::GameObject::Find("FirstUI"), nullptr);
  EXPECT_FALSE(secondRef);
}

}  // namespace
}  // namespace murk::testing
