#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <gorv/Graphics/Rect.hpp>

namespace gorv {

// Where one object lies in the world: its local origin is placed at the position, and the
// object is scaled and rotated about that origin. The matrix from local to world coordinates
// is computed on demand and cached until one of the four values changes. Not safe to use from
// two threads at once, since reading the matrix may write the cache.
class Transform {
public:
    // Origin (0, 0), position (0, 0), scale (1, 1), rotation 0: the identity.
    Transform() = default;

    // The local point that is placed at the position and about which the object is scaled
    // and rotated.
    const glm::vec2& getOrigin() const { return m_origin; }
    void setOrigin(const glm::vec2& origin);

    // The world position of the origin.
    const glm::vec2& getPosition() const { return m_position; }
    void setPosition(const glm::vec2& position);

    // Factors along the local x and y axes.
    const glm::vec2& getScale() const { return m_scale; }
    void setScale(const glm::vec2& scale);

    // In degrees; a positive angle turns +x toward +y, clockwise on the screen under an
    // unrotated view.
    float getRotation() const { return m_rotation; }
    void setRotation(float degrees);

    // Local to world coordinates, applied to the row vector (x, y, 1).
    glm::mat3 getTransform() const;

private:
    mutable glm::mat3 m_transform{1.0f};
    mutable bool m_isDirty = true;
    glm::vec2 m_origin{0.0f, 0.0f};
    glm::vec2 m_position{0.0f, 0.0f};
    glm::vec2 m_scale{1.0f, 1.0f};
    float m_rotation = 0.0f;
};

// Applies m to the point (x, y): (m0·x + m1·y + m2, m3·x + m4·y + m5), m0..m8 in glm's storage
// order. The third row of m is never read.
glm::vec2 transform(const glm::mat3& m, glm::vec2 point);

// The smallest axis-aligned rectangle that holds the four transformed corners of r.
Rect<float> transform(const glm::mat3& m, const Rect<float>& r);

} // namespace gorv
