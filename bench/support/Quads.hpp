#pragma once

#include <benchmark/benchmark.h>
#include <cstddef>
#include <string>
#include <vector>

#include "support/Measure.hpp"

// The quads that gorv's draw benchmarks and the SFML peer draw: 4 by 4 pixel quads of one colour
// spread over a 512 by 512 target, each as a fan of its 4 corners or as 2 triangles (6 corners).
namespace gorv::bench {

constexpr int TargetSide = 512;
constexpr std::size_t QuadVertices = 4;
// A frame's worth of single-quad draws.
constexpr std::size_t QuadsPerFrame = 100;
constexpr std::size_t BatchedQuads = 1000;
constexpr std::size_t CurveQuads[] = {1, 3, 10, 30, 100, 300, 1000, 3000, 10000, 30000, 100000};

// Corner `corner` (0 to 3, clockwise from the top left) of quad number `quad`, with its texture
// coordinates.
struct Corner {
    float x, y, u, v;
};

inline Corner corner(std::size_t quad, int corner) {
    constexpr float Size = 4.0f;
    const auto x = static_cast<float>(quad * 7 % 500);
    const auto y = static_cast<float>(quad * 13 % 500);
    const float right = corner == 1 || corner == 2 ? 1.0f : 0.0f;
    const float bottom = corner >= 2 ? 1.0f : 0.0f;
    return {x + Size * right, y + Size * bottom, right, bottom};
}

// `quads` quads, each as the given corners in turn, made into vertices by `vertex(Corner)`.
template <typename Vertex, std::size_t N, typename Make>
std::vector<Vertex> quadVertices(std::size_t quads, const int (&corners)[N], Make vertex) {
    std::vector<Vertex> vertices;
    vertices.reserve(quads * N);
    for (std::size_t quad = 0; quad < quads; ++quad)
        for (int c : corners)
            vertices.push_back(vertex(corner(quad, c)));
    return vertices;
}

constexpr int FanCorners[] = {0, 1, 2, 3};
constexpr int TriangleCorners[] = {0, 1, 2, 0, 2, 3};

// Registers a benchmark that draws a frame of `quads` quads with `draw` into the scene that
// Scene::instance() gives, the GPU's work included: Scene::finish() waits for it in the timed
// region.
template <typename Scene, typename Draw>
void registerQuads(const std::string& name, std::size_t quads, Draw draw) {
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
        Scene& scene = Scene::instance();
        measure(state, name, quads, [&] {
            draw(scene);
            Scene::finish();
        });
    });
}

} // namespace gorv::bench
