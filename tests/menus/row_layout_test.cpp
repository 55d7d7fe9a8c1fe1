// Settings-style rows (a label beside its control) in every UI template: the label's box must end
// where its control begins. A label box reaching under the control made longer translations run
// beneath the control's buttons ("Tamanho da janela" under "<").
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/source_content.h"

namespace {

using nlohmann::json;

const json* RectOf(const json& node) {
  if (!node.contains("components")) return nullptr;
  for (const json& c : node["components"])
    if (c.value("type", "") == "UIRect" && c.contains("anchorMin") && c.contains("anchorMax")) return &c;
  return nullptr;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Anchor boxes overlap when they share area (touching edges do not count).
bool Overlap(const json& a, const json& b) {
  for (int axis = 0; axis < 2; ++axis) {
    double aMin = a["anchorMin"][axis], aMax = a["anchorMax"][axis];
    double bMin = b["anchorMin"][axis], bMax = b["anchorMax"][axis];
    if (aMax <= bMin + 1e-6 || bMax <= aMin + 1e-6) return false;
  }
  return true;
}

void CollectRowOverlaps(const json& node, const std::string& file, int& rows, std::vector<std::string>& bad) {
  if (node.is_array()) {
    for (const json& v : node) CollectRowOverlaps(v, file, rows, bad);
    return;
  }
  if (!node.is_object()) return;
  std::string name = node.value("name", "");
  if (EndsWith(name, "Row") && node.contains("children")) {
    ++rows;
    const json& kids = node["children"];
    for (const json& label : kids) {
      const json* labelRect = RectOf(label);
      if (!labelRect || !EndsWith(label.value("name", ""), "Label")) continue;
      for (const json& other : kids) {
        const json* otherRect = RectOf(other);
        if (&other == &label || !otherRect) continue;
        if (Overlap(*labelRect, *otherRect))
          bad.push_back(file + ": " + name + "/" + label.value("name", "") + " reaches under " +
                        other.value("name", ""));
      }
    }
  }
  for (const auto& [key, value] : node.items())
    if (value.is_structured()) CollectRowOverlaps(value, file, rows, bad);
}

TEST(RowLayoutTest, NoLabelReachesUnderTheControlBesideIt) {
  int rows = 0;
  std::vector<std::string> bad;
  for (const auto& entry : std::filesystem::directory_iterator(murk::testing::SourceContent() + "/templates/ui")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    CollectRowOverlaps(json::parse(in), entry.path().filename().string(), rows, bad);
  }
  EXPECT_GT(rows, 10) << "the settings rows were not found: the check would pass on nothing";
  for (const std::string& line : bad) ADD_FAILURE() << line;
}

}  // namespace
