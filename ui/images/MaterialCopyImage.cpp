/*
 * Gives an image its own copy of the material it draws with and refreshes the parameters in it at
 * each request. Derived classes supply the default base and the values; disabling sets the copy
 * aside until the next request.
 */
#include "ui/images/MaterialCopyImage.h"

namespace wf::ui {

// Alpha weighs as much as the colour channels. A change of 0.001 in one channel gives 1e-6 and
// counts; 1e-6 gives 1e-12 and does not.
bool MaterialCopyImage::Differ(Color a, Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da >= kChangeEpsilon;
}

bool MaterialCopyImage::Differ(Vector2 a, Vector2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy >= kChangeEpsilon;
}

std::shared_ptr<Material> MaterialCopyImage::MakeShaderMaterial(const char* shaderName) {
    auto material = std::make_shared<Material>(Shader::Find(shaderName));
    material->SetName(shaderName);
    return material;
}

Material* MaterialCopyImage::GetModifiedMaterial(Material* baseMaterial) {
    if (!CustomMaterial())
        if (const std::shared_ptr<Material>& kind = KindDefaultMaterial()) baseMaterial = kind.get();
    // The base class goes first, so the copy is taken from its result.
    Material* masked = Image::GetModifiedMaterial(baseMaterial);
    if (!masked) return masked;
    // Compared by address: while the same base comes back the copy is kept and only its parameters
    // are rewritten.
    if (masked != _defaultMaterial || !_modifiedMaterial) {
        _defaultMaterial = masked;
        _modifiedMaterial = std::make_unique<Material>(*masked);
        _modifiedMaterial->SetHideFlags(HideFlags::HideAndDontSave);
    }
    // Freed only after a new copy exists, which the caller now receives in its place.
    _retiredMaterial.reset();
    WriteParameters(*_modifiedMaterial);
    return _modifiedMaterial.get();
}

void MaterialCopyImage::OnDisable() {
    Image::OnDisable();
    _defaultMaterial = nullptr;
    // The graphic still points at the copy until its next material rebuild: it is freed there.
    _retiredMaterial = std::move(_modifiedMaterial);
}

}  // namespace wf::ui
