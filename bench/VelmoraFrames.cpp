// Velmora's own DemoApplication, stopped after a given number of presented frames, with the
// figures of FrameProbe. Usage: velmora_frames FRAMES

#include "DemoApplication.hpp"
#include "FrameProbe.hpp"

namespace {

class CountedDemo : public DemoApplication {
public:
    explicit CountedDemo(FrameProbe& probe) : m_probe(probe) {}

protected:
    void onRender(gorv::RenderTarget& target) override {
        DemoApplication::onRender(target);
        if (m_probe.framePresented())
            quit();
    }

private:
    FrameProbe& m_probe;
};

} // namespace

int main(int argc, char** argv) {
    const int frames = framesArgument(argc, argv);
    if (frames == 0)
        return 2;
    FrameProbe probe(frames);
    {
        CountedDemo demo(probe);
        demo.run();
    }
    probe.report();
    return 0;
}
