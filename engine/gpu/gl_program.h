#pragma once
// A linked GLSL program with its uniform locations looked up once. Needs a current GL context.
// Below both the renderer and the UI painter, which each build their own programs with it.
#include <epoxy/gl.h>

#include <map>
#include <string>

#include "engine/base/math.h"

namespace engine {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False with the compiler's or linker's log in error.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
  void Use() const { glUseProgram(id_); }
  GLuint id() const { return id_; }

  GLint Location(const char* name);  // -1 for a uniform the compiler removed
  void Set(const char* name, int v) { glUniform1i(Location(name), v); }
  void Set(const char* name, float v) { glUniform1f(Location(name), v); }
  void Set(const char* name, Vec2 v) { glUniform2f(Location(name), v.x, v.y); }
  void Set(const char* name, Vec3 v) { glUniform3f(Location(name), v.x, v.y, v.z); }
  void Set(const char* name, Vec4 v) { glUniform4f(Location(name), v.x, v.y, v.z, v.w); }
  void Set(const char* name, const Mat4& m) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, m.m); }
  // By a location kept from Location(), for the uniforms set on every draw.
  static void Set(GLint at, int v) { glUniform1i(at, v); }
  static void Set(GLint at, float v) { glUniform1f(at, v); }
  static void Set(GLint at, Vec2 v) { glUniform2f(at, v.x, v.y); }
  static void Set(GLint at, Vec3 v) { glUniform3f(at, v.x, v.y, v.z); }
  static void Set(GLint at, Vec4 v) { glUniform4f(at, v.x, v.y, v.z, v.w); }
  static void Set(GLint at, const Mat4& m) { glUniformMatrix4fv(at, 1, GL_FALSE, m.m); }

 private:
  GLuint id_ = 0;
  std::map<std::string, GLint, std::less<>> locations_;
};

}  // namespace engine
