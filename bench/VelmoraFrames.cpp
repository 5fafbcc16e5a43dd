// Velmora's own DemoApplication, stopped after a given number of presented frames, with the
// figures of FrameProbe. Usage: velmora_frames FRAMES

#include "CountedApplication.hpp"
#include "DemoApplication.hpp"

int main(int argc, char** argv) {
    return runCounted<DemoApplication>(argc, argv);
}
