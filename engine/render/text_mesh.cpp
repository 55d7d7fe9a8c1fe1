/*
 * Lists a text with the render system when it is enabled and takes it off when disabled.
 */
#include "engine/render/text_mesh.h"

#include "engine/render/render_system.h"
#include "engine/scene/reflection_codecs.h"

namespace engine {

MURK_REGISTER(TextMesh)

void TextMesh::OnEnable() { RenderSystem::Get().texts.Add(this); }
void TextMesh::OnDisable() { RenderSystem::Get().texts.Remove(this); }

}  // namespace engine
