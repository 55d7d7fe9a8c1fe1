#pragma once
// The font files texts are drawn with, chosen per character: Latin and Cyrillic from DejaVu (sans,
// serif or mono after the widget's font name), Japanese and Chinese from Noto Sans CJK, Thai from
// Garuda; when a face lacks a character the next that has it draws it. Files are opened on first
// use and sized per call. Needs SDL_ttf, not a window.
#include <array>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontSet {
 public:
  enum Role { kSans, kSerif, kMono, kCjkJapanese, kCjkChinese, kThai, kRoleCount };
  static constexpr int kFaceCount = kRoleCount * 2;  // face = role * 2 + (bold file ? 1 : 0)

  FontSet();
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // False when SDL_ttf could not start or no Latin face is installed; texts are then skipped.
  bool ok() const { return ok_; }
  const std::string& problem() const { return problem_; }

  // Han characters in their Simplified Chinese forms (when the game's language is Chinese).
  void SetChineseHan(bool on) { chineseHan_ = on; }
  bool chineseHan() const { return chineseHan_; }

  // The face for character c of a text in fontName; -1 when no face at all can be opened.
  int FaceFor(char32_t c, int previousFace, std::string_view fontName, bool bold);
  bool Provides(int face, char32_t c);
  // The face at pixelSize with bold and italic (made by slanting and thickening where the face
  // itself is not bold); null when its file is missing.
  TTF_Font* Use(int face, int pixelSize, bool bold, bool italic);
  // Where a face's file was found; empty when it was not.
  const std::string& FilePath(int face);
  static Role LatinRole(std::string_view fontName);

 private:
  struct Face {
    bool tried = false;
    std::string path;
    TTF_Font* font = nullptr;
    int size = 0, style = 0;
  };
  Face* Open(int face);
  int Pick(Role role, bool bold);

  std::array<Face, kFaceCount> faces_{};
  bool ok_ = false, chineseHan_ = false;
  std::string problem_;
};

}  // namespace engine
