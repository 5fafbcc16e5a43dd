// The least program that shows what Velmora shows: SDL2, OpenGL and Dear ImGui called directly,
// with Velmora's window (640 by 480, "Velmora", resizable, high-DPI aware, vertical sync, the
// same OpenGL context request), its light blue clear and its "Tools" window with the read-only
// "Last input" field, in which it writes Velmora's description of a pointer movement (under Xvfb
// the pointer rests inside the window, and Velmora describes that event), with the Tools
// window's first-use size that Velmora gives it. It opens no audio and no game controllers. It
// stops after a given number of presented frames, with the figures of FrameProbe.
// Usage: minimal_imgui_frames FRAMES
#include <SDL.h>
#include <SDL_opengl.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <cstdio>
#include <imgui.h>
#include <imgui_stdlib.h>
#include <string>

#include "FrameProbe.hpp"
#include "ToolsWindowSize.hpp"

namespace {

struct Context {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
};

Context open() {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    Context context;
    context.window =
        SDL_CreateWindow("Velmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    context.gl = SDL_GL_CreateContext(context.window);
    SDL_GL_MakeCurrent(context.window, context.gl);
    SDL_GL_SetSwapInterval(1);
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(context.window, context.gl);
    ImGui_ImplOpenGL3_Init("#version 330");
    return context;
}

void close(const Context& context) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    SDL_GL_DeleteContext(context.gl);
    SDL_DestroyWindow(context.window);
    SDL_Quit();
}

// Velmora's text for the event, so that both programs draw the same four lines.
std::string describeMouseMove(const SDL_MouseMotionEvent& motion) {
    char text[128];
    std::snprintf(text, sizeof text, "timespan: %g\ntype: MouseMoved\nwindowId: %u\npos: x=%d,%d\n",
                  static_cast<double>(static_cast<float>(motion.timestamp)), motion.windowID,
                  motion.x, motion.y);
    return text;
}

// False once a quit request came. A pointer movement that Dear ImGui leaves to the program
// replaces the text, as in Velmora.
bool processEvents(std::string& lastInput) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        if (event.type == SDL_QUIT)
            return false;
        const ImGuiIO& io = ImGui::GetIO();
        if (event.type == SDL_MOUSEMOTION && !io.WantTextInput && !io.WantCaptureMouse)
            lastInput = describeMouseMove(event.motion);
    }
    return true;
}

void renderFrame(const Context& context, std::string& lastInput) {
    glClearColor(173 / 255.0f, 216 / 255.0f, 230 / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowSize(toolsFirstUseSize(), ImGuiCond_FirstUseEver);
    ImGui::Begin("Tools", nullptr, 0);
    ImGui::InputTextMultiline("Last input", &lastInput, ImVec2(0.0f, 0.0f),
                              ImGuiInputTextFlags_ReadOnly);
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    SDL_GL_SwapWindow(context.window);
}

} // namespace

int main(int argc, char** argv) {
    const int frames = framesArgument(argc, argv);
    if (frames == 0)
        return 2;
    FrameProbe probe(frames);
    const Context context = open();
    std::string lastInput;
    bool running = true;
    while (running) {
        running = processEvents(lastInput);
        renderFrame(context, lastInput);
        if (probe.framePresented())
            running = false;
    }
    close(context);
    probe.report();
    return 0;
}
