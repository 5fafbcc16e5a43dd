#include <GL/glew.h>
#include <cmath>
#include <cstdint>
#include <limits>

#include <gorv/Graphics/RenderTarget.hpp>
#include <gorv/Graphics/Transform.hpp>

#include "Graphics/PixelReadback.hpp"

// The render target's views, viewport queries, pixel mappings and framebuffer capture.

namespace gorv {

namespace {

// The integer part of a value, as static_cast<int> gives it wherever that is defined. NaN,
// which a view's viewport lets pass, gives 0; values beyond int's range saturate.
int truncated(float value) {
    constexpr float Limit = 2147483648.0f; // 2^31
    if (std::isnan(value))
        return 0;
    if (value >= Limit)
        return std::numeric_limits<int>::max();
    if (value < -Limit)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// A view's viewport on a target in OpenGL's window coordinates: lower-left corner and size,
// each rounded on its own, so x + w may exceed the target's width by one.
struct Viewport {
    int x;
    int y;
    int w;
    int h;
    // The top edge counted from the target's top.
    int top;
};

Viewport viewportOf(const View& view, glm::ivec2 targetSize) {
    const float width = static_cast<float>(targetSize.x);
    const float height = static_cast<float>(targetSize.y);
    const Rect<float>& r = view.getViewport();
    Viewport viewport;
    viewport.x = truncated(r.min.x * width + 0.5f);
    viewport.y = truncated((1.0f - r.max.y) * height + 0.5f);
    viewport.w = truncated(width * (r.max.x - r.min.x) + 0.5f);
    viewport.h = truncated(height * (r.max.y - r.min.y) + 0.5f);
    viewport.top = targetSize.y - (viewport.y + viewport.h);
    return viewport;
}

// a - b without overflow, for pixels that come from the caller.
float difference(int a, int b) {
    return static_cast<float>(std::int64_t{a} - b);
}

} // namespace

void RenderTarget::setView(const View& view) {
    m_view = view;
    const Viewport viewport = viewportOf(m_view, getSize());
    glViewport(viewport.x, viewport.y, viewport.w, viewport.h);
}

Rect<int> RenderTarget::getCanonicalViewport(const View& view) const {
    const Viewport v = viewportOf(view, getSize());
    return {{v.x, v.y}, {v.x + v.w, v.y + v.h}};
}

Rect<int> RenderTarget::getViewport(const View& view) const {
    const Viewport v = viewportOf(view, getSize());
    return {{v.x, v.top}, {v.x + v.w, v.top + v.h}};
}

// A pixel names its top-left corner: (x, top) is the view's (-1, 1), (x + w, top + h) its (1, -1).
glm::vec2 RenderTarget::mapPixelToCoords(glm::ivec2 pixel, const View& view) const {
    const Viewport v = viewportOf(view, getSize());
    const glm::vec2 ndc(difference(pixel.x, v.x) * 2.0f / static_cast<float>(v.w) - 1.0f,
                        1.0f - difference(pixel.y, v.top) * 2.0f / static_cast<float>(v.h));
    return transform(view.getInverseTransform(), ndc);
}

glm::vec2 RenderTarget::mapPixelToCoords(glm::ivec2 pixel) const {
    return mapPixelToCoords(pixel, m_view);
}

glm::ivec2 RenderTarget::mapCoordsToPixel(glm::vec2 point, const View& view) const {
    const Viewport v = viewportOf(view, getSize());
    const glm::vec2 ndc = transform(view.getTransform(), point);
    return {
        truncated(static_cast<float>(v.w) * ((ndc.x + 1.0f) * 0.5f) + static_cast<float>(v.x)),
        truncated(static_cast<float>(v.h) * ((1.0f - ndc.y) * 0.5f) + static_cast<float>(v.top))};
}

glm::ivec2 RenderTarget::mapCoordsToPixel(glm::vec2 point) const {
    return mapCoordsToPixel(point, m_view);
}

Image RenderTarget::captureFramebuffer(unsigned int framebuffer) const {
    const glm::ivec2 size = getSize();
    std::vector<unsigned char> pixels = priv::rgbaBuffer(size);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    const bool switched = static_cast<GLuint>(bound) != framebuffer;
    if (switched)
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    priv::readRgbaPixels(size, pixels, priv::PixelStore::Alignment::Restored);
    if (switched)
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    return Image(glm::uvec2(size), pixels.data());
}

} // namespace gorv
