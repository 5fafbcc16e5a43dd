#pragma once

#include <glm/mat3x3.hpp>

#include <gorv/Graphics/BlendMode.hpp>

namespace gorv {

class Shader;
class Texture;

// The state of one draw call, passed by value. The pointers are not owned and must stay valid
// for the call. The default draws untransformed, untextured, with the built-in shader and alpha
// blending.
struct RenderStates {
    // Applied to the vertex positions before the view, as to the row vector (x, y, 1).
    glm::mat3 transform{1.0f};
    // Null draws with the target's 1 by 1 opaque white texture.
    const Texture* texture = nullptr;
    // Null picks a built-in shader by the texture's format. The draw sets "u_texture" and
    // "u_transform" on the shader it uses and feeds "a_position", "a_color" and "a_texCoords"
    // (see RenderTarget for what a caller's shader declares).
    Shader* shader = nullptr;
    BlendMode blendMode;
};

} // namespace gorv
