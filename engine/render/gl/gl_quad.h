#pragma once
// What the world's flat pictures share (texts and sprites): a program drawing a two-triangle quad
// of 2D corners, blended over the world, and their RGBA8 pictures, uploaded with mipmaps, clamped
// at their edges and kept while some frame still shows them.
#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/gpu/gl_program.h"

namespace engine {

// Into texture (made when 0), rows from the top.
void UploadRgba(GLuint& texture, int width, int height, const uint8_t* rgba);

class GlQuadPass {
 public:
  GlQuadPass() = default;
  ~GlQuadPass();
  GlQuadPass(const GlQuadPass&) = delete;
  GlQuadPass& operator=(const GlQuadPass&) = delete;

  // The program, and six corners (x, y) of two triangles at its attribute 0.
  bool Init(const char* vertexSource, const char* fragmentSource, const float (&corners)[12], std::string& error);
  bool ready() const { return vao_ != 0; }
  GlProgram& program() { return program_; }
  // Draws between Begin and End blend over the bound target, hidden by nearer surfaces but
  // writing no depth, seen from both sides; End gives the world's passes their state back.
  void Begin();
  void DrawQuad() const { glDrawArrays(GL_TRIANGLES, 0, 6); }
  void End() const;

 private:
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
};

// Pictures by key (Entry: a GLuint texture, an int64_t seen frame and whatever the pass keeps).
template <typename Key, typename Entry, typename Less = std::less<>>
class FramePictures {
 public:
  FramePictures() = default;
  ~FramePictures() {
    for (auto& kv : entries_) Free(kv.second);
  }
  FramePictures(const FramePictures&) = delete;
  FramePictures& operator=(const FramePictures&) = delete;

  // Once a frame: keeps the pictures of the keys shown hands to its keep(key), frees all the others.
  template <typename Shown>
  void Sync(Shown shown) {
    ++frame_;
    shown([this](const auto& key) {
      if (auto it = entries_.find(key); it != entries_.end()) it->second.seen = frame_;
    });
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (it->second.seen == frame_) { ++it; continue; }
      Free(it->second);
      it = entries_.erase(it);
    }
  }
  // The key's entry, shown this frame; fresh says whether it was just made (empty).
  template <typename K>
  Entry& Use(const K& key, bool& fresh) {
    auto [it, made] = entries_.try_emplace(key);
    fresh = made;
    it->second.seen = frame_;
    return it->second;
  }

 private:
  static void Free(Entry& e) {
    if (e.texture) glDeleteTextures(1, &e.texture);
    e.texture = 0;
  }
  std::map<Key, Entry, Less> entries_;
  int64_t frame_ = 0;
};

}  // namespace engine
