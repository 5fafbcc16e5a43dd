#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <gorv/Graphics/Rect.hpp>

namespace gorv {

// The two-dimensional camera of a render target: which area of the world is shown (centre,
// size, rotation) and into which part of the target (the viewport, as fractions 0..1 of the
// target's width and height from its top-left corner). Its matrix maps world coordinates to
// OpenGL's normalised device coordinates, with world y growing downward on the screen.
class View {
public:
    // Centre (0, 0), size (1000, 1000).
    View();
    // Shows the rectangle r unrotated.
    explicit View(const Rect<float>& r);
    View(const glm::vec2& center, const glm::vec2& size);

    const glm::vec2& getCenter() const { return m_center; }
    void setCenter(const glm::vec2& center) { m_center = center; }

    // Width and height of the area shown, in world units.
    const glm::vec2& getSize() const { return m_size; }
    void setSize(const glm::vec2& size) { m_size = size; }

    // In radians; a positive angle turns the displayed world counter-clockwise on the screen.
    float getRotation() const { return m_rotation; }
    void setRotation(float radians) { m_rotation = radians; }

    const Rect<float>& getViewport() const { return m_viewport; }
    // Stops the program when one of the four values lies below 0 or above 1. The order of
    // the corners is not checked.
    void setViewport(const Rect<float>& viewport);

    // The area shown, as if the view were not rotated.
    Rect<float> getBounds() const;

    // Shows the rectangle r; rotation and viewport stay as they are.
    void reset(const Rect<float>& r);

    void rotate(float radians);
    void move(const glm::vec2& offset);

    // Multiplies the size by the factor: above 1 shows more of the world.
    void zoom(float factor);
    // Zooms so that the world point stays at the same place in the viewport.
    void zoom(float factor, glm::vec2 point);

    // World to normalised device coordinates, applied to the row vector (x, y, 1).
    glm::mat3 getTransform() const;
    // Normalised device to world coordinates; a view of zero width or height has none, and
    // the result then holds infinities or NaNs.
    glm::mat3 getInverseTransform() const;

private:
    glm::vec2 m_center;
    glm::vec2 m_size;
    float m_rotation;
    Rect<float> m_viewport;
};

} // namespace gorv
