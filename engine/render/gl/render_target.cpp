/*
 * Draws into an offscreen framebuffer and hands its colour on as pixels, a texture or a copy on
 * the window. Without samples the colour buffer is a texture that can be used directly; with
 * samples it is a renderbuffer, and a second framebuffer's texture receives the averaged result.
 * Create comes first, then Bind and drawing, then Read, Picture or ShowOnScreen. With samples each
 * of those blits afresh, so later drawing shows only after another call.
 */
#include "engine/render/gl/render_target.h"

#include <algorithm>

#include "engine/render/bitmap.h"

namespace engine::gl {
namespace {

// Attaches to whichever framebuffer is bound, so the caller binds its own first.
GLuint AttachRenderbuffer(GLenum attachment, GLenum format, int width, int height, int samples) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 0) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

// A colour buffer that can also be drawn from, as an interface image shows a camera's picture.
GLuint AttachTexture(int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with only level 0 here, the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    return texture;
}

}  // namespace

RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Release() {
    if (framebuffer_ != 0) {
        glDeleteFramebuffers(1, &framebuffer_);
        // samples_ tells which kind of GL object colour_ names, and each kind has its own delete
        // call.
        if (samples_ > 0) {
            glDeleteRenderbuffers(1, &colour_);
        } else {
            glDeleteTextures(1, &colour_);
        }
        glDeleteRenderbuffers(1, &depth_);
    }
    if (resolveFramebuffer_ != 0) {
        glDeleteFramebuffers(1, &resolveFramebuffer_);
        glDeleteTextures(1, &resolveColour_);
    }
    framebuffer_ = colour_ = depth_ = resolveFramebuffer_ = resolveColour_ = 0;
}

Status RenderTarget::Create(int width, int height, int samples) {
    // Must run before samples_ changes below, because it picks the delete call for the old colour
    // buffer by the old count.
    Release();
    width_ = width;
    height_ = height;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // With a driver maximum of 4, a request for 8 becomes 4 and a negative one becomes 0.
    samples_ = std::clamp(samples, 0, static_cast<int>(most));
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    colour_ = samples_ > 0
                  ? AttachRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, width, height, samples_)
                  : AttachTexture(width, height);
    // Depth takes the same sample count as colour; a framebuffer whose attachments differ in it is
    // incomplete.
    depth_ = AttachRenderbuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, width, height, samples_);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE && samples_ > 0) {
        glGenFramebuffers(1, &resolveFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        resolveColour_ = AttachTexture(width, height);
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    // Done before the status is looked at, so a failed Create also leaves framebuffer 0 bound.
    BindScreen();
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        return Fail("cannot make an offscreen buffer of " + std::to_string(width) + "x" +
                    std::to_string(height));
    }
    return {};
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

void RenderTarget::BindScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GLuint RenderTarget::Resolved() const {
    if (samples_ == 0) {
        return framebuffer_;
    }
    // glReadPixels cannot read a multisampled framebuffer, so the blit averages the samples into
    // the single-sampled one. Source and target rectangles are equal because a multisampled blit
    // cannot scale.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    return resolveFramebuffer_;
}

Bitmap RenderTarget::Read() const {
    Bitmap bitmap(width_, height_);
    // The argument is evaluated first, so this bind comes after the ones inside Resolved and
    // decides what glReadPixels reads.
    glBindFramebuffer(GL_FRAMEBUFFER, Resolved());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels().data());
    // GL reads the bottom row first.
    bitmap.FlipVertically();
    return bitmap;
}

GLuint RenderTarget::Picture() const {
    // Called for its blit alone: it fills resolveColour_ when there are samples and does nothing
    // otherwise.
    Resolved();
    return samples_ > 0 ? resolveColour_ : colour_;
}

void RenderTarget::ShowOnScreen() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    BindScreen();
}

}  // namespace engine::gl
