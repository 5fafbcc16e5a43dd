/*
 * Times reading a Transform's matrix unchanged and just after a rotation, from the same starting
 * placement, so that the gap between the two is the price of the rotation and the recomputation.
 */
#include <benchmark/benchmark.h>

#include <gorv/Graphics/Transform.hpp>

#include "support/Measure.hpp"

namespace {

// Reads in one pass of a lambda; measure gets the same number, so the loops and that argument must
// agree.
constexpr int Reads = 1000;

gorv::Transform placedTransform() {
    gorv::Transform transform;
    transform.setOrigin({16.0f, 16.0f});
    transform.setPosition({320.0f, 240.0f});
    transform.setScale({2.0f, 2.0f});
    return transform;
}

const char* const Clean = "transform/clean";
const char* const AfterEachRotation = "transform/afterEachRotation";

// A clean transform only copies its cached matrix.
void cleanTransform(benchmark::State& state) {
    const gorv::Transform transform = placedTransform();
    gorv::bench::measure(state, Clean, Reads, [&] {
        for (int read = 0; read < Reads; ++read)
            benchmark::DoNotOptimize(transform.getTransform());
    });
}
BENCHMARK(cleanTransform)->Name(Clean);

// A change in between makes every read compute the matrix again (one cosine, one sine).
void transformAfterEachRotation(benchmark::State& state) {
    gorv::Transform transform = placedTransform();
    float degrees = 0.0f;
    gorv::bench::measure(state, AfterEachRotation, Reads, [&] {
        for (int read = 0; read < Reads; ++read) {
            // The angle carries over between passes: the first ends at 1000 degrees and the next
            // begins at 1001.
            transform.setRotation(degrees += 1.0f);
            benchmark::DoNotOptimize(transform.getTransform());
        }
    });
}
BENCHMARK(transformAfterEachRotation)->Name(AfterEachRotation);

} // namespace
