/*
 * The constructor reads the current GL settings into members and the destructor writes them back,
 * so both need the same context current.
 */
#include "engine/ui/draw/gl_ui_state.h"

namespace engine {

GlUIStateScope::GlUIStateScope() {
  glGetIntegerv(GL_VIEWPORT, viewport_);
  glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao_);
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer_);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
  // Texture bindings belong to a unit, so the active unit is saved first and unit 0 is then
  // selected to read its binding.
  glActiveTexture(GL_TEXTURE0);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
  glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb_);
  glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb_);
  glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha_);
  glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha_);
  blend_ = glIsEnabled(GL_BLEND);
  depth_ = glIsEnabled(GL_DEPTH_TEST);
  cull_ = glIsEnabled(GL_CULL_FACE);
  scissor_ = glIsEnabled(GL_SCISSOR_TEST);
  srgb_ = glIsEnabled(GL_FRAMEBUFFER_SRGB);
}

GlUIStateScope::~GlUIStateScope() {
  auto set = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
  set(GL_BLEND, blend_);
  set(GL_DEPTH_TEST, depth_);
  set(GL_CULL_FACE, cull_);
  set(GL_SCISSOR_TEST, scissor_);
  set(GL_FRAMEBUFFER_SRGB, srgb_);
  glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb_), static_cast<GLenum>(blendDstRgb_),
                      static_cast<GLenum>(blendSrcAlpha_), static_cast<GLenum>(blendDstAlpha_));
  // This binding came from unit 0, so it goes back before the saved unit is selected. It relies on
  // unit 0 still being active when the scope ends.
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_));
  glActiveTexture(static_cast<GLenum>(activeTexture_));
  // Saved separately because binding a vertex array does not restore the array buffer.
  glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer_));
  glBindVertexArray(static_cast<GLuint>(vao_));
  glUseProgram(static_cast<GLuint>(program_));
  glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
}

}  // namespace engine
