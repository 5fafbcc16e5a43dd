#pragma once

// What the whole-process benchmark reads from a program that presents frames: the wall-clock
// time of its first presented frame, its CPU time per frame after the first, and its peak
// resident memory. The benchmark subtracts the time it started the program at. Under callgrind
// the instructions up to the first presented frame and those of the later frames are dumped as
// the parts "first frame" and "later frames".
class FrameProbe {
public:
    // Counts `frames` presented frames; at least 2.
    explicit FrameProbe(int frames);

    // Call after each presented frame; true once the last frame is presented.
    bool framePresented();

    // Writes one line to standard output:
    // "first_frame_us=<wall clock, microseconds> cpu_per_frame_us=<...> peak_rss_kib=<...>".
    // Call last, after the program's teardown, so that the peak covers the whole process.
    void report() const;

private:
    int m_frames;
    int m_presented = 0;
    long long m_firstFrameUs = 0;
    long long m_cpuAtFirstFrameUs = 0;
    long long m_cpuAtLastFrameUs = 0;
};

// The frame count from the command line, its one argument; 0 after writing the usage to the
// standard error stream when it is missing or not a number of at least 2.
int framesArgument(int argc, char** argv);
