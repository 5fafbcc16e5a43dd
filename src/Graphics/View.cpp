#include <cmath>
#include <glm/matrix.hpp>

#include <gorv/Graphics/View.hpp>
#include <gorv/System/Assert.hpp>

namespace gorv {

namespace {

const Rect<float> WholeTarget{{0.0f, 0.0f}, {1.0f, 1.0f}};

// A value passes when it is neither below 0 nor above 1: 0 and 1 pass, and so does NaN, which
// compares false both ways.
bool isClamped(float value) {
    return !(value < 0.0f) && !(value > 1.0f);
}

glm::vec2 sizeOf(const Rect<float>& r) {
    return r.max - r.min;
}

glm::vec2 centerOf(const Rect<float>& r) {
    return r.min + sizeOf(r) * 0.5f;
}

} // namespace

View::View() : View(glm::vec2(0.0f, 0.0f), glm::vec2(1000.0f, 1000.0f)) {}

View::View(const Rect<float>& r) : View(centerOf(r), sizeOf(r)) {}

View::View(const glm::vec2& center, const glm::vec2& size)
    : m_center(center), m_size(size), m_rotation(0.0f), m_viewport(WholeTarget) {}

Rect<float> View::getBounds() const {
    const glm::vec2 halfSize = m_size * 0.5f;
    return {m_center - halfSize, m_center + halfSize};
}

void View::reset(const Rect<float>& r) {
    m_center = centerOf(r);
    m_size = sizeOf(r);
}

void View::rotate(float radians) {
    m_rotation += radians;
}

void View::move(const glm::vec2& offset) {
    m_center += offset;
}

// The assertion messages carry fixed line numbers, so they read the same wherever this code
// moves.
void View::setViewport(const Rect<float>& viewport) {
    GORV_ASSERT(isClamped(viewport.min.x), "src/Graphics/View", 57);
    GORV_ASSERT(isClamped(viewport.min.y), "src/Graphics/View", 58);
    GORV_ASSERT(isClamped(viewport.max.x), "src/Graphics/View", 59);
    GORV_ASSERT(isClamped(viewport.max.y), "src/Graphics/View", 60);
    m_viewport = viewport;
}

void View::zoom(float factor) {
    m_size *= factor;
}

void View::zoom(float factor, glm::vec2 point) {
    m_size *= factor;
    m_center += (1.0f - factor) * (point - m_center);
}

glm::mat3 View::getTransform() const {
    const float a = 2.0f / m_size.x;
    const float b = 2.0f / m_size.y;
    const float c = std::cos(m_rotation);
    const float s = std::sin(m_rotation);
    const float cx = m_center.x;
    const float cy = m_center.y;
    // Each glm column holds one row of the map.
    return glm::mat3(glm::vec3(a * c, a * s, -a * (cx * c + cy * s)),
                     glm::vec3(b * s, -b * c, b * (cy * c - cx * s)), glm::vec3(0.0f, 0.0f, 1.0f));
}

glm::mat3 View::getInverseTransform() const {
    return glm::inverse(getTransform());
}

} // namespace gorv
