#include <cstdio>

#include <gorv/Application.hpp>
#include <gorv/Graphics/Color.hpp>
#include <gorv/Graphics/RenderTarget.hpp>
#include <gorv/System/ErrorCheck.hpp>

// The least application: opens its window, renders one frame and quits.
class OneFrame : public gorv::Application {
protected:
    void onInit() override {
        m_mainWindow.init(gorv::WindowConfig{"consumer", {64, 64}, false, false, false});
    }
    void onRender(gorv::RenderTarget& target) override {
        target.clear(gorv::Colors::LightBlue);
        Application::onRender(target);
        quit();
    }
};

int main() {
    OneFrame application;
    application.run();
    // Reports whatever SDL left pending; compiles and links only from the installed headers.
    gorv::priv::checkSdlError(__FILE__, __LINE__, "application.run()");
    if (application.getFrameCount() != 1)
        return 1;
    std::puts("consumer ok");
    return 0;
}
