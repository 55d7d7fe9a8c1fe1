#include "engine/ui/draw/font_set.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/base/log.h"
#include "engine/ui/draw/text_scripts.h"

namespace engine {

namespace {

// One installed font that can serve a role: its folder, the regular and bold files (bold may be
// empty) and the face inside a collection.
struct FaceFile {
  const char* folder;
  const char* regular;
  const char* bold;
  int index;
};

// Per role, what is tried in order: the files of Debian's font packages, then whatever
// fontconfig finds for the pattern (a font it names must cover the pattern's language).
struct RoleFonts {
  const char* what;      // for the log
  const char* package;   // the Debian package that brings the first file
  std::vector<FaceFile> files;
  const char* pattern;   // fontconfig
  const char* language;  // the language the fontconfig match must cover
};

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kNotoCjk = "/usr/share/fonts/opentype/noto";
constexpr const char* kTlwg = "/usr/share/fonts/truetype/tlwg";
constexpr const char* kNotoCore = "/usr/share/fonts/truetype/noto";
constexpr const char* kDroid = "/usr/share/fonts/truetype/droid";

const RoleFonts& FontsOf(int role) {
  static const RoleFonts roles[FontSet::kRoleCount] = {
      {"Latin and Cyrillic", "fonts-dejavu-core", {{kDejaVu, "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", 0}}, "sans-serif", "ru"},
      {"serif", "fonts-dejavu-core", {{kDejaVu, "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", 0}}, "serif", "ru"},
      {"monospace", "fonts-dejavu-core", {{kDejaVu, "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", 0}}, "monospace", "ru"},
      // Noto CJK's collections hold Japanese first and Simplified Chinese third.
      {"Japanese", "fonts-noto-cjk",
       {{kNotoCjk, "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 0}, {kDroid, "DroidSansFallbackFull.ttf", "", 0}},
       "sans-serif:lang=ja", "ja"},
      {"Chinese", "fonts-noto-cjk",
       {{kNotoCjk, "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 2}, {kDroid, "DroidSansFallbackFull.ttf", "", 0}},
       "sans-serif:lang=zh-cn", "zh-cn"},
      {"Thai", "fonts-tlwg-garuda-ttf",
       {{kTlwg, "Garuda.ttf", "Garuda-Bold.ttf", 0}, {kTlwg, "Loma.ttf", "Loma-Bold.ttf", 0},
        {kNotoCore, "NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf", 0}},
       "sans-serif:lang=th", "th"},
  };
  return roles[role];
}

bool IsFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

// $MURKHAVEN_FONTS, when set, is searched first, by file name (packaged builds bring their own).
std::string Locate(const char* folder, const char* file) {
  if (!file || !*file) return {};
  if (const char* dir = std::getenv("MURKHAVEN_FONTS"); dir && *dir)
    if (auto p = std::filesystem::path(dir) / file; IsFile(p)) return p.string();
  auto p = std::filesystem::path(folder) / file;
  return IsFile(p) ? p.string() : std::string();
}

// The font fontconfig chooses for the pattern, when it covers the language; empty otherwise.
std::string Fontconfig(const RoleFonts& r, bool bold, int& index) {
  if (!FcInit()) return {};
  std::string pattern = std::string(r.pattern) + (bold ? ":weight=bold" : "");
  FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!want) return {};
  FcConfigSubstitute(nullptr, want, FcMatchPattern);
  FcDefaultSubstitute(want);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, want, &result);
  FcPatternDestroy(want);
  std::string path;
  if (found) {
    FcChar8* file = nullptr;
    FcLangSet* langs = nullptr;
    int at = 0;
    bool covers = FcPatternGetLangSet(found, FC_LANG, 0, &langs) == FcResultMatch &&
                  FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(r.language)) != FcLangDifferentLang;
    if (covers && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
      path = reinterpret_cast<const char*>(file);
      if (FcPatternGetInteger(found, FC_INDEX, 0, &at) == FcResultMatch) index = at;
    }
    FcPatternDestroy(found);
  }
  return path;
}

}  // namespace

FontSet::FontSet() {
  if (TTF_Init() != 0) {
    problem_ = Format("SDL_ttf did not start: {}", TTF_GetError());
    Log::Error("UI text: {}", problem_);
    return;
  }
  ok_ = Open(kSans * 2) != nullptr;
  if (!ok_) {
    problem_ = Format("no Latin font: {}/DejaVuSans.ttf is missing and fontconfig has none (install fonts-dejavu-core)", kDejaVu);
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
  f.tried = true;
  const RoleFonts& role = FontsOf(face / 2);
  bool bold = face % 2 == 1;
  int index = 0;
  for (const FaceFile& file : role.files) {
    f.path = Locate(file.folder, bold ? file.bold : file.regular);
    index = file.index;
    if (!f.path.empty()) break;
  }
  if (f.path.empty()) f.path = Fontconfig(role, bold, index);
  if (f.path.empty()) {
    // Bold faces are optional (the regular one is thickened instead).
    if (!bold)
      Log::Warning("UI text: no font for {} characters ({}/{} is missing and fontconfig has none covering '{}'; "
                   "install {}); they fall back to other fonts", role.what, role.files[0].folder,
                   role.files[0].regular, role.language, role.package);
    return nullptr;
  }
  f.size = 16;
  f.font = TTF_OpenFontIndex(f.path.c_str(), f.size, index);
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
