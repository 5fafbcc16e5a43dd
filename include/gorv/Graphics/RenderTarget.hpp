#pragma once

#include <glm/vec2.hpp>

#include <gorv/Graphics/Color.hpp>
#include <gorv/Graphics/Image.hpp>
#include <gorv/Graphics/PrimitiveType.hpp>
#include <gorv/Graphics/Rect.hpp>
#include <gorv/Graphics/RenderStates.hpp>
#include <gorv/Graphics/Shader.hpp>
#include <gorv/Graphics/Texture.hpp>
#include <gorv/Graphics/Vertex.hpp>
#include <gorv/Graphics/View.hpp>

namespace gorv {

// The base of everything the framework draws into: an OpenGL framebuffer that a derived class
// names and activates. Holds the current view, the two built-in shaders and a 1 by 1 white
// texture; clears, draws vertices through a shader with a transform, a texture and a blend mode,
// maps between pixels and world coordinates, and reads framebuffers back. Every draw uploads its
// vertices into buffers of its own and leaves blending off and no program current. Needs the
// window's OpenGL context for its whole life.
//
// How a draw works, for callers and their own shaders:
// - Coordinates: the target starts with a view of its whole size in pixels, origin at the
//   top-left corner, y growing downward. The view and the OpenGL viewport do not follow a
//   resize: after one, call setView again with a view of the new size,
//       target.setView(View(Rect<float>{{0.0f, 0.0f}, glm::vec2(target.getSize())}));
// - Vertices (see Vertex): a vertex's colour defaults to opaque black, and the built-in shader
//   multiplies the texture by it, so a textured quad needs white vertices (Colors::White) to
//   show the texture's own colours. Without a texture the draw uses a white one.
// - A caller's shader (RenderStates::shader) gets the vertices through the attributes
//       attribute vec2 a_position;  attribute vec4 a_color;  attribute vec2 a_texCoords;
//   (each optional: an attribute the shader lacks is not fed) and the draw sets two uniforms:
//       uniform mat3 u_transform;  // the draw's transform, then the view, for row vectors
//       uniform sampler2D u_texture;
//   so its vertex shader places a vertex with
//       gl_Position = vec4((vec3(a_position, 1.0) * u_transform).xy, 0.0, 1.0);
// - Angles: Transform rotates in degrees, View in radians.
class RenderTarget {
public:
    virtual ~RenderTarget() = default;

    // Makes the target's framebuffer the bound one (for a window, its context current too).
    virtual void activate() = 0;
    // In pixels.
    virtual glm::ivec2 getSize() const = 0;
    // The OpenGL framebuffer name; 0 is the default framebuffer.
    virtual unsigned int getHandle() const = 0;

    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Activates the target when its framebuffer is not the bound one.
    void ensureActive();

    // The colour buffer alone.
    void clear(const Color& color);

    void draw(PrimitiveType type, const Vertex* vertices, unsigned int vertexCount,
              RenderStates states);
    // Indices must be below vertexCount.
    void draw(PrimitiveType type, const Vertex* vertices, unsigned int vertexCount,
              const unsigned short* indices, unsigned int indexCount, RenderStates states);

    // Makes a copy of the view the current one and sets the OpenGL viewport from it, in the
    // current context. Nothing else sets the viewport, not even a resize of the target.
    void setView(const View& view);

    // The view's viewport in pixels, origin at the bottom-left corner as OpenGL counts.
    Rect<int> getCanonicalViewport(const View& view) const;
    // The view's viewport in pixels, origin at the top-left corner.
    Rect<int> getViewport(const View& view) const;

    // The world point at the top-left corner of a pixel (top-left origin).
    glm::vec2 mapPixelToCoords(glm::ivec2 pixel, const View& view) const;
    glm::vec2 mapPixelToCoords(glm::ivec2 pixel) const;
    // The pixel that holds a world point, truncated toward zero.
    glm::ivec2 mapCoordsToPixel(glm::vec2 point, const View& view) const;
    glm::ivec2 mapCoordsToPixel(glm::vec2 point) const;

    // The framebuffer's pixels at this target's size, bottom row first. Binds it for the read
    // when it is not bound and rebinds the previous one.
    Image captureFramebuffer(unsigned int framebuffer) const;

protected:
    // A target of the size in pixels, viewed whole. Neither activates it nor sets the viewport.
    explicit RenderTarget(glm::ivec2 size);

    // The common path of both draws: the vertices are in the bound array buffer and, when
    // indices is not null, indexCount indices in the bound element buffer.
    void drawCore(PrimitiveType type, unsigned int vertexCount, const unsigned short* indices,
                  unsigned int indexCount, RenderStates states);

private:
    View m_view;
    Shader m_defaultShader;
    Shader m_alphaShader;
    Texture m_whiteTexture;
};

} // namespace gorv
