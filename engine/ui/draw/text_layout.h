#pragma once
// Breaking a text into lines that fit a width. The text comes as clusters (a character with the
// marks on it, in one font face and style); the layout asks a measurer for widths, so the rules
// can be checked without fonts. Lines break after spaces, between East Asian characters (but never
// before closing punctuation or after opening punctuation), at newlines, and, for a word longer
// than the line (Thai is written without spaces), between clusters.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/draw/rich_text_spans.h"

namespace engine {

struct TextCluster {
  std::string utf8;
  int face = 0, style = 0;
  bool space = false, newline = false;
  bool breakBefore = false;  // a line may start here
};

struct TextSegment {
  int face = 0, style = 0;
  std::string utf8;
  float x = 0, width = 0;  // from the line's left edge
};

struct TextLine {
  std::vector<TextSegment> segments;
  float width = 0;  // without trailing spaces
};

// Width of utf8 drawn in one face and style.
using TextWidthFn = std::function<float(int face, int style, std::string_view utf8)>;
// The face for a character, given the face of the one before (-1 at the start).
using FaceChooser = std::function<int(char32_t c, int previousFace, const TextStyle& style)>;

// Spans to clusters: faces chosen per character, marks kept on their base, break points set.
std::vector<TextCluster> BuildClusters(const std::vector<StyledSpan>& spans, const FaceChooser& chooseFace);
// maxWidth <= 0 never wraps.
std::vector<TextLine> LayoutLines(const std::vector<TextCluster>& clusters, float maxWidth, const TextWidthFn& width);

}  // namespace engine
