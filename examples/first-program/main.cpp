// A first program on gorv: a window with a coloured triangle and a textured quad, a short tone
// made in memory and played at the start, a Dear ImGui window, and Escape to quit.
#include <cmath>
#include <cstdint>
#include <imgui.h>
#include <memory>
#include <vector>

#include <gorv/Application.hpp>
#include <gorv/Audio/SoundBuffer.hpp>
#include <gorv/Graphics/Color.hpp>
#include <gorv/Graphics/Image.hpp>
#include <gorv/Graphics/RenderTarget.hpp>
#include <gorv/Graphics/Texture.hpp>
#include <gorv/Graphics/Vertex.hpp>
#include <gorv/System/Event.hpp>

namespace {

// Key codes are SDL's: this is SDLK_ESCAPE.
constexpr std::int32_t EscapeKey = 27;

// A quarter of a second of a 440 Hz tone, as the bytes of a 16-bit mono WAV file at 22050 Hz.
std::vector<std::uint8_t> toneWavFile() {
    constexpr std::uint32_t Rate = 22050;
    constexpr std::uint32_t Frames = Rate / 4;
    std::vector<std::uint8_t> wav;
    const auto put = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wav.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    // Byte by byte: on a range insert here GCC 12 at -O3 warns of an overflow that is not one.
    const auto tag = [&put](const char* text) {
        for (int i = 0; i < 4; ++i)
            put(static_cast<std::uint8_t>(text[i]), 1);
    };
    tag("RIFF");
    put(36 + 2 * Frames, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);       // size of this chunk
    put(1, 2);        // PCM
    put(1, 2);        // mono
    put(Rate, 4);     // frames per second
    put(2 * Rate, 4); // bytes per second
    put(2, 2);        // bytes per frame
    put(16, 2);       // bits per sample
    tag("data");
    put(2 * Frames, 4);
    for (std::uint32_t i = 0; i < Frames; ++i) {
        const double sample = 8000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / Rate);
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(sample))), 2);
    }
    return wav;
}

// The mixer reads the file's bytes during the construction only.
gorv::SoundBuffer tone() {
    const std::vector<std::uint8_t> file = toneWavFile();
    return gorv::SoundBuffer(file.data(), file.size());
}

// A 2 by 2 checkerboard: orange and white on top, white and orange below.
gorv::Image checkerboard() {
    const unsigned char pixels[] = {255, 140, 0,   255, 255, 255, 255, 255,
                                    255, 255, 255, 255, 255, 140, 0,   255};
    return gorv::Image(glm::uvec2(2, 2), pixels);
}

} // namespace

class FirstProgram : public gorv::Application {
public:
    // The audio system is open from the application's construction on, so a sound can be
    // loaded here, before the window exists.
    FirstProgram() : m_tone(tone()) {}

protected:
    void onInit() override {
        gorv::WindowConfig config;
        config.title = "First program";
        config.size = {640, 480};
        config.verticalSync = true;
        m_mainWindow.init(config);
        // Textures need the window's OpenGL context.
        m_texture = std::make_unique<gorv::Texture>(checkerboard());
        m_audioSystem.playSound(m_tone, 1, gorv::TimeSpan::Zero, -1);
    }

    void onEvent(gorv::Event& event) override {
        if (event.type == gorv::EventType::KeyPressed && event.key.keycode == EscapeKey)
            quit();
    }

    // The default view counts pixels from the top-left corner, y downward.
    void onRender(gorv::RenderTarget& target) override {
        target.clear(gorv::Colors::Midnightblue);

        const gorv::Vertex triangle[] = {
            {{180.0f, 180.0f}, gorv::Colors::Red},
            {{280.0f, 380.0f}, gorv::Colors::Lime},
            {{80.0f, 380.0f}, gorv::Colors::Blue},
        };
        target.draw(gorv::PrimitiveType::Triangles, triangle, 3, {});

        // White vertices show the texture's own colours; the default, black, would hide them.
        const gorv::Vertex quad[] = {
            {{360.0f, 180.0f}, gorv::Colors::White, {0.0f, 0.0f}},
            {{560.0f, 180.0f}, gorv::Colors::White, {1.0f, 0.0f}},
            {{560.0f, 380.0f}, gorv::Colors::White, {1.0f, 1.0f}},
            {{360.0f, 380.0f}, gorv::Colors::White, {0.0f, 1.0f}},
        };
        gorv::RenderStates states;
        states.texture = m_texture.get();
        target.draw(gorv::PrimitiveType::TriangleFan, quad, 4, states);

        // Runs the Dear ImGui frame (onImGuiRender) and presents.
        Application::onRender(target);
    }

    void onImGuiRender() override {
        ImGui::Begin("Help");
        ImGui::Text("Escape quits.");
        ImGui::End();
    }

private:
    gorv::SoundBuffer m_tone;
    std::unique_ptr<gorv::Texture> m_texture;
};

int main() {
    FirstProgram program;
    program.run();
    return 0;
}
