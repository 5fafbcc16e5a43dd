// SFML 2.5's side of the start-up comparison: a 640 by 480 "Velmora" window with vertical sync,
// cleared to light blue every frame, stopped after a given number of presented frames, with the
// figures of FrameProbe. Usage: sfml_clear_frames FRAMES
#include <SFML/Graphics.hpp>

#include "FrameProbe.hpp"

int main(int argc, char** argv) {
    const int frames = framesArgument(argc, argv);
    if (frames == 0)
        return 2;
    FrameProbe probe(frames);
    {
        sf::RenderWindow window(sf::VideoMode(640, 480), "Velmora");
        window.setVerticalSyncEnabled(true);
        bool running = true;
        while (running) {
            sf::Event event;
            while (window.pollEvent(event))
                running = running && event.type != sf::Event::Closed;
            window.clear(sf::Color(173, 216, 230));
            window.display();
            running = running && !probe.framePresented();
        }
    }
    probe.report();
    return 0;
}
