/*
 * Chooses a font face for each character and opens it on first use. A face number is role * 2,
 * plus 1 for bold. FaceFor walks a chain of roles through Pick and Provides, and Use then sets the
 * chosen face to the wanted size and style. They all reach fonts through Open, which keeps the
 * outcome for each face in faces_. One open font serves all sizes and styles of its face, so call
 * Use again whenever different settings are needed.
 */
#include "engine/ui/draw/font_set.h"

#include <SDL_ttf.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/ui/draw/text_scripts.h"

namespace engine {

namespace {

struct FaceFile {
  const char* folder;
  const char* file;
  int index;  // face inside a collection
};

// [role][bold]. Debian's font packages: fonts-dejavu-core, fonts-noto-cjk, fonts-tlwg-garuda-ttf.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kNoto = "/usr/share/fonts/opentype/noto";
// Rows must stay in role order, as Open finds the row by face / 2 and the bold column by face % 2.
constexpr FaceFile kFiles[FontSet::kRoleCount][2] = {
    {{kDejaVu, "DejaVuSans.ttf", 0}, {kDejaVu, "DejaVuSans-Bold.ttf", 0}},
    {{kDejaVu, "DejaVuSerif.ttf", 0}, {kDejaVu, "DejaVuSerif-Bold.ttf", 0}},
    {{kDejaVu, "DejaVuSansMono.ttf", 0}, {kDejaVu, "DejaVuSansMono-Bold.ttf", 0}},
    {{kNoto, "NotoSansCJK-Regular.ttc", 0}, {kNoto, "NotoSansCJK-Bold.ttc", 0}},
    {{kNoto, "NotoSansCJK-Regular.ttc", 2}, {kNoto, "NotoSansCJK-Bold.ttc", 2}},
    {{"/usr/share/fonts/truetype/tlwg", "Garuda.ttf", 0}, {"/usr/share/fonts/truetype/tlwg", "Garuda-Bold.ttf", 0}},
};

// $MURKHAVEN_FONTS, when set, is searched first, by file name (packaged builds bring their own).
std::string Locate(const FaceFile& f) {
  namespace fs = std::filesystem;
  // With an error code passed in, is_regular_file returns false on a path it can't examine instead
  // of throwing.
  std::error_code ec;
  if (const char* dir = std::getenv("MURKHAVEN_FONTS"); dir && *dir) {
    fs::path p = fs::path(dir) / f.file;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  fs::path p = fs::path(f.folder) / f.file;
  return fs::is_regular_file(p, ec) ? p.string() : std::string();
}

}  // namespace

FontSet::FontSet() {
  if (TTF_Init() != 0) {
    problem_ = Format("SDL_ttf did not start: {}", TTF_GetError());
    Log::Error("UI text: {}", problem_);
    return;
  }
  // Just the regular sans face is required and opened here; the others wait until something asks
  // for them.
  ok_ = Open(kSans * 2) != nullptr;
  if (!ok_) {
    problem_ = Format("no Latin font: {}/{} is missing (install fonts-dejavu-core)", kDejaVu, kFiles[kSans][0].file);
    Log::Error("UI text: {}; texts are not drawn", problem_);
  }
}

FontSet::~FontSet() {
  // Fonts must be closed while SDL_ttf is still running, so TTF_Quit comes last, and only if the
  // library was started.
  bool started = TTF_WasInit() > 0;
  for (Face& f : faces_)
    if (f.font) TTF_CloseFont(f.font);
  if (started) TTF_Quit();
}

FontSet::Face* FontSet::Open(int face) {
  if (face < 0 || face >= kFaceCount) return nullptr;
  Face& f = faces_[static_cast<size_t>(face)];
  if (f.tried) return f.font ? &f : nullptr;
  // Set before the attempt so that a missing file is searched for and logged once, not for each
  // character.
  f.tried = true;
  const FaceFile& file = kFiles[face / 2][face % 2];
  f.path = Locate(file);
  if (f.path.empty()) {
    // Bold faces are optional (the regular one is thickened instead).
    if (face % 2 == 0) Log::Warning("UI text: font {}/{} is missing; its characters fall back to other fonts", file.folder, file.file);
    return nullptr;
  }
  f.size = 16;
  f.font = TTF_OpenFontIndex(f.path.c_str(), f.size, file.index);
  if (!f.font) {
    Log::Warning("UI text: can't open {}: {}", f.path, TTF_GetError());
    f.path.clear();
    return nullptr;
  }
  TTF_SetFontHinting(f.font, TTF_HINTING_LIGHT);
  return &f;
}

FontSet::Role FontSet::LatinRole(std::string_view name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Order matters: "Sans Mono" gives mono, and "sans-serif" gives sans because the serif test also
  // demands that "sans" be absent.
  if (n.find("mono") != std::string::npos) return kMono;
  if (n.find("serif") != std::string::npos && n.find("sans") == std::string::npos) return kSerif;
  return kSans;
}

// Falls back to the regular face when the bold one can't be opened; -1 means neither can.
int FontSet::Pick(Role role, bool bold) {
  int face = role * 2;
  if (bold && Open(face + 1)) return face + 1;
  return Open(face) ? face : -1;
}

bool FontSet::Provides(int face, char32_t c) {
  Face* f = Open(face);
  return f && TTF_GlyphIsProvided32(f->font, c) != 0;
}

int FontSet::FaceFor(char32_t c, int previousFace, std::string_view fontName, bool bold) {
  TextScript script = ScriptOf(c);
  // Spaces, digits and punctuation stay in the face of the text around them.
  if ((script == TextScript::Common || script == TextScript::Mark) && previousFace >= 0 && Provides(previousFace, c))
    return previousFace;
  Role latin = LatinRole(fontName);
  // Kana takes the Japanese face whatever chineseHan_ says; for other scripts the flag decides.
  Role cjk = script == TextScript::Kana || !chineseHan_ ? kCjkJapanese : kCjkChinese;
  Role chain[3] = {latin, cjk, kThai};
  if (script == TextScript::Thai) {
    chain[0] = kThai;
    chain[1] = latin;
    chain[2] = cjk;
  } else if (IsEastAsian(c)) {
    chain[0] = cjk;
    chain[1] = latin;
  }
  int fallback = -1;
  for (Role r : chain) {
    int face = Pick(r, bold);
    if (face < 0) continue;
    if (Provides(face, c)) return face;
    if (fallback < 0) fallback = face;
  }
  return fallback;  // draws the missing-glyph box, which at least shows something is there
}

TTF_Font* FontSet::Use(int face, int pixelSize, bool bold, bool italic) {
  Face* f = Open(face);
  if (!f) return nullptr;
  if (pixelSize < 1) pixelSize = 1;
  if (f->size != pixelSize) {
    if (TTF_SetFontSize(f->font, pixelSize) != 0) return nullptr;
    f->size = pixelSize;
  }
  // Only regular faces, the even numbers, get synthetic bold; a real bold face would be thickened
  // twice.
  int style = (bold && face % 2 == 0 ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
  if (f->style != style) {
    TTF_SetFontStyle(f->font, style);
    f->style = style;
  }
  return f->font;
}

const std::string& FontSet::FilePath(int face) {
  // Static, so the reference returned for an unavailable face stays valid after the call.
  static const std::string none;
  Face* f = Open(face);
  return f ? f->path : none;
}

}  // namespace engine
