/*
 * Reads the clocks at the first and the last presented frame, keeps the readings in the probe's
 * fields, and turns them into the printed figures when report is called after the last frame.
 */
#include "FrameProbe.hpp"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>

#include "support/Callgrind.hpp"

namespace {

long long microseconds(const timeval& time) {
    return static_cast<long long>(time.tv_sec) * 1'000'000 + time.tv_usec;
}

// User and system time of every thread of the process, the GL driver's included.
long long processCpuUs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return microseconds(usage.ru_utime) + microseconds(usage.ru_stime);
}

// The real-time clock counts from the epoch, so another process can subtract its own reading from
// this one.
long long wallClockUs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1'000;
}

} // namespace

FrameProbe::FrameProbe(int frames) : m_frames(frames) {}

bool FrameProbe::framePresented() {
    ++m_presented;
    if (m_presented == 1) {
        // Read before the CPU time and the dump, so that neither adds to the first frame's time.
        m_firstFrameUs = wallClockUs();
        m_cpuAtFirstFrameUs = processCpuUs();
        CALLGRIND_DUMP_STATS_AT("first frame");
    }
    if (m_presented == m_frames) {
        m_cpuAtLastFrameUs = processCpuUs();
        CALLGRIND_DUMP_STATS_AT("later frames");
    }
    return m_presented >= m_frames;
}

void FrameProbe::report() const {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Frames 2 to m_frames lie between the two CPU readings: for 11 frames the difference is
    // divided by 10.
    std::printf("first_frame_us=%lld cpu_per_frame_us=%.1f peak_rss_kib=%ld\n", m_firstFrameUs,
                static_cast<double>(m_cpuAtLastFrameUs - m_cpuAtFirstFrameUs) / (m_frames - 1),
                usage.ru_maxrss);
}

int framesArgument(int argc, char** argv) {
    char* end = nullptr;
    const long frames = argc == 2 ? std::strtol(argv[1], &end, 10) : 0;
    if (end == argv[1] || *end != '\0' || frames < 2 || frames > 1'000'000) {
        std::fprintf(stderr, "usage: %s FRAMES  (at least 2)\n", argv[0]);
        return 0;
    }
    return static_cast<int>(frames);
}
