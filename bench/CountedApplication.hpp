#pragma once

#include <gorv/Graphics/RenderTarget.hpp>

#include "FrameProbe.hpp"

// A gorv application of type `Base` that stops after a given number of presented frames, with
// the figures of FrameProbe.
template <typename Base> class CountedApplication : public Base {
public:
    explicit CountedApplication(FrameProbe& probe) : m_probe(probe) {}

protected:
    void onRender(gorv::RenderTarget& target) override {
        Base::onRender(target);
        if (m_probe.framePresented())
            this->quit();
    }

private:
    FrameProbe& m_probe;
};

// The main of such a program: usage PROGRAM FRAMES. The figures are written once the
// application is gone, so that the peak memory covers its whole life.
template <typename Base> int runCounted(int argc, char** argv) {
    const int frames = framesArgument(argc, argv);
    if (frames == 0)
        return 2;
    FrameProbe probe(frames);
    {
        CountedApplication<Base> application(probe);
        application.run();
    }
    probe.report();
    return 0;
}
