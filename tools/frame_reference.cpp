// The yardstick of a frame's cost: the game's own window and context, cleared and covered each
// frame by as many triangles as the game's level draws, in one draw call through a pass-through
// shader: a grid over the whole window, each pixel filled once. It logs its frame times as the
// game's --stats does, so that tools/frame_time reads both alike.
//   frame_reference --size WxH --triangles N [--frames N]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/frame_timings.h"
#include "engine/core/input.h"
#include "engine/platform/sdl_runtime.h"
#include "engine/platform/sdl_window.h"
#include "engine/render/gl/shader_program.h"

namespace {

using namespace engine::gl;

constexpr const char* Vertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec3 aColour;
out vec3 vColour;
void main() {
    vColour = aColour;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* Fragment = R"(
in vec3 vColour;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColour, 1.0);
}
)";

struct Arguments {
    int width = 540;
    int height = 960;
    long long triangles = 0;
    int frames = 900;
};

bool Parse(int argc, char** argv, Arguments& into) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const char* value = argv[i + 1];
        if (std::strcmp(argv[i], "--size") == 0) {
            if (std::sscanf(value, "%dx%d", &into.width, &into.height) != 2) {
                return false;
            }
        } else if (std::strcmp(argv[i], "--triangles") == 0) {
            into.triangles = std::atoll(value);
        } else if (std::strcmp(argv[i], "--frames") == 0) {
            into.frames = std::atoi(value);
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && into.width > 0 && into.height > 0 && into.triangles > 0 &&
           into.frames > 0;
}

// Two triangles per cell of a grid of columns x rows cells over clip space, with the cells'
// colours varying so that no two neighbours are alike; `triangles` of them in all (the last
// row may be short), as x, y, r, g, b per vertex.
std::vector<float> Grid(long long triangles, int width, int height) {
    const long long cells = (triangles + 1) / 2;
    // Cells about square on screen.
    int columns = 1;
    while (static_cast<long long>(columns) * columns * height / width < cells) {
        ++columns;
    }
    const long long rows = (cells + columns - 1) / columns;
    std::vector<float> vertices;
    vertices.reserve(static_cast<std::size_t>(triangles) * 15);
    long long made = 0;
    for (long long row = 0; row < rows; ++row) {
        for (int column = 0; column < columns && made < triangles; ++column) {
            const float x0 =
                -1.0f + 2.0f * static_cast<float>(column) / static_cast<float>(columns);
            const float x1 = -1.0f + 2.0f * static_cast<float>(column + 1) / columns;
            const float y0 = -1.0f + 2.0f * static_cast<float>(row) / static_cast<float>(rows);
            const float y1 = -1.0f + 2.0f * static_cast<float>(row + 1) / static_cast<float>(rows);
            const float shade = static_cast<float>((row + column) % 5) / 5.0f;
            const float corners[2][3][2] = {{{x0, y0}, {x1, y0}, {x1, y1}},
                                            {{x0, y0}, {x1, y1}, {x0, y1}}};
            for (const auto& triangle : corners) {
                if (made == triangles) {
                    break;
                }
                for (const auto& corner : triangle) {
                    vertices.insert(vertices.end(),
                                    {corner[0], corner[1], shade, 0.6f, 1.0f - shade});
                }
                ++made;
            }
        }
    }
    return vertices;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    if (!Parse(argc, argv, arguments)) {
        std::fprintf(stderr, "usage: frame_reference --size WxH --triangles N [--frames N]\n");
        return 2;
    }
    engine::platform::SdlWindow::Settings settings;
    settings.width = arguments.width;
    settings.height = arguments.height;
    engine::Result<std::unique_ptr<engine::platform::SdlWindow>> window =
        engine::platform::SdlWindow::Open(settings);
    if (!window) {
        std::fprintf(stderr, "frame_reference: %s\n", window.error().c_str());
        return 1;
    }
    ShaderProgram program;
    if (const engine::Status built = program.Build(
            (*window)->es() ? "#version 300 es" : "#version 330 core", Vertex, Fragment);
        !built) {
        std::fprintf(stderr, "frame_reference: %s\n", built.error().c_str());
        return 1;
    }
    const std::vector<float> vertices =
        Grid(arguments.triangles, arguments.width, arguments.height);
    GLuint vertexArray = 0;
    GLuint buffer = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    program.Use();
    // As the game draws its opaque scene: depth tested and written.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const auto count = static_cast<GLsizei>(arguments.triangles * 3);

    engine::InputState input;
    engine::FrameTimings timings;
    for (int frame = 0; frame < arguments.frames; ++frame) {
        const double start = engine::platform::NowSeconds();
        if ((*window)->Poll(input).quit) {
            break;
        }
        int width = 0;
        int height = 0;
        (*window)->DrawableSize(width, height);
        glViewport(0, 0, width, height);
        glClearColor(0.12f, 0.1f, 0.14f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, count);
        (*window)->Swap();
        timings.AddFrame(engine::platform::NowSeconds() - start);
        timings.AddDrawn(1, arguments.triangles);
    }
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &vertexArray);
    std::fprintf(stderr, "frame_reference: stats: %s\n", timings.Line().c_str());
    return 0;
}
