#pragma once
// The base of the sprite images that keep the engine's standard drawing (simple, sliced, tiled, filled)
// and change only their material: each keeps one private copy of the material it is given to draw with,
// made again when that material changes, and writes its parameters into the copy every time the
// material is asked for. The copy is never saved; disabling the image drops it, so the next draw makes a
// new one. Without a designer material the kind's own default material (made from its shader) is the
// base.

#include <memory>

#include "engine/render/Material.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"

namespace wf::ui {

class MaterialCopyImage : public Image {
public:
    Material* GetModifiedMaterial(Material* baseMaterial) override;
    // The private copy drawn with; null before the first draw and after a disable.
    Material* ModifiedMaterial() const { return _modifiedMaterial.get(); }

    // The squared distance of two values summed over their components, under which a setter sees no
    // change.
    static constexpr float kChangeEpsilon = 1e-10f;
    static bool Differ(Color a, Color b);
    static bool Differ(Vector2 a, Vector2 b);

protected:
    // The material used when the designer set none; null keeps the engine's default.
    virtual const std::shared_ptr<Material>& KindDefaultMaterial() const = 0;
    virtual void WriteParameters(Material& material) = 0;
    // A material made from a shader of that name, for a kind's shared default.
    static std::shared_ptr<Material> MakeShaderMaterial(const char* shaderName);

    void OnDisable() override;

private:
    Material* _defaultMaterial = nullptr;
    std::unique_ptr<Material> _modifiedMaterial;
    std::unique_ptr<Material> _retiredMaterial;

public:
    WF_SERIALIZABLE_BASES(MaterialCopyImage, Image)
};

}  // namespace wf::ui
