#pragma once
// Render textures: textures a camera or a blit draws into, and the engine's pool of temporary ones.
// Headless there is no rasteriser, so a render texture holds no pixels: it keeps its description (size,
// depth buffer, format, samples, mipmaps, filter) and the record of what was drawn into it since it was
// last taken from the pool — a camera's render or a blit of another texture through a material pass. A
// camera clears its target, so its render starts the record anew; each blit adds to it. The record keeps
// the latest kMaxRecordedDraws draws: a texture redrawn all through a level must not grow without end.
//
// GetTemporary hands out a released texture of the same description when the pool holds one, else a new
// one; ReleaseTemporary gives it back. A released texture may be handed out again by a later request;
// holders must not draw into it after releasing it. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Texture.h"

namespace wf {

class Mesh;

class Camera;
class Material;

enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, Default = 7, RGB565 = 4, R8 = 16 };

struct RenderTextureDescriptor {
    int width = 0;
    int height = 0;
    int depthBufferBits = 0;
    RenderTextureFormat format = RenderTextureFormat::Default;
    int msaaSamples = 1;
    bool useMipMap = false;

    friend bool operator==(const RenderTextureDescriptor&, const RenderTextureDescriptor&) = default;
};

class RenderTexture : public Texture {
public:
    // One thing drawn into the texture.
    struct Draw {
        enum class Kind { CameraRender, Blit };
        Kind kind = Kind::Blit;
        // The rendering camera's object name (camera renders).
        std::string camera;
        // The copied texture (blits); expires with it.
        std::weak_ptr<const Texture> source;
        // The material's shader name and the pass used; empty and -1 for a plain copy.
        std::string shader;
        int pass = -1;
    };

    static constexpr std::size_t kMaxRecordedDraws = 64;

    explicit RenderTexture(const RenderTextureDescriptor& descriptor);

    const RenderTextureDescriptor& Descriptor() const { return _descriptor; }
    int DepthBufferBits() const { return _descriptor.depthBufferBits; }
    RenderTextureFormat Format() const { return _descriptor.format; }
    int AntiAliasing() const { return _descriptor.msaaSamples; }
    bool UseMipMap() const { return _descriptor.useMipMap; }

    // What was drawn into the texture, oldest first.
    const std::vector<Draw>& Draws() const { return _draws; }
    // Adds the draw; beyond kMaxRecordedDraws the oldest goes.
    void RecordDraw(Draw draw);

    // A temporary texture of the description (sizes below 1 are raised to 1), bilinear and with an empty
    // record, from the pool or new.
    static std::shared_ptr<RenderTexture> GetTemporary(const RenderTextureDescriptor& descriptor);
    static std::shared_ptr<RenderTexture> GetTemporary(
        int width, int height, int depthBufferBits = 0,
        RenderTextureFormat format = RenderTextureFormat::Default, int antiAliasing = 1);
    // Gives a temporary texture back to the pool; null, or one not handed out by GetTemporary, is ignored.
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    // How many temporary textures are handed out and not released.
    static int TemporaryInUse();
    // Empties the pool and forgets the handed-out textures (tests).
    static void ResetTemporaryPool();

private:
    RenderTextureDescriptor _descriptor;
    std::vector<Draw> _draws;
};

// Drawing a texture into another without a camera.
class Graphics {
public:
    // Copies the source into the destination through the material's pass (without a material, a plain
    // copy); records the draw on the destination (a null destination is the screen) and raises Blitted.
    static void Blit(const std::shared_ptr<Texture>& source,
                     const std::shared_ptr<RenderTexture>& destination, const Material* material = nullptr,
                     int pass = -1);

    struct BlitInfo {
        const Texture* source = nullptr;
        const RenderTexture* destination = nullptr;
        const Material* material = nullptr;
        int pass = -1;
    };
    // Raised by every blit, while the material still holds the values it was drawn with.
    static Event<const BlitInfo&>& Blitted();

    // Draws the mesh once more this frame with the material, placed by the matrix, without a renderer
    // (a flash over a model). Headless, nothing is drawn: the draw is raised through MeshDrawn, while the
    // material still holds the values it was drawn with.
    static void DrawMesh(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& matrix,
                         const Material* material);

    struct MeshDrawInfo {
        const Mesh* mesh = nullptr;
        Matrix4x4 matrix;
        const Material* material = nullptr;
    };
    static Event<const MeshDrawInfo&>& MeshDrawn();
};

}  // namespace wf
