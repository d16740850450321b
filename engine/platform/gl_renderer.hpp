// GlRenderer: the engine's Canvas on OpenGL ES 2.0, written to the subset WebGL 1 also
// offers (GLSL ES 1.00, no vertex array objects, no buffer mapping, non-power-of-two
// textures clamped to the edge without mipmaps), so phones and browsers can share it.
//
// Implemented: textured quads with tint and opacity, normal and additive blending, draws
// batched by picture and blend mode (a quad joins an earlier batch of its picture when
// nothing drawn since covers any of its pixels, so the image is the same as in call order;
// quads outside the window or the clip are not sent); nested scissor clips; the
// grid effect (content drawn into a texture of the window's size, then drawn as a
// deformed mesh seen in perspective); hi-DPI (points are mapped onto any pixel size).
// Missing: depth, stencil masks, custom shaders, blend modes beyond the two.
// Needs: a current GLES2 context (libGLESv2) for every call, including the destructor;
// one renderer per context.
//
// Colours: pictures are uploaded premultiplied by alpha, and so is everything the
// renderer writes. A quad's colour is straight: its rgb tints the picture and its alpha
// (the node's opacity) scales the whole result. Normal blending is "over" (one, one minus
// source alpha); additive adds the picture's colour weighted by its alpha (one, one).
// Over an opaque clear colour the framebuffer then holds ordinary colours.
//
// A frame: `beginFrame` (clears the framebuffer bound at that moment: the window's, or a
// render target's), any number of draws, `endFrame` (submits what is batched). Batches
// wait to be submitted until the frame ends, a clip changes or a grid is drawn. Pictures
// are uploaded on first draw and their GPU copies go when the pictures do.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/canvas.hpp"

namespace cradle {

class GlProgram;
class GlRenderTarget;
class GlTextureStore;

class GlRenderer : public Canvas {
public:
    // Needs the context current; nothing, with the shader log in `error`, on failure.
    static std::unique_ptr<GlRenderer> create(std::string* error);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Starts a frame drawn in window points (origin bottom-left, y up) onto
    // `pixelWidth` x `pixelHeight` pixels of the bound framebuffer, cleared to `clear`.
    void beginFrame(Size windowPoints, int pixelWidth, int pixelHeight, Color4B clear);
    // Submits the frame; presenting it (swapping buffers, reading pixels) is the caller's.
    void endFrame();

    void drawQuad(const Texture& texture, const Quad& quad, BlendMode blend) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    void drawGrid(int columns, int rows, const std::function<Vertex3(int, int)>& offset,
                  const std::function<void()>& drawContent) override;

    struct FrameStats {
        int drawCalls = 0;
        int quads = 0;
        int textureUploads = 0;
        int textureRefills = 0;  // uploads that filled the texture of a picture gone
        // Grids whose content was drawn into their offscreen picture (each a switch of
        // framebuffer and back, which makes a software GPU start on what came before), and
        // pictures copied into a plain texture to be shown from.
        int gridRedraws = 0;
        int gridCopies = 0;
    };
    // Of the frame in progress, or of the last one after `endFrame`.
    const FrameStats& frameStats() const { return stats_; }
    // GPU textures alive now (pictures drawn at least once and not yet gone).
    int gpuTextureCount() const;
    // Their bytes (as uploaded: cropped pictures count their crop).
    std::size_t gpuTextureBytes() const;

private:
    GlRenderer();

    struct Vertex {
        float x, y;
        float u, v;
        std::uint8_t r, g, b, a;
    };
    struct GridVertex {
        float x, y, z;
        float u, v;
    };
    enum class Layout { None, Quads, Grid };

    // A box in window points: minX, minY, maxX, maxY.
    using Box = std::array<float, 4>;
    // Quads waiting to be submitted that share a picture and a blend mode, the box around
    // every pixel each of them may cover, and the box around all of those.
    struct Batch {
        unsigned texture = 0;
        BlendMode blend = BlendMode::Normal;
        std::vector<Vertex> vertices;
        std::vector<Box> boxes;
        Box bounds{};
    };
    // The batch a quad covering `box` joins: the latest one of its picture and blend mode
    // with no quad of a later batch overlapping it, or a new one.
    Batch& batchFor(unsigned texture, BlendMode blend, const Box& box);
    // Submits the batches waiting, in order.
    void flush();
    void useLayout(Layout layout);
    void applyBlend(BlendMode blend);
    void bindTexture(unsigned texture);
    void bindIndexBuffer(unsigned buffer);
    void applyScissor();
    void setProjection(bool perspective);
    void warnOnce(int which, const std::string& message);
    // What a grid's content asked for: drawn into the grid's picture from this list, and
    // kept with the picture so the next frame can tell whether it still shows the same.
    struct ContentStep {
        enum class Kind { Quad, PushClip, PopClip };
        Kind kind = Kind::Quad;
        const Texture* texture = nullptr;  // for drawing it in this frame only
        unsigned name = 0;                 // the GL texture and the place in it, compared
        float u = 0, v = 0, width = 0, height = 0;
        Quad quad;
        BlendMode blend = BlendMode::Normal;
        Rect clip;
        bool operator==(const ContentStep& other) const;
    };
    // The offscreen picture of one grid of the frame (the first grid drawn, the second...),
    // kept between frames with what it holds.
    struct GridPicture {
        GridPicture() = default;
        ~GridPicture();
        GridPicture(GridPicture&& other) noexcept;
        GridPicture& operator=(GridPicture&& other) noexcept;

        std::unique_ptr<GlRenderTarget> target;
        std::vector<ContentStep> content;
        bool holdsContent = false;
        std::uint64_t textureGeneration = 0;
        Size windowPoints;
        // A copy of the target's picture in a plain texture (GL name, 0: none yet), made
        // once the same content is shown a second time: a software GPU samples a texture
        // that is also a framebuffer's far more slowly.
        unsigned still = 0;
        bool stillHoldsContent = false;
    };
    // The cells of a grid whose picture is not transparent all over: columns i0 <= i < i1,
    // rows j0 <= j < j1.
    struct CellRange {
        int i0 = 0, i1 = 0, j0 = 0, j1 = 0;
        bool empty() const { return i0 >= i1 || j0 >= j1; }
        bool operator==(const CellRange&) const = default;
    };
    GridPicture* gridPicture(int index, std::string* error);
    void drawContentSteps(const std::vector<ContentStep>& steps);
    // The cells that show some of the recorded content, with a margin for filtering.
    CellRange cellsShowing(const std::vector<ContentStep>& content, int columns, int rows) const;
    unsigned stillPicture(GridPicture& picture);
    void drawGridMesh(int columns, int rows, const std::function<Vertex3(int, int)>& offset,
                      unsigned texture, CellRange cells);

    std::unique_ptr<GlProgram> program_;
    std::unique_ptr<GlTextureStore> textures_;
    int projectionUniform_ = -1;
    int textureUniform_ = -1;
    unsigned vertexBuffer_ = 0;
    unsigned quadIndexBuffer_ = 0;
    unsigned gridIndexBuffer_ = 0;
    // What the grid index buffer holds.
    int gridIndexColumns_ = 0, gridIndexRows_ = 0;
    CellRange gridIndexCells_;
    Layout layout_ = Layout::None;

    bool inFrame_ = false;
    Size windowPoints_;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    float pointsPerPixel_ = 1;  // of this frame: what a pixel measures in window points
    int framebuffer_ = 0;  // the one being drawn into now

    // The batches waiting (the first `pendingBatches_`; the rest keep their storage for
    // later ones) and their quads.
    std::vector<Batch> batches_;
    int pendingBatches_ = 0;
    int pendingQuads_ = 0;

    // GL state as this frame last set it, so flushes skip calls that would change nothing
    // (0 or no value: not known, set it).
    unsigned boundTexture_ = 0;
    unsigned boundIndexBuffer_ = 0;
    int appliedBlend_ = -1;

    std::vector<Rect> clips_;
    // One picture per grid drawn in a frame, kept while later frames draw as many grids.
    std::vector<GridPicture> gridPictures_;
    int gridsThisFrame_ = 0;
    // While a grid's content is asked what it draws: where its steps go.
    std::vector<ContentStep>* recording_ = nullptr;
    // Set when that content draws a grid of its own, which cannot be kept as steps.
    bool recordingRefused_ = false;

    FrameStats stats_;
    std::uint64_t uploadsAtFrameStart_ = 0;
    std::uint64_t refillsAtFrameStart_ = 0;
    unsigned warned_ = 0;
};

}  // namespace cradle
