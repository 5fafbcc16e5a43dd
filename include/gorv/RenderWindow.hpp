#pragma once

#include <gorv/Graphics/RenderTarget.hpp>

namespace gorv {

class Window;

// The render target of the application's window: its default framebuffer, at its current
// drawable size.
class RenderWindow final : public RenderTarget {
public:
    explicit RenderWindow(Window& window);

    // Makes the window's context current if it is not and binds framebuffer 0.
    void activate() override;
    glm::ivec2 getSize() const override;
    // Always 0, the default framebuffer.
    unsigned int getHandle() const override;

private:
    Window* m_targetWindow;
};

} // namespace gorv
