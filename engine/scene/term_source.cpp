#include "engine/scene/term_source.h"

namespace engine {

TermSource::Table& TermSource::Installed() {
  static Table table;  // on first use, so an installer running before main finds it ready
  return table;
}

void TermSource::Install(Table table) { Installed() = table; }

std::optional<std::string> TermSource::Translate(std::string_view term) {
  const Table& t = Installed();
  return t.translate ? t.translate(term) : std::nullopt;
}

bool TermSource::Has(std::string_view term) {
  const Table& t = Installed();
  return t.has && t.has(term);
}

}  // namespace engine
