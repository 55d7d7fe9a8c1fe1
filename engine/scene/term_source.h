#pragma once
// Scene files and event lists may name a text by its localization term. The table that translates
// terms is above the scene layer (engine/packages/localization_terms.h) and installs itself here
// when the program starts; without it no term is known.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TermSource {
 public:
  struct Table {
    std::optional<std::string> (*translate)(std::string_view term) = nullptr;
    bool (*has)(std::string_view term) = nullptr;
  };
  static void Install(Table table);

  // The term in the current language; nullopt when it is unknown.
  static std::optional<std::string> Translate(std::string_view term);
  // Whether the term is known at all: scene files are checked against this when they load.
  static bool Has(std::string_view term);

 private:
  static Table& Installed();
};

}  // namespace engine
