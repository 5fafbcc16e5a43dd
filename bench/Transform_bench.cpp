#include <benchmark/benchmark.h>

#include <gorv/Graphics/Transform.hpp>

namespace {

gorv::Transform placedTransform() {
    gorv::Transform transform;
    transform.setOrigin({16.0f, 16.0f});
    transform.setPosition({320.0f, 240.0f});
    transform.setScale({2.0f, 2.0f});
    return transform;
}

// A clean transform only copies its cached matrix.
void cleanTransform(benchmark::State& state) {
    const gorv::Transform transform = placedTransform();
    for (auto _ : state)
        benchmark::DoNotOptimize(transform.getTransform());
}
BENCHMARK(cleanTransform);

// A change in between makes every read compute the matrix again (one cosine, one sine).
void transformAfterEachRotation(benchmark::State& state) {
    gorv::Transform transform = placedTransform();
    float degrees = 0.0f;
    for (auto _ : state) {
        transform.setRotation(degrees += 1.0f);
        benchmark::DoNotOptimize(transform.getTransform());
    }
}
BENCHMARK(transformAfterEachRotation);

} // namespace
