/*
 * Builds a program, keeps one two-triangle quad in a static buffer, wraps draws of it in blend and
 * depth state, and turns RGBA8 pictures into mipmapped textures. Init has to succeed before Begin,
 * which leaves the program and vertex array bound for the draws up to End.
 */
#include "engine/render/gl/gl_quad.h"

namespace engine {

GlQuadPass::~GlQuadPass() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlQuadPass::Init(const char* vs, const char* fs, const float (&corners)[12], std::string& error) {
  if (!program_.Build(vs, fs, error)) return false;
  // A repeated Init keeps the corners already uploaded. ready() turns true here, after the program
  // has built.
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
  }
  return true;
}

void GlQuadPass::Begin() {
  program_.Use();
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
}

void GlQuadPass::End() const {
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  // glClear obeys the depth mask, so a later depth clear needs it on. Depth testing stays on and
  // culling off.
  glDepthMask(GL_TRUE);
}

void UploadRgba(GLuint& texture, int width, int height, const uint8_t* rgba) {
  if (!texture) glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace engine
