/*
 * Breaks clusters into lines no wider than a limit where it can. LayoutLines cuts the input into
 * words at breakBefore and newline, and LineFiller gathers them in pending_ until Break or Done
 * turns them into measured segments. Widths come from the caller's function.
 */
#include "engine/ui/draw/text_layout.h"

namespace engine {

namespace {

class LineFiller {
 public:
  LineFiller(float maxWidth, const TextWidthFn& width) : max_(maxWidth), width_(width) {}

  // A word with the spaces after it; the spaces may hang past the line's end.
  void Word(const std::vector<TextCluster>& c, size_t from, size_t to) {
    // Trailing spaces do not count towards the fit, though Place adds them to used_ for the next
    // word.
    size_t core = to;
    while (core > from && c[core - 1].space) --core;
    if (!Fits(Measure(c, from, core)) && !Empty()) Break();
    // Reached with an empty line if the word did not fit before, so only a word wider than a whole
    // line is split.
    if (!Fits(Measure(c, from, core))) {
      // Too long for any line: break between clusters, at least one on each line.
      size_t start = from;
      // With clusters 10 wide and a limit of 25, "abcde" becomes "ab", "cd" and "e"; the last
      // piece stays on the open line.
      for (size_t i = from + 1; i <= to; ++i) {
        if (i < to && Fits(Measure(c, start, i + 1))) continue;
        Place(c, start, i);
        if (i < to) Break();
        start = i;
      }
      return;
    }
    Place(c, from, to);
  }
  void Break() {
    Finish();
    lines_.emplace_back();
  }
  std::vector<TextLine> Done() {
    Finish();
    return std::move(lines_);
  }

 private:
  bool Empty() const { return pending_.empty(); }
  // A limit of zero or less means no wrapping; the half unit absorbs small measuring differences.
  bool Fits(float w) const { return max_ <= 0 || used_ + w <= max_ + 0.5f; }
  // Measures each run of one face and style as a single string, since kerning can make it differ
  // from the sum of its characters.
  float Measure(const std::vector<TextCluster>& c, size_t from, size_t to) const {
    float total = 0;
    for (size_t i = from; i < to;) {
      size_t j = i;
      std::string run;
      while (j < to && c[j].face == c[i].face && c[j].style == c[i].style) run += c[j++].utf8;
      total += width_(c[i].face, c[i].style, run);
      i = j;
    }
    return total;
  }
  void Place(const std::vector<TextCluster>& c, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) pending_.push_back(&c[i]);
    used_ += Measure(c, from, to);
  }
  // Measures again over joined runs, so positions follow the text as it will be drawn rather than
  // the sum in used_.
  void Finish() {
    TextLine& line = lines_.back();
    size_t end = pending_.size();
    while (end > 0 && pending_[end - 1]->space) --end;  // trailing spaces take no room
    float x = 0;
    for (size_t i = 0; i < end;) {
      TextSegment s{pending_[i]->face, pending_[i]->style, {}, x, 0};
      size_t j = i;
      while (j < end && pending_[j]->face == s.face && pending_[j]->style == s.style) s.utf8 += pending_[j++]->utf8;
      s.width = width_(s.face, s.style, s.utf8);
      x += s.width;
      line.segments.push_back(std::move(s));
      i = j;
    }
    line.width = x;
    pending_.clear();
    used_ = 0;
  }

  float max_;
  // This reference and the pointers in pending_ belong to the caller's objects, which must outlive
  // the filler.
  const TextWidthFn& width_;
  // Starts with one line, so Finish has a line to fill and empty input still yields one empty
  // line.
  std::vector<TextLine> lines_{1};
  std::vector<const TextCluster*> pending_;
  float used_ = 0;
};

}  // namespace

std::vector<TextLine> LayoutLines(const std::vector<TextCluster>& clusters, float maxWidth, const TextWidthFn& width) {
  LineFiller filler(maxWidth, width);
  size_t i = 0;
  while (i < clusters.size()) {
    if (clusters[i].newline) {
      filler.Break();
      ++i;
      continue;
    }
    // Starts after i, so each word holds at least one cluster and the loop moves on.
    size_t j = i + 1;
    while (j < clusters.size() && !clusters[j].breakBefore && !clusters[j].newline) ++j;
    filler.Word(clusters, i, j);
    i = j;
  }
  return filler.Done();
}

}  // namespace engine
