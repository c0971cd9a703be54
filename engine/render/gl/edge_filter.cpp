#include "engine/render/gl/edge_filter.h"

#include <algorithm>
#include <utility>

#include "engine/render/gl/shaders.h"

namespace engine::gl {

EdgeFilter::~EdgeFilter() {
    Release();
    if (emptyVertices_ != 0) {
        glDeleteVertexArrays(1, &emptyVertices_);
    }
}

void EdgeFilter::Release() {
    // The three objects are made together in Resize, so the framebuffer's name stands for them
    // all. Zeroing the names makes a second call harmless and has the next Resize build anew.
    if (framebuffer_ != 0) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &colour_);
        glDeleteRenderbuffers(1, &depth_);
    }
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

Status EdgeFilter::Init(const std::string& versionLine) {
    const std::pair<ShaderProgram*, const char*> passes[] = {{&mark_, shaders::EdgeMarkFragment},
                                                             {&blend_, shaders::EdgeBlendFragment}};
    for (const auto& [program, fragment] : passes) {
        if (Status built = program->Build(versionLine, shaders::FullScreenVertex, fragment,
                                          shaders::EdgeLumaFunctions);
            !built) {
            return built;
        }
        program->Use();
        glUniform1i(program->Uniform("uFrame"), 0);
    }
    texel_ = blend_.Uniform("uTexel");
    if (Status built =
            soften_.Build(versionLine, shaders::FullScreenVertex, shaders::EdgeSoftenFragment);
        !built) {
        return built;
    }
    soften_.Use();
    glUniform1i(soften_.Uniform("uFrame"), 0);
    // A core context draws nothing without a vertex array bound, even one with no buffers.
    glGenVertexArrays(1, &emptyVertices_);
    return {};
}

Status EdgeFilter::Resize(int width, int height) {
    // The same size costs nothing, so this can be called each frame.
    if (framebuffer_ != 0 && width == width_ && height == height_) {
        return {};
    }
    Release();
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Linear: the filter's reads between pixels average two of them for the price of one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Drops the half-made objects before the size is recorded, so that a later call with the
        // same size tries again.
        Release();
        return Fail("cannot make a frame buffer of " + std::to_string(width) + "x" +
                    std::to_string(height) + " to smooth edges in");
    }
    width_ = width;
    height_ = height;
    return {};
}

void EdgeFilter::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

bool EdgeFilter::Fine(int width, int height) {
    return std::min(width, height) >= FineShortSide;
}

void EdgeFilter::Show() const {
    glViewport(0, 0, width_, height_);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glBindVertexArray(emptyVertices_);
    if (Fine(width_, height_)) {
        glDisable(GL_DEPTH_TEST);
        soften_.Use();
        glDrawArrays(GL_TRIANGLES, 0, 3);
        Finish();
        return;
    }
    // Every pixel copied, its depth 1 on an edge and 0 elsewhere...
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    mark_.Use();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // ...so that the blending triangle, at depth one half, passes on the edges alone.
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
    blend_.Use();
    const float texel[2] = {1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_)};
    glUniform2fv(texel_, 1, texel);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DEPTH_TEST);
    Finish();
}

int EdgeFilter::Passes() const {
    return Fine(width_, height_) ? 1 : 2;
}

void EdgeFilter::Finish() {
    glBindVertexArray(0);
    // What is drawn over the frame (the interface) blends, as it does over an unfiltered scene.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace engine::gl
