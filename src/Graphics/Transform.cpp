/*
 * Builds a 2D affine map from origin, scale, rotation and position, and applies such maps to
 * points and rectangles. The setters store a value and mark the cached matrix stale; getTransform
 * rebuilds it on the next read. The free functions read the same row-per-column layout, so glm's
 * own matrix-vector product would give a different result.
 */
#include <cmath>
#include <glm/common.hpp>

#include <gorv/Graphics/Transform.hpp>

namespace gorv {

namespace {

// The float nearest to pi / 180.
constexpr float RadiansPerDegree = 0.01745329238474369f;

} // namespace

void Transform::setOrigin(const glm::vec2& origin) {
    m_origin = origin;
    m_isDirty = true;
}

void Transform::setPosition(const glm::vec2& position) {
    m_position = position;
    m_isDirty = true;
}

void Transform::setScale(const glm::vec2& scale) {
    m_scale = scale;
    m_isDirty = true;
}

void Transform::setRotation(float degrees) {
    m_rotation = degrees;
    m_isDirty = true;
}

// Scales and rotates about the origin, which lands on the position: with origin (1, 0), scale 2,
// 90 degrees and position (10, 5), the point (1, 0) gives x = 10 and y = 2 + 3 = 5.
glm::mat3 Transform::getTransform() const {
    if (m_isDirty) {
        const float angle = m_rotation * RadiansPerDegree;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const float sxc = m_scale.x * c;
        const float sys = m_scale.y * s;
        const float sxs = m_scale.x * s;
        const float syc = m_scale.y * c;
        const glm::vec2& o = m_origin;
        const glm::vec2& p = m_position;
        // Each glm column holds one row of the map.
        m_transform = glm::mat3(glm::vec3(sxc, -sys, p.x - sxc * o.x + sys * o.y),
                                glm::vec3(sxs, syc, p.y - sxs * o.x - syc * o.y),
                                glm::vec3(0.0f, 0.0f, 1.0f));
        m_isDirty = false;
    }
    return m_transform;
}

glm::vec2 transform(const glm::mat3& m, glm::vec2 point) {
    return {m[0][0] * point.x + m[0][1] * point.y + m[0][2],
            m[1][0] * point.x + m[1][1] * point.y + m[1][2]};
}

Rect<float> transform(const glm::mat3& m, const Rect<float>& r) {
    const glm::vec2 corners[] = {transform(m, r.min), transform(m, {r.max.x, r.min.y}),
                                 transform(m, {r.min.x, r.max.y}), transform(m, r.max)};
    // Any corner can become extreme under rotation, and starting from a mapped one keeps (0, 0)
    // out of the box unless it belongs there.
    Rect<float> bounds{corners[0], corners[0]};
    for (const glm::vec2& corner : corners) {
        bounds.min = glm::min(bounds.min, corner);
        bounds.max = glm::max(bounds.max, corner);
    }
    return bounds;
}

} // namespace gorv
