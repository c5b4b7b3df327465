/*
 * Draws an island's flag from tinted sprites cut out by masks, and writes the island's name. Flag
 * turns a saved record into colours, sprites and masks through the game settings and hands them to
 * its MaskedImage layers, which put the mask into their mesh and material. Flag and IslandName
 * read the current location from the save and can redraw on its update events, subscribing when
 * enabled and unsubscribing when disabled.
 */
#include "travel/Flag.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/VertexHelper.h"
#include "settings/GameSettings.h"
#include "settings/VezoderuSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"

namespace wf::session::travel {

// ---- MaskedImage ----

namespace {
// The clamp keeps the cast within a byte: 1.2 gives 255, and 0.5 gives 127.5, which rounds to the
// even 128.
std::uint8_t Channel(float value) {
    // Rounded half to even, as the colour's 8-bit conversion is.
    return static_cast<std::uint8_t>(std::nearbyint(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
// The rectangle holds its low corner in x, y and its high corner in z, w. With (0.25, 0, 0.75, 1),
// u = 1 and v = 0 give (0.75, 0).
Vector4 Interpolated(const Vector4& outer, float u, float v) {
    return Vector4(outer.x + (outer.z - outer.x) * u, outer.y + (outer.w - outer.y) * v, 0.0f, 0.0f);
}
}  // namespace

// Both are marked dirty because the mask's UVs are stored in the vertices and its texture in the
// material.
void MaskedImage::SetMask(std::shared_ptr<Sprite> mask) {
    _mask = std::move(mask);
    SetVerticesDirty();
    SetMaterialDirty();
}

void MaskedImage::OnPopulateMesh(VertexHelper& vertices) {
    vertices.Clear();
    const Rect rect = GetPixelAdjustedRect();
    const Color c = GetColor();
    const Color32 color(Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
    const std::shared_ptr<Sprite>& sprite = OverrideSprite();
    const Vector4 outer = sprite ? sprite->OuterUV() : Vector4(0, 0, 1, 1);
    // The mask has its own UVs, as its sprite may lie elsewhere in a different texture. Without a
    // sprite the full 0 to 1 range is used.
    const Vector4 maskOuter = _mask ? _mask->OuterUV() : Vector4(0, 0, 1, 1);
    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    const float corners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const auto& corner : corners) {
        const float u = corner[0], v = corner[1];
        const Vector3 position(rect.x + rect.width * u, rect.y + rect.height * v, 0.0f);
        vertices.AddVert(position, color, Interpolated(outer, u, v), Interpolated(maskOuter, u, v),
                         Vector3(0, 0, -1), Vector4(1, 0, 0, -1));
    }
    // The two triangles share the diagonal from corner 0 to corner 2, so the corner order above
    // must not change alone.
    vertices.AddTriangle(0, 1, 2);
    vertices.AddTriangle(2, 3, 0);
}

// The mask goes into a private copy, since writing it to the base would change every graphic
// sharing that material. The copy is kept while the base stays the same; this object owns it, so
// the returned pointer ends with a new base or with OnDisable.
Material* MaskedImage::GetModifiedMaterial(Material* baseMaterial) {
    Material* base = Image::GetModifiedMaterial(baseMaterial);
    if (!base) return base;
    if (base != _unmaskedMaterial || !_maskedMaterial) {
        _unmaskedMaterial = base;
        _maskedMaterial = std::make_shared<Material>(*base);
    }
    _maskedMaterial->SetTexture("_MaskTex", _mask ? _mask->GetTexture() : nullptr);
    return _maskedMaterial.get();
}

void MaskedImage::OnDisable() {
    _unmaskedMaterial = nullptr;
    _maskedMaterial.reset();
    Image::OnDisable();
}

// ---- Flag ----

namespace {
std::shared_ptr<Sprite> NamedOrNone(const std::string& name) {
    return name.empty() ? nullptr : Sprite::Named(name);
}
// Without a colour entry the layer turns plain white and loses its sprite, so nothing of the
// previous flag remains.
void Paint(MaskedImage* layer, const settings::VezoderuColor* color) {
    if (!layer) return;
    layer->SetColor(color ? color->Color() : Color::white);
    layer->SetSprite(color ? NamedOrNone(color->Sprite()) : nullptr);
}
}  // namespace

void Flag::UpdateFlag(const storage::FlagDataContainer* record) {
    if (!record) return;
    // Copied before the settings are looked up, so the record is kept even when nothing can be
    // drawn yet.
    _flagData = *record;
    auto settings = settings::GameSettings::Instance();
    if (!settings) return;
    Paint(_back.Get(), settings->GetVezoderuColorOrDefault(record->FlagColorType()));
    if (_pattern) {
        Paint(_pattern.Get(), settings->GetVezoderuColorOrPatternDefault(record->FlagPatternColorType()));
        const settings::VezoderuPattern* pattern =
            settings->GetVezoderuPatternOrDefault(record->FlagPatternType());
        std::shared_ptr<Sprite> mask = pattern ? NamedOrNone(pattern->View()) : nullptr;
        _pattern->SetMask(mask);
        // A pattern without a mask has no shape to show, so its whole object is switched off, and
        // on again once a mask is found.
        _pattern->GetGameObject().SetActive(mask != nullptr);
    }
    if (_emblem) {
        Paint(_emblem.Get(), settings->GetVezoderuColorOrEmblemDefault(record->FlagEmblemColorType()));
        const settings::VezoderuEmblem* emblem =
            settings->GetVezoderuEmblemOrDefault(record->FlagEmblemType());
        _emblem->SetMask(emblem ? NamedOrNone(emblem->View()) : nullptr);
    }
}

void Flag::DrawCurrentIsland() {
    auto save = storage::SaveGroup<storage::SaveLocationMembers>();
    auto settings = settings::GameSettings::Instance();
    if (!save || !settings) return;
    const std::string location = save->CurrentLocation();
    // A level that is not on the islands map has no flag of its own, and the one already drawn
    // stays.
    if (!settings->GetIslandMapContainerByLevelName(location)) return;
    UpdateFlag(&save->GetIslandFlagData(location));
}

void Flag::DeferredEnable() {
    if (!autoUpdate) return;
    DrawCurrentIsland();
    auto save = storage::SaveGroup<storage::SaveLocationMembers>();
    if (!save) return;
    // Dropping the old handle first leaves a single subscription when enabling runs twice. The
    // callback captures this, so DeferredDisable has to remove it before the flag goes away.
    save->FlagUpdated.Unsubscribe(_flagUpdated);
    _flagUpdated = save->FlagUpdated.Subscribe([this] { DrawCurrentIsland(); });
}

void Flag::DeferredDisable() {
    if (auto save = storage::SaveGroup<storage::SaveLocationMembers>())
        save->FlagUpdated.Unsubscribe(_flagUpdated);
    _flagUpdated = 0;
}

// ---- IslandName ----

void IslandName::UpdateName() {
    auto save = storage::SaveGroup<storage::SaveLocationMembers>();
    if (!save || !_name) return;
    const std::string location = save->CurrentLocation();
    if (location.empty()) return;
    _name->SetText(save->GetIslandName(storage::SaveLocationMembers::CheckLocationName(location)));
}

void IslandName::DeferredEnable() {
    auto save = storage::SaveGroup<storage::SaveLocationMembers>();
    if (_autoUpdate && save) {
        save->IslandNameUpdated.Unsubscribe(_nameUpdated);
        _nameUpdated = save->IslandNameUpdated.Subscribe([this] { UpdateName(); });
    }
    // Runs even without auto-update, so the name is written once on enabling; a Flag without
    // auto-update waits for an UpdateFlag call instead.
    UpdateName();
}

void IslandName::DeferredDisable() {
    if (auto save = storage::SaveGroup<storage::SaveLocationMembers>())
        save->IslandNameUpdated.Unsubscribe(_nameUpdated);
    _nameUpdated = 0;
}

}  // namespace wf::session::travel

WF_COMPONENT(wf::session::travel::MaskedImage, "MaskedImage");

WF_COMPONENT(wf::session::travel::Flag, "Flag");

WF_COMPONENT(wf::session::travel::IslandName, "IslandName");
