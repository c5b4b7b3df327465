/*
 * Lends out temporary render textures from one pool for the whole process and records the blits
 * and camera renders made into a texture. GetTemporary takes a texture from the free list or makes
 * one and enters it as in use; ReleaseTemporary moves it back. A blit is first recorded on its
 * destination and then raised as an event, while a mesh draw is only raised.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/render/Material.h"

namespace wf {
namespace {

struct Pool {
    std::vector<std::shared_ptr<RenderTexture>> free;
    // Owning pointers: a texture whose holder drops it without a release stays alive here and goes
    // on counting in TemporaryInUse.
    std::vector<std::shared_ptr<RenderTexture>> inUse;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor)
    : Texture({}, descriptor.width, descriptor.height), _descriptor(descriptor) {
    // The size is read back from the base class, so the description agrees with Width() and
    // Height().
    _descriptor.width = Width();
    _descriptor.height = Height();
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& descriptor) {
    RenderTextureDescriptor wanted = descriptor;
    // Raised before the search, because descriptions are compared whole: a request for 0 x 0 looks
    // for a 1 x 1 texture and, if there is none, makes one.
    wanted.width = std::max(1, wanted.width);
    wanted.height = std::max(1, wanted.height);
    wanted.msaaSamples = std::max(1, wanted.msaaSamples);
    Pool& pool = ThePool();
    std::shared_ptr<RenderTexture> texture;
    auto found = std::find_if(pool.free.begin(), pool.free.end(),
                              [&](const auto& candidate) { return candidate->Descriptor() == wanted; });
    if (found != pool.free.end()) {
        // Copied before the erase, which makes the iterator invalid.
        texture = *found;
        pool.free.erase(found);
    } else {
        texture = std::make_shared<RenderTexture>(wanted);
    }
    // A reused texture still carries the draws and the filter of its last holder. They are reset
    // here and not on release, so the record stays readable until the texture is lent again.
    texture->_draws.clear();
    texture->SetFilterMode(FilterMode::Bilinear);
    pool.inUse.push_back(texture);
    return texture;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBufferBits,
                                                           RenderTextureFormat format, int antiAliasing) {
    RenderTextureDescriptor descriptor;
    descriptor.width = width;
    descriptor.height = height;
    descriptor.depthBufferBits = depthBufferBits;
    descriptor.format = format;
    descriptor.msaaSamples = antiAliasing;
    return GetTemporary(descriptor);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return;
    Pool& pool = ThePool();
    auto found = std::find(pool.inUse.begin(), pool.inUse.end(), texture);
    // Already released, or never lent by the pool. Adding it anyway could list one texture twice
    // and lend it to two holders at once.
    if (found == pool.inUse.end()) return;
    pool.inUse.erase(found);
    pool.free.push_back(texture);
}

int RenderTexture::TemporaryInUse() {
    return static_cast<int>(ThePool().inUse.size());
}

void RenderTexture::ResetTemporaryPool() {
    ThePool() = Pool{};
}

void RenderTexture::RecordDraw(Draw draw) {
    if (draw.kind == Draw::Kind::CameraRender) _draws.clear();
    // Room is made before the push, so a full record of 64 drops its oldest draw and ends at 64
    // again.
    if (_draws.size() >= kMaxRecordedDraws) _draws.erase(_draws.begin());
    _draws.push_back(std::move(draw));
}

Event<const Graphics::BlitInfo&>& Graphics::Blitted() {
    static Event<const BlitInfo&> event;
    return event;
}

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                    const Material* material, int pass) {
    if (destination) {
        RenderTexture::Draw draw;
        draw.kind = RenderTexture::Draw::Kind::Blit;
        draw.source = source;
        // Without a material the pass argument is ignored, and both the record and the event say
        // -1.
        if (material) {
            draw.shader = material->ShaderName();
            draw.pass = pass;
        }
        destination->RecordDraw(std::move(draw));
    }
    // Raised for a null destination too. The event carries plain pointers that keep nothing alive,
    // and a listener finds the draw already on the destination's record.
    Blitted().Invoke(BlitInfo{source.get(), destination.get(), material, material ? pass : -1});
}

Event<const Graphics::MeshDrawInfo&>& Graphics::MeshDrawn() {
    static Event<const MeshDrawInfo&> event;
    return event;
}

void Graphics::DrawMesh(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& matrix,
                        const Material* material) {
    // A draw without a mesh or a material draws nothing.
    if (!mesh || !material) return;
    MeshDrawn().Invoke(MeshDrawInfo{mesh.get(), matrix, material});
}

}  // namespace wf
