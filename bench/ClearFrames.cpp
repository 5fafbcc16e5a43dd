// A gorv application that shows Velmora's window cleared to light blue and nothing else, stopped
// after a given number of presented frames, with the figures of FrameProbe: the gorv side of the
// start-up comparison with SFML (SfmlClearFrames.cpp). Usage: gorv_clear_frames FRAMES

#include <gorv/Application.hpp>
#include <gorv/Graphics/Color.hpp>
#include <gorv/Graphics/RenderTarget.hpp>

#include "CountedApplication.hpp"

namespace {

class ClearApplication : public gorv::Application {
protected:
    void onInit() override {
        gorv::WindowConfig config;
        config.title = "Velmora";
        config.size = {640, 480};
        config.verticalSync = true;
        config.resizable = true; // as Velmora's, and as SFML's default window style
        m_mainWindow.init(config);
    }

    void onRender(gorv::RenderTarget& target) override {
        target.clear(gorv::Colors::LightBlue);
        Application::onRender(target);
    }
};

} // namespace

int main(int argc, char** argv) {
    return runCounted<ClearApplication>(argc, argv);
}
