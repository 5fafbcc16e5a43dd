#include <gorv/System/StopWatch.hpp>
#include <gorv/System/TimeSpan.hpp>

#include <cstdio>

int main() {
    const gorv::TimeSpan step = gorv::TimeSpan::fromMilliseconds(17.0f);
    gorv::StopWatch watch;
    if (step.getTicks() != 170'000 || watch.getElapsedTime() < gorv::TimeSpan::Zero)
        return 1;
    std::puts("consumer ok");
    return 0;
}
