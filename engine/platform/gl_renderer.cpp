// The Canvas on OpenGL ES 2.0 / WebGL 1.
// Implemented: batched textured quads (tint, opacity, normal and additive blending),
// scissor clips, the grid effect through a framebuffer object and a perspective mesh.
// Missing: depth, stencil, custom shaders. Needs: libGLESv2, a current context.
#include "engine/platform/gl_renderer.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/platform/gl_program.hpp"
#include "engine/platform/gl_render_target.hpp"
#include "engine/platform/gl_texture_store.hpp"
#include "engine/resources/texture.hpp"
#include "engine/render/projection.hpp"

namespace cradle {

static_assert(std::is_same_v<GLuint, unsigned>, "the header keeps GL names as unsigned");
static_assert(std::is_same_v<GLint, int>, "the header keeps GL integers as int");

namespace {

// Attribute locations, fixed for both vertex layouts.
constexpr GLuint kPosition = 0;
constexpr GLuint kTexCoord = 1;
constexpr GLuint kColor = 2;

// Quads per draw call; their indices must fit 16 bits (GLES2 has no 32-bit indices).
constexpr int kMaxBatchQuads = 4096;
// Grid vertices per mesh, for the same reason.
constexpr int kMaxGridVertices = 65536;

// The quad's colour is straight; it is premultiplied here so the fragment stage is one
// multiplication for every blend mode.
const char* const kVertexShader = R"(
attribute vec3 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = u_projection * vec4(a_position, 1.0);
    v_texCoord = a_texCoord;
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
}
)";

// Texture coordinates of full-window pictures need more than mediump's 10 bits where the
// GPU has them.
const char* const kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

enum Warning : unsigned {
    kDrawOutsideFrame = 1u << 0,
    kUnbalancedPop = 1u << 1,
    kUnbalancedPush = 1u << 2,
    kGridTooLarge = 1u << 3,
    kGridTarget = 1u << 4,
    kBadWindow = 1u << 5,
};

Rect intersection(const Rect& a, const Rect& b) {
    float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

float mix(float a, float b, float s) { return (1 - s) * a + s * b; }

// Narrows `quad` to the part that shows the visible part of its picture (the rest would
// sample only transparent pixels and change nothing), so the GPU fills less; false when no
// part of it shows anything. Quads whose u does not run along one pair of sides and v
// along the other (every picture's quad does) are left as they are.
bool clipToVisible(Quad& quad, const GlTextureStore::Region& region) {
    if (region.visibleU0 <= 0 && region.visibleV0 <= 0 && region.visibleU1 >= 1 &&
        region.visibleV1 >= 1)
        return true;
    const Vec2* uv = quad.uv;
    if (uv[0].y != uv[1].y || uv[2].y != uv[3].y || uv[0].x != uv[2].x || uv[1].x != uv[3].x)
        return true;
    float ua = uv[0].x, ub = uv[1].x, va = uv[0].y, vb = uv[2].y;
    if (ua == ub || va == vb) return true;
    // The stretch of 0..1 along a side whose coordinate lies within lo..hi.
    auto stretch = [](float a, float b, float lo, float hi, float* from, float* to) {
        float x = (lo - a) / (b - a), y = (hi - a) / (b - a);
        *from = std::clamp(std::min(x, y), 0.0f, 1.0f);
        *to = std::clamp(std::max(x, y), 0.0f, 1.0f);
    };
    float s0, s1, t0, t1;
    stretch(ua, ub, region.visibleU0, region.visibleU1, &s0, &s1);
    stretch(va, vb, region.visibleV0, region.visibleV1, &t0, &t1);
    if (!(s0 < s1) || !(t0 < t1)) return false;
    if (s0 == 0 && s1 == 1 && t0 == 0 && t1 == 1) return true;
    const Vec2* c = quad.corners;
    auto point = [&](float s, float t) {
        return Vec2(mix(mix(c[0].x, c[1].x, s), mix(c[2].x, c[3].x, s), t),
                    mix(mix(c[0].y, c[1].y, s), mix(c[2].y, c[3].y, s), t));
    };
    Quad narrowed = quad;
    const float ss[4] = {s0, s1, s0, s1}, ts[4] = {t0, t0, t1, t1};
    for (int corner = 0; corner < 4; ++corner) {
        narrowed.corners[corner] = point(ss[corner], ts[corner]);
        narrowed.uv[corner] = {mix(ua, ub, ss[corner]), mix(va, vb, ts[corner])};
    }
    quad = narrowed;
    return true;
}

}  // namespace

GlRenderer::GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::create(std::string* error) {
    auto renderer = std::unique_ptr<GlRenderer>(new GlRenderer());
    renderer->program_ = GlProgram::create(
        kVertexShader, kFragmentShader,
        {{kPosition, "a_position"}, {kTexCoord, "a_texCoord"}, {kColor, "a_color"}}, error);
    if (!renderer->program_) return nullptr;
    renderer->projectionUniform_ = renderer->program_->uniform("u_projection");
    renderer->textureUniform_ = renderer->program_->uniform("u_texture");
    renderer->textures_ = std::make_unique<GlTextureStore>();

    glGenBuffers(1, &renderer->vertexBuffer_);
    glGenBuffers(1, &renderer->gridIndexBuffer_);
    glGenBuffers(1, &renderer->quadIndexBuffer_);
    // Corners come bottom-left, bottom-right, top-left, top-right: two triangles that
    // share the diagonal from bottom-right to top-left.
    std::vector<GLushort> indices;
    indices.reserve(kMaxBatchQuads * 6);
    for (int q = 0; q < kMaxBatchQuads; ++q) {
        auto base = static_cast<GLushort>(q * 4);
        for (int corner : {0, 1, 2, 2, 1, 3})
            indices.push_back(static_cast<GLushort>(base + corner));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, renderer->quadIndexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    return renderer;
}

GlRenderer::~GlRenderer() {
    gridPictures_.clear();
    textures_.reset();
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (quadIndexBuffer_) glDeleteBuffers(1, &quadIndexBuffer_);
    if (gridIndexBuffer_) glDeleteBuffers(1, &gridIndexBuffer_);
}

int GlRenderer::gpuTextureCount() const {
    return textures_->liveCount();
}

std::size_t GlRenderer::gpuTextureBytes() const { return textures_->liveBytes(); }

void GlRenderer::warnOnce(int which, const std::string& message) {
    if (warned_ & static_cast<unsigned>(which)) return;
    warned_ |= static_cast<unsigned>(which);
    log::warn("renderer: " + message);
}

// --- frames ---------------------------------------------------------------------------

void GlRenderer::beginFrame(Size windowPoints, int pixelWidth, int pixelHeight, Color4B clear) {
    if (inFrame_) endFrame();
    // Pictures not drawn for a while give up their GPU copies first, deleted just below.
    TextureCache::instance().beginDrawFrame();
    textures_->collect();
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        warnOnce(kBadWindow, "frame of " + std::to_string(pixelWidth) + " x " +
                                 std::to_string(pixelHeight) + " pixels; nothing is drawn");
        return;
    }
    if (windowPoints.width <= 0 || windowPoints.height <= 0) {
        windowPoints = Size(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
    }
    windowPoints_ = windowPoints;
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
    pointsPerPixel_ = windowPoints.width / static_cast<float>(pixelWidth);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer_);

    // Everything the renderer relies on is set here, so other GL code may run between
    // frames.
    glViewport(0, 0, pixelWidth, pixelHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    float alpha = clear.a / 255.0f;
    glClearColor(clear.r / 255.0f * alpha, clear.g / 255.0f * alpha, clear.b / 255.0f * alpha,
                 alpha);
    glClear(GL_COLOR_BUFFER_BIT);

    glUseProgram(program_->name());
    glUniform1i(textureUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    setProjection(false);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    layout_ = Layout::None;
    // Other GL code may have run since the last frame: nothing is taken as set.
    boundTexture_ = 0;
    boundIndexBuffer_ = 0;
    appliedBlend_ = -1;

    clips_.clear();
    pendingBatches_ = 0;
    pendingQuads_ = 0;
    gridsThisFrame_ = 0;
    stats_ = FrameStats();
    uploadsAtFrameStart_ = textures_->uploadCount();
    refillsAtFrameStart_ = textures_->refillCount();
    inFrame_ = true;
}

void GlRenderer::endFrame() {
    if (!inFrame_) return;
    flush();
    textures_->releaseSpare();
    if (!clips_.empty()) {
        warnOnce(kUnbalancedPush, "a clip was pushed and never popped in a frame");
        clips_.clear();
    }
    glDisable(GL_SCISSOR_TEST);
    // Pictures of grids this frame did not draw are not kept.
    if (gridPictures_.size() > static_cast<size_t>(gridsThisFrame_))
        gridPictures_.resize(static_cast<size_t>(gridsThisFrame_));
    stats_.textureUploads = static_cast<int>(textures_->uploadCount() - uploadsAtFrameStart_);
    stats_.textureRefills = static_cast<int>(textures_->refillCount() - refillsAtFrameStart_);
    inFrame_ = false;
}

// --- quads ----------------------------------------------------------------------------

void GlRenderer::drawQuad(const Texture& texture, const Quad& quad, BlendMode blend) {
    if (!inFrame_) {
        warnOnce(kDrawOutsideFrame, "drawing outside beginFrame/endFrame is ignored");
        return;
    }
    // Fully transparent quads change nothing in either blend mode.
    if (quad.color.a == 0) return;
    std::uint64_t uploads = textures_->uploadCount();
    GlTextureStore::Region region;
    GLuint name = textures_->textureFor(texture, &region);
    // An upload binds the new texture.
    if (textures_->uploadCount() != uploads) boundTexture_ = 0;
    if (name == 0) return;
    if (recording_) {
        ContentStep step;
        step.texture = &texture;
        step.name = name;
        step.u = region.u;
        step.v = region.v;
        step.width = region.width;
        step.height = region.height;
        step.quad = quad;
        step.blend = blend;
        recording_->push_back(step);
        return;
    }
    Quad shown = quad;
    if (!clipToVisible(shown, region)) return;
    // The box around the quad. A corner that is not a number could be anywhere: its quad
    // is taken to cover everything.
    Box box{shown.corners[0].x, shown.corners[0].y, shown.corners[0].x, shown.corners[0].y};
    bool finite = true;
    for (const Vec2& corner : shown.corners) {
        finite = finite && std::isfinite(corner.x) && std::isfinite(corner.y);
        box[0] = std::min(box[0], corner.x);
        box[1] = std::min(box[1], corner.y);
        box[2] = std::max(box[2], corner.x);
        box[3] = std::max(box[3], corner.y);
    }
    if (!finite) {
        const float inf = std::numeric_limits<float>::infinity();
        box[0] = box[1] = -inf;
        box[2] = box[3] = inf;
    }
    // A quad wholly outside the window or the clip in force covers no pixel the scissor
    // lets through (a pixel of margin keeps rounding on the safe side).
    const float pixel = pointsPerPixel_;
    Rect shownArea(0, 0, windowPoints_.width, windowPoints_.height);
    if (!clips_.empty()) shownArea = intersection(shownArea, clips_.back());
    if (box[2] < shownArea.minX() - pixel || box[0] > shownArea.maxX() + pixel ||
        box[3] < shownArea.minY() - pixel || box[1] > shownArea.maxY() + pixel)
        return;
    Batch& batch = batchFor(name, blend, box);
    const Color4B& c = shown.color;
    // A picture in an atlas page, or cropped: its texture coordinates map into its place.
    for (int corner = 0; corner < 4; ++corner) {
        batch.vertices.push_back({shown.corners[corner].x, shown.corners[corner].y,
                                  region.u + shown.uv[corner].x * region.width,
                                  region.v + shown.uv[corner].y * region.height, c.r, c.g, c.b,
                                  c.a});
    }
    batch.boxes.push_back(box);
    Box& bounds = batch.bounds;
    bounds = {std::min(bounds[0], box[0]), std::min(bounds[1], box[1]),
              std::max(bounds[2], box[2]), std::max(bounds[3], box[3])};
    ++pendingQuads_;
}

GlRenderer::Batch& GlRenderer::batchFor(unsigned texture, BlendMode blend, const Box& box) {
    // No batch may outgrow the index buffer (16-bit indices): past that many quads waiting,
    // they are submitted first.
    if (pendingQuads_ >= kMaxBatchQuads) flush();
    // Moving the quad back past quads that cover none of its pixels changes no pixel: each
    // pixel still blends the same sources in the same order. Boxes closer than a pixel
    // count as overlapping, for the rasteriser's rounding of the corners.
    const float margin = pointsPerPixel_;
    auto overlaps = [&](const Box& other) {
        return box[0] < other[2] + margin && other[0] < box[2] + margin &&
               box[1] < other[3] + margin && other[1] < box[3] + margin;
    };
    for (int i = pendingBatches_ - 1; i >= 0; --i) {
        Batch& batch = batches_[static_cast<size_t>(i)];
        if (batch.texture == texture && batch.blend == blend) return batch;
        if (overlaps(batch.bounds) &&
            std::any_of(batch.boxes.begin(), batch.boxes.end(), overlaps))
            break;
    }
    if (batches_.size() <= static_cast<size_t>(pendingBatches_)) batches_.emplace_back();
    Batch& batch = batches_[static_cast<size_t>(pendingBatches_++)];
    batch.texture = texture;
    batch.blend = blend;
    batch.vertices.clear();
    batch.boxes.clear();
    batch.bounds = box;
    return batch;
}

void GlRenderer::flush() {
    if (pendingQuads_ > 0) {
        useLayout(Layout::Quads);
        bindIndexBuffer(quadIndexBuffer_);
    }
    for (int i = 0; i < pendingBatches_; ++i) {
        const Batch& batch = batches_[static_cast<size_t>(i)];
        auto quads = static_cast<GLsizei>(batch.vertices.size() / 4);
        applyBlend(batch.blend);
        bindTexture(batch.texture);
        // Giving the buffer new contents whole on each draw lets the driver hand out fresh
        // storage instead of waiting for the previous draw to finish reading it.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(Vertex)),
                     batch.vertices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
        ++stats_.drawCalls;
        stats_.quads += quads;
    }
    pendingBatches_ = 0;
    pendingQuads_ = 0;
}

void GlRenderer::useLayout(Layout layout) {
    if (layout == layout_) return;
    layout_ = layout;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexCoord);
    if (layout == Layout::Quads) {
        auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, x)));
        glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, u)));
        glEnableVertexAttribArray(kColor);
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, r)));
    } else {
        auto stride = static_cast<GLsizei>(sizeof(GridVertex));
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(GridVertex, x)));
        glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(GridVertex, u)));
        // The grid's picture is drawn untinted: one constant white for every vertex.
        glDisableVertexAttribArray(kColor);
        glVertexAttrib4f(kColor, 1, 1, 1, 1);
    }
}

void GlRenderer::bindTexture(unsigned texture) {
    if (texture == boundTexture_) return;
    boundTexture_ = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GlRenderer::bindIndexBuffer(unsigned buffer) {
    if (buffer == boundIndexBuffer_) return;
    boundIndexBuffer_ = buffer;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
}

void GlRenderer::applyBlend(BlendMode blend) {
    if (static_cast<int>(blend) == appliedBlend_) return;
    appliedBlend_ = static_cast<int>(blend);
    if (blend == BlendMode::Additive) {
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void GlRenderer::setProjection(bool perspective) {
    Mat4 projection =
        perspective ? perspectiveProjection(windowPoints_) : orthographicProjection(windowPoints_);
    glUniformMatrix4fv(projectionUniform_, 1, GL_FALSE, projection.m.data());
}

// --- clips ----------------------------------------------------------------------------

void GlRenderer::pushClip(const Rect& worldRect) {
    if (!inFrame_) return;
    if (recording_) {
        ContentStep step;
        step.kind = ContentStep::Kind::PushClip;
        step.clip = worldRect;
        recording_->push_back(step);
        return;
    }
    flush();
    clips_.push_back(clips_.empty() ? worldRect : intersection(clips_.back(), worldRect));
    applyScissor();
}

void GlRenderer::popClip() {
    if (!inFrame_) return;
    if (recording_) {
        ContentStep step;
        step.kind = ContentStep::Kind::PopClip;
        recording_->push_back(step);
        return;
    }
    if (clips_.empty()) {
        warnOnce(kUnbalancedPop, "popClip without a matching pushClip is ignored");
        return;
    }
    flush();
    clips_.pop_back();
    applyScissor();
}

void GlRenderer::applyScissor() {
    if (clips_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Points to pixels: on a hi-DPI window one point covers several pixels. Edges are
    // rounded the way the rasteriser decides pixel coverage (by the pixel's centre).
    const Rect& clip = clips_.back();
    float scaleX = pixelWidth_ / windowPoints_.width, scaleY = pixelHeight_ / windowPoints_.height;
    auto x0 = std::lround(clip.minX() * scaleX), x1 = std::lround(clip.maxX() * scaleX);
    auto y0 = std::lround(clip.minY() * scaleY), y1 = std::lround(clip.maxY() * scaleY);
    x0 = std::clamp<long>(x0, 0, pixelWidth_);
    x1 = std::clamp<long>(x1, x0, pixelWidth_);
    y0 = std::clamp<long>(y0, 0, pixelHeight_);
    y1 = std::clamp<long>(y1, y0, pixelHeight_);
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(x1 - x0),
              static_cast<GLsizei>(y1 - y0));
}

// --- the grid effect --------------------------------------------------------------------

bool GlRenderer::ContentStep::operator==(const ContentStep& other) const {
    if (kind != other.kind) return false;
    switch (kind) {
        case Kind::PushClip:
            return clip == other.clip;
        case Kind::PopClip:
            return true;
        case Kind::Quad:
            break;
    }
    if (name != other.name || u != other.u || v != other.v || width != other.width ||
        height != other.height || blend != other.blend || !(quad.color == other.quad.color))
        return false;
    for (int corner = 0; corner < 4; ++corner)
        if (quad.corners[corner] != other.quad.corners[corner] ||
            quad.uv[corner] != other.quad.uv[corner])
            return false;
    return true;
}

GlRenderer::GridPicture::~GridPicture() {
    if (still) glDeleteTextures(1, &still);
}

GlRenderer::GridPicture::GridPicture(GridPicture&& other) noexcept
    : target(std::move(other.target)),
      content(std::move(other.content)),
      holdsContent(other.holdsContent),
      textureGeneration(other.textureGeneration),
      windowPoints(other.windowPoints),
      still(std::exchange(other.still, 0)),
      stillHoldsContent(other.stillHoldsContent) {}

GlRenderer::GridPicture& GlRenderer::GridPicture::operator=(GridPicture&& other) noexcept {
    if (this == &other) return *this;
    if (still) glDeleteTextures(1, &still);
    target = std::move(other.target);
    content = std::move(other.content);
    holdsContent = other.holdsContent;
    textureGeneration = other.textureGeneration;
    windowPoints = other.windowPoints;
    still = std::exchange(other.still, 0);
    stillHoldsContent = other.stillHoldsContent;
    return *this;
}

GlRenderer::GridPicture* GlRenderer::gridPicture(int index, std::string* error) {
    if (gridPictures_.size() <= static_cast<size_t>(index)) gridPictures_.resize(index + 1);
    auto& picture = gridPictures_[static_cast<size_t>(index)];
    auto& target = picture.target;
    if (!target || target->width() != pixelWidth_ || target->height() != pixelHeight_) {
        target.reset();
        picture.holdsContent = false;
        picture.stillHoldsContent = false;
        target = GlRenderTarget::create(pixelWidth_, pixelHeight_, error);
        // Making a target binds its texture.
        boundTexture_ = 0;
    }
    return target ? &picture : nullptr;
}

void GlRenderer::drawContentSteps(const std::vector<ContentStep>& steps) {
    for (const auto& step : steps) {
        switch (step.kind) {
            case ContentStep::Kind::Quad:
                drawQuad(*step.texture, step.quad, step.blend);
                break;
            case ContentStep::Kind::PushClip:
                pushClip(step.clip);
                break;
            case ContentStep::Kind::PopClip:
                popClip();
                break;
        }
    }
}

GlRenderer::CellRange GlRenderer::cellsShowing(const std::vector<ContentStep>& content,
                                               int columns, int rows) const {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (const auto& step : content) {
        if (step.kind != ContentStep::Kind::Quad) continue;
        // A quad whose two triangles have no area (a sprite scaled to nothing) covers no
        // pixel of the picture.
        const Vec2* c = step.quad.corners;
        auto cross = [](Vec2 o, Vec2 a, Vec2 b) {
            return (a.x - o.x) * (b.y - o.y) - (b.x - o.x) * (a.y - o.y);
        };
        if (cross(c[0], c[1], c[2]) == 0 && cross(c[2], c[1], c[3]) == 0) continue;
        for (const Vec2& corner : step.quad.corners) {
            if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) return {0, columns, 0, rows};
            minX = any ? std::min(minX, corner.x) : corner.x;
            maxX = any ? std::max(maxX, corner.x) : corner.x;
            minY = any ? std::min(minY, corner.y) : corner.y;
            maxY = any ? std::max(maxY, corner.y) : corner.y;
            any = true;
        }
    }
    if (!any) return {};
    // Outside the quads every pixel of the picture stays cleared (transparent), and a cell
    // whose texture coordinates stay that far away samples only such pixels: drawn, it
    // would leave the window as it is. The margin (two pixels, in points) covers linear
    // filtering and rounding.
    float margin = 2 * pointsPerPixel_;
    float tileWidth = windowPoints_.width / columns, tileHeight = windowPoints_.height / rows;
    auto cell = [](float at, float tile, int count, bool up) {
        double cells = up ? std::ceil(at / tile) : std::floor(at / tile);
        return static_cast<int>(std::clamp(cells, 0.0, static_cast<double>(count)));
    };
    return {cell(minX - margin, tileWidth, columns, false), cell(maxX + margin, tileWidth, columns, true),
            cell(minY - margin, tileHeight, rows, false), cell(maxY + margin, tileHeight, rows, true)};
}

unsigned GlRenderer::stillPicture(GridPicture& picture) {
    if (!picture.still) {
        glGenTextures(1, &picture.still);
        glBindTexture(GL_TEXTURE_2D, picture.still);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        boundTexture_ = 0;
    }
    if (!picture.stillHoldsContent) {
        // Copied from the target's framebuffer, bound for the copy only.
        picture.target->bind();
        glBindTexture(GL_TEXTURE_2D, picture.still);
        boundTexture_ = 0;
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, picture.target->width(),
                         picture.target->height(), 0);
        ++stats_.gridCopies;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer_));
        glViewport(0, 0, pixelWidth_, pixelHeight_);
        picture.stillHoldsContent = true;
    }
    return picture.still;
}

void GlRenderer::drawGrid(int columns, int rows, const std::function<Vertex3(int, int)>& offset,
                          const std::function<void()>& drawContent) {
    if (!inFrame_) {
        warnOnce(kDrawOutsideFrame, "drawing outside beginFrame/endFrame is ignored");
        return;
    }
    // A grid inside a grid's content: that content is drawn the direct way instead.
    if (recording_) {
        recordingRefused_ = true;
        return;
    }
    if (columns <= 0 || rows <= 0 ||
        static_cast<long>(columns + 1) * (rows + 1) > kMaxGridVertices) {
        warnOnce(kGridTooLarge, "grid of " + std::to_string(columns) + " x " +
                                    std::to_string(rows) +
                                    " tiles cannot be drawn as a mesh; "
                                    "its content is drawn flat");
        drawContent();
        return;
    }
    flush();
    // What the content draws, asked first (drawing changes no state, so asking twice, as
    // a refused recording does, is harmless). Pictures met for the first time are
    // uploaded here.
    std::vector<ContentStep> content;
    recording_ = &content;
    recordingRefused_ = false;
    drawContent();
    recording_ = nullptr;
    bool recorded = !recordingRefused_;
    auto drawTheContent = [&] {
        if (recorded) {
            drawContentSteps(content);
        } else {
            drawContent();
        }
    };

    int index = gridsThisFrame_++;
    std::string error;
    GridPicture* picture = gridPicture(index, &error);
    if (!picture) {
        warnOnce(kGridTarget,
                 "no offscreen picture for a grid (" + error + "); its content is drawn flat");
        drawTheContent();
        return;
    }
    // Drawing into another framebuffer makes a software GPU finish what came before, and
    // drawing from the picture right after makes it wait for that: a picture that already
    // holds the same content (same steps, same pictures, same window) is drawn as it is.
    bool unchanged = recorded && picture->holdsContent &&
                     picture->textureGeneration == textures_->generation() &&
                     picture->windowPoints == windowPoints_ && picture->content == content;
    if (!unchanged) {
        // The content is drawn unclipped into its own picture; the clips in force apply
        // to the mesh that shows it.
        std::vector<Rect> outerClips = std::move(clips_);
        clips_.clear();
        applyScissor();
        int outerFramebuffer = framebuffer_;
        picture->target->bind();
        framebuffer_ = static_cast<int>(picture->target->framebuffer());
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        ++stats_.gridRedraws;

        drawTheContent();
        flush();
        if (!clips_.empty())
            warnOnce(kUnbalancedPush, "a clip was pushed and never popped in a grid");

        framebuffer_ = outerFramebuffer;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer_));
        glViewport(0, 0, pixelWidth_, pixelHeight_);
        clips_ = std::move(outerClips);
        applyScissor();
        // The steps point at this frame's pictures; only their GL names are compared later.
        picture = &gridPictures_[static_cast<size_t>(index)];
        picture->content = std::move(content);
        picture->holdsContent = recorded;
        picture->stillHoldsContent = false;
        picture->textureGeneration = textures_->generation();
        picture->windowPoints = windowPoints_;
    }
    CellRange cells = picture->holdsContent ? cellsShowing(picture->content, columns, rows)
                                            : CellRange{0, columns, 0, rows};
    if (cells.empty()) return;
    unsigned texture = unchanged ? stillPicture(*picture) : picture->target->texture();
    drawGridMesh(columns, rows, offset, texture, cells);
}

void GlRenderer::drawGridMesh(int columns, int rows, const std::function<Vertex3(int, int)>& offset,
                              unsigned texture, CellRange cells) {
    std::vector<GridVertex> mesh;
    mesh.reserve(static_cast<size_t>(columns + 1) * (rows + 1));
    float tileWidth = windowPoints_.width / columns, tileHeight = windowPoints_.height / rows;
    // Vertex (i, j) is at index j * (columns + 1) + i. The picture's row 0 is the bottom
    // of the window, so t grows with y.
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= columns; ++i) {
            Vertex3 moved = offset ? offset(i, j) : Vertex3{0, 0, 0};
            mesh.push_back({i * tileWidth + moved.x, j * tileHeight + moved.y, moved.z,
                            static_cast<float>(i) / columns, static_cast<float>(j) / rows});
        }
    }
    bindIndexBuffer(gridIndexBuffer_);
    if (columns != gridIndexColumns_ || rows != gridIndexRows_ || !(cells == gridIndexCells_)) {
        std::vector<GLushort> indices;
        indices.reserve(static_cast<size_t>(columns) * rows * 6);
        for (int j = cells.j0; j < cells.j1; ++j) {
            for (int i = cells.i0; i < cells.i1; ++i) {
                auto bottomLeft = static_cast<GLushort>(j * (columns + 1) + i);
                auto topLeft = static_cast<GLushort>(bottomLeft + columns + 1);
                for (GLushort index :
                     {bottomLeft, static_cast<GLushort>(bottomLeft + 1), topLeft, topLeft,
                      static_cast<GLushort>(bottomLeft + 1), static_cast<GLushort>(topLeft + 1)}) {
                    indices.push_back(index);
                }
            }
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                     GL_STATIC_DRAW);
        gridIndexColumns_ = columns;
        gridIndexRows_ = rows;
        gridIndexCells_ = cells;
    }

    useLayout(Layout::Grid);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.size() * sizeof(GridVertex)),
                 mesh.data(), GL_STREAM_DRAW);
    applyBlend(BlendMode::Normal);  // the picture is premultiplied like everything else
    bindTexture(texture);
    setProjection(true);
    glDrawElements(GL_TRIANGLES, (cells.i1 - cells.i0) * (cells.j1 - cells.j0) * 6,
                   GL_UNSIGNED_SHORT, nullptr);
    setProjection(false);
    ++stats_.drawCalls;
}

}  // namespace cradle
