#pragma once
// What the world's flat pictures share (texts and sprites): a two-triangle quad of 2D corners and
// an RGBA8 picture uploaded with mipmaps, clamped at its edges.
#include <epoxy/gl.h>

#include <cstdint>

namespace engine {

// Six corners (x, y) of two triangles into a new vertex array at attribute 0.
void MakeQuad(GLuint& vao, GLuint& vbo, const float (&corners)[12]);
// Into texture (made when 0), rows from the top.
void UploadRgba(GLuint& texture, int width, int height, const uint8_t* rgba);

}  // namespace engine
