#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <string>
#include <vector>

#include "support/Measure.hpp"
#include "support/Quads.hpp"
#include "support/TestPicture.hpp"

// The peer column: the scenes of the draw and image benchmarks through SFML 2.5, into a 512 by
// 512 render texture, each iteration ending with glFinish. One quad a draw as a 4-vertex fan, and
// a batch as triangles (6 vertices a quad), the same vertices gorv draws; SFML draws small
// batches from client memory with its own fixed-function state. Needs an X server.
namespace {

using gorv::bench::quadVertices;
using gorv::bench::QuadVertices;
using gorv::bench::registerQuads;

sf::Vertex vertex(const gorv::bench::Corner& corner) {
    return sf::Vertex({corner.x, corner.y}, sf::Color(255, 127, 80), {corner.u, corner.v});
}

struct Scene {
    sf::RenderTexture target;
    sf::Texture texture;

    Scene() {
        target.create(gorv::bench::TargetSide, gorv::bench::TargetSide);
        texture.create(1, 1);
        const sf::Uint8 white[] = {255, 255, 255, 255};
        texture.update(white);
        target.setActive(true);
        // The driver compiles what a draw needs at its first use: one draw of each kind warms
        // it up.
        const auto quad = quadVertices<sf::Vertex>(1, gorv::bench::FanCorners, vertex);
        target.draw(quad.data(), quad.size(), sf::TriangleFan, &texture);
        const auto batch = quadVertices<sf::Vertex>(1, gorv::bench::TriangleCorners, vertex);
        target.draw(batch.data(), batch.size(), sf::Triangles, &texture);
        glFinish();
    }

    static Scene& instance() {
        static Scene scene;
        return scene;
    }
    static void finish() { glFinish(); }
};

void registerDraws() {
    const std::size_t frame = gorv::bench::QuadsPerFrame;
    registerQuads<Scene>(
        "quadPerDraw/peer:SFML", frame,
        [quads = quadVertices<sf::Vertex>(frame, gorv::bench::FanCorners, vertex)](Scene& s) {
            for (std::size_t first = 0; first < quads.size(); first += QuadVertices)
                s.target.draw(&quads[first], QuadVertices, sf::TriangleFan, &s.texture);
        });
    const std::size_t many = gorv::bench::BatchedQuads;
    registerQuads<Scene>(
        "quads1000Batched/peer:SFML triangles", many,
        [quads = quadVertices<sf::Vertex>(many, gorv::bench::TriangleCorners, vertex)](Scene& s) {
            s.target.draw(quads.data(), quads.size(), sf::Triangles, &s.texture);
        });
}

const int registered = (registerDraws(), 0);

const char* const DecodeThroughSfml = "decodePng1024/peer:sf::Image::loadFromMemory";
void decodeThroughSfml(benchmark::State& state) {
    const gorv::bench::Bytes& png = gorv::bench::pngFile();
    sf::Image image;
    gorv::bench::measure(state, DecodeThroughSfml, 1, [&] {
        if (!image.loadFromMemory(png.data(), png.size()))
            state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(image.getPixelsPtr());
    });
}
BENCHMARK(decodeThroughSfml)->Name(DecodeThroughSfml)->Unit(benchmark::kMillisecond);

} // namespace
