/*
 * Presents a window as a render target by forwarding size and activation to it; only the address
 * is kept, so the window must outlive this object.
 */
#include <gorv/RenderWindow.hpp>
#include <gorv/System/Window.hpp>

namespace gorv {

RenderWindow::RenderWindow(Window& window)
    : RenderTarget(window.getFramebufferSize()), m_targetWindow(&window) {}

void RenderWindow::activate() {
    m_targetWindow->activate();
}

glm::ivec2 RenderWindow::getSize() const {
    return m_targetWindow->getFramebufferSize();
}

unsigned int RenderWindow::getHandle() const {
    return 0;
}

} // namespace gorv
