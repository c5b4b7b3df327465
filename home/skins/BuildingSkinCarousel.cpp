/*
 * Builds a looping strip of building models and slides it with a tween. Initialize turns the
 * controller's buildings into items, and a move then changes two indices: one names the building
 * and stays in range, the other is the slot on the strip and may step past either end until
 * CheckWrap brings it back. CheckWrap runs inside the tween that MoveStrip starts and calls
 * MoveStrip again after a jump, so the two have to be changed together. Items are shown along the
 * path before a move and hidden once it settles.
 */
#include "home/skins/BuildingSkinCarousel.h"

#include <utility>

#include "app/lark/EngineClassesExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "home/skins/BuildingsViewController.h"
#include "scene/layers/ObjectLayer.h"
#include "ui/buttons/NimboButton.h"
#include "ui/scenes3d/UI3DSceneBase.h"

namespace wf::home {

// ---- one item ----

void BuildingView3DItem::Initialize(const settings::BuildingViewSettings& building, std::string skinId,
                                    BuildingsViewController& controller) {
    _buildingViewSettings = building;
    _selectedSkinId = std::move(skinId);
    // Kept as a plain pointer, so the controller has to outlive the item.
    _buildingsViewController = &controller;
}

void BuildingView3DItem::UpdateSkin(const std::string& skinId) {
    // The old model goes first and both references are cleared, so a skin without a template
    // leaves the item empty instead of showing the previous look. The skin id is recorded even
    // then.
    if (_buildingObject) Object::Destroy(_buildingObject.Get());
    _buildingObject.Reset(nullptr);
    _buildingObjectAnimator.Reset(nullptr);
    _shownSkinId = skinId;
    std::shared_ptr<const Template> source =
        _buildingsViewController ? _buildingsViewController->GetBuildingViewSkinPreview3DObject(skinId)
                                 : nullptr;
    if (!source) return;
    Transform* holder = _previewScene ? _previewScene->Holder() : nullptr;
    GameObject* model = Instantiate(*source, holder ? holder : &GetTransform());
    if (!model) return;
    lark::EngineClassesExtensions::SetLayerRecursively(model, scene::ObjectLayer::Render3Dto2D());
    _buildingObject.Reset(model);
    _buildingObjectAnimator.Reset(model->GetComponentInChildren<Animator>(true));
}

void BuildingView3DItem::SetVisible(bool visible) {
    if (visible == _isVisible) return;
    _isVisible = visible;
    GameObject* stage = _previewScene ? _previewScene->gameObject() : nullptr;
    // With an animator, hiding is delayed: each layer is sent back to the default state, and the
    // stage stays active until the end of the frame so that the animator still has this frame to
    // take it. Without one there is nothing to rewind, and the stage is switched at once.
    if (!visible && _buildingObjectAnimator) {
        const AnimatorController& controller = _buildingObjectAnimator->Controller();
        for (int layer = 0; layer < int(controller.layers.size()); ++layer)
            _buildingObjectAnimator->Play(kDefaultState, layer);
        StartRoutine(DeactivateAtEndOfFrame());
    } else if (stage) {
        stage->SetActive(visible);
    }
    // A preview may have made a model while the item was hidden. That model is kept;
    // _selectedSkinId serves only when there is none.
    if (visible && !_buildingObject) UpdateSkin(_selectedSkinId);
}

Routine BuildingView3DItem::DeactivateAtEndOfFrame() {
    co_await WaitForEndOfFrame{};
    // The flag is read again because the item may have been shown once more within the same frame;
    // the stage then stays on.
    if (_previewScene && !_isVisible) _previewScene->GetGameObject().SetActive(false);
}

// ---- the strip ----

void BuildingViewSelectionController::Awake() {
    // The items are clones of the template, so its preferred width holds for all of them. Without
    // a layout element the width stays 0.
    if (_itemTemplate)
        if (auto* element = _itemTemplate->GetGameObject().GetComponent<LayoutElement>())
            _itemWidth = element->PreferredWidth();
    if (_itemsRoot)
        _itemsLayoutGroup.Reset(_itemsRoot->GetGameObject().GetComponent<HorizontalLayoutGroup>());
    if (_itemsLeftButton) _itemsLeftButton->AddOnClick([this] { MoveItemsToLeft(); });
    if (_itemsRightButton) _itemsRightButton->AddOnClick([this] { MoveItemsToRight(); });
}

void BuildingViewSelectionController::OnDestroy() {
    // The preview handler captures a bare this, so the connection has to end with the component.
    // The move is killed by the id that MoveStrip gave it.
    _previewed = EventConnection();
    if (_itemsRoot) Tweening::Kill(TweenId(_itemsRoot.Get()));
}

// To be called once: items are appended, and the index arithmetic relies on _items holding the
// buildings plus exactly one copy.
void BuildingViewSelectionController::Initialize(BuildingsViewController& controller) {
    _buildingsViewController = &controller;
    _previewed = controller.BuildingViewSkinPreviewed.Connect(
        [this](BuildingsViewController&, const std::string& building, const std::string& skin) {
            for (BuildingView3DItem* item : _items)
                if (item->BuildingId() == building) {
                    item->UpdateSkin(skin);
                    break;
                }
        });
    const std::vector<settings::BuildingViewSettings>& buildings = controller.GetBuildingsViewSettings();
    // The copy of the first building cannot be made without one: the strip stays empty.
    if (buildings.empty() || !_itemTemplate) return;
    Transform* root = _itemsRoot ? &_itemsRoot->GetTransform() : &GetTransform();
    auto add = [&](const settings::BuildingViewSettings& building) {
        BuildingView3DItem* item = Instantiate(_itemTemplate.Get(), root);
        item->GetGameObject().SetActive(true);
        item->Initialize(building, controller.GetBuildingViewSelectedSkin(building.BuildingId()), controller);
        _items.push_back(item);
    };
    for (const settings::BuildingViewSettings& building : buildings) add(building);
    add(buildings.front());
    // Both arguments are 0 here, so the strip is placed without a tween and the first item and its
    // copy are shown.
    ScrollToItem(_activeScrollItemIdx, _activeScrollItemIdx, false);
}

void BuildingViewSelectionController::MoveToItem(int offset) {
    const int count = int(_items.size());
    if (count < 2) return;
    // The copy is left out of the modulus. With three buildings count is 4, and a step left from 0
    // gives (0 - 1 + 4 - 1) % 3 = 2, the last building. Adding count - 1 keeps a single step from
    // going negative.
    _activeItemIdx = (_activeItemIdx + offset + count - 1) % (count - 1);
    const int from = _activeScrollItemIdx;
    // Not wrapped here: the tween needs a target beyond the end, such as -1, to keep sliding in
    // the same direction until CheckWrap shifts it.
    _activeScrollItemIdx += offset;
    ScrollToItem(_activeScrollItemIdx, from, true);
    SelectedBuildingChanged.Invoke(_items[std::size_t(_activeItemIdx)]->BuildingId());
}

void BuildingViewSelectionController::ScrollToItem(int toItemIdx, int fromItemIdx, bool animated) {
    UpdateItemsState(toItemIdx, fromItemIdx);
    MoveStrip(toItemIdx, animated);
}

void BuildingViewSelectionController::UpdateItemsState(int toItemIdx, int fromItemIdx) {
    const int count = int(_items.size());
    if (count < 2) return;
    const int n = count - 1;
    const int step = toItemIdx >= fromItemIdx ? 1 : -1;
    // Shows an item for each slot from start to target, since they slide through view on the way.
    // Slots outside the range are folded back: with n = 3, slot -1 gives ((-1 + 3) % 3 + 3) % 3 =
    // 2. Slot 0 shows the copy at the end as well.
    for (int f = fromItemIdx;; f += step) {
        if (f == 0) _items.back()->SetVisible(true);
        if (f == count - 1) _items.front()->SetVisible(true);
        _items[std::size_t(((f + n) % n + n) % n)]->SetVisible(true);
        if (f == toItemIdx) break;
    }
}

void BuildingViewSelectionController::UpdateItemsState() {
    const int count = int(_items.size());
    // Reached when the strip has settled. At the first or last slot the first item and its copy
    // are shown together, because they stand for the same building and a jump trades one for the
    // other. Elsewhere only the current slot stays visible.
    const bool atEnd = _activeScrollItemIdx == 0 || _activeScrollItemIdx == count - 1;
    for (int k = 0; k < count; ++k) {
        if (atEnd) {
            if (k == 0 || k == count - 1) _items[std::size_t(k)]->SetVisible(true);
        } else {
            _items[std::size_t(k)]->SetVisible(k == _activeScrollItemIdx);
        }
    }
}

float BuildingViewSelectionController::Spacing() const {
    return _itemsLayoutGroup ? _itemsLayoutGroup->Spacing() : 0.0f;
}

float BuildingViewSelectionController::RightPadding() const {
    return _itemsLayoutGroup ? float(_itemsLayoutGroup->Padding().right) : 0.0f;
}

float BuildingViewSelectionController::GetScrollPosition(int itemIdx) const {
    // Higher slots move the strip further left: width 200 and spacing 10 put slot 2 at -420. Slot
    // -1 lies at +210, which is what takes x above 0 in CheckWrap.
    return -(_itemWidth + Spacing()) * float(itemIdx);
}

void BuildingViewSelectionController::MoveStrip(int itemIdx, bool animated) {
    if (!_itemsRoot) return;
    RectTransform& strip = *_itemsRoot;
    const float x = GetScrollPosition(itemIdx);
    if (!animated) {
        strip.SetAnchoredPosition(Vector2(x, strip.AnchoredPosition().y));
        UpdateItemsState();
        return;
    }
    // The strip has one move at a time: a new one replaces the one under way and starts from
    // wherever the strip stands.
    Tweening::Kill(TweenId(&strip));
    Ref<RectTransform> target(&strip);
    Ref<BuildingViewSelectionController> self(this);
    const Vector2 end(x, strip.AnchoredPosition().y);
    Tween move = Tweening::To([target] { return target ? target->AnchoredPosition() : Vector2(); },
                              [target](Vector2 value) {
                                  if (target) target->SetAnchoredPosition(value);
                              },
                              end, kMoveDuration);
    // The hiding pass waits for the move to end, while the wrap check runs as it goes. When the
    // check jumps, its MoveStrip call kills this very sequence, and a fresh one of full duration
    // carries on to the shifted slot.
    Tweening::CreateSequence()
        .Append(move)
        .AppendCallback([self] {
            if (self) self->UpdateItemsState();
        })
        .SetId(TweenId(&strip))
        .OnUpdate([self, animated] {
            if (self) self->CheckWrap(animated);
        });
}

void BuildingViewSelectionController::CheckWrap(bool animated) {
    if (!_itemsRoot) return;
    RectTransform& strip = *_itemsRoot;
    const int count = int(_items.size());
    const float x = strip.AnchoredPosition().x;
    const float width = strip.GetRect().width;
    const float w = _itemWidth, r = RightPadding(), s = Spacing();
    // For four items of width 200, spacing 10, no right padding and a strip 830 wide, jump is 830
    // - 200 - 0 - 5 = 625. Moving right towards slot 3, x = -626 is below -625, so the strip is
    // put at -1 and slot 3 becomes slot 0.
    const float jump = width - w - r - s / 2;
    const Vector2 at = strip.AnchoredPosition();
    if (x > 0) {
        // Slot and position are shifted before the new move starts, so that it runs from beside
        // its target and not across the whole strip.
        _activeScrollItemIdx += count - 1;
        strip.SetAnchoredPosition(Vector2(x - jump, at.y));
        MoveStrip(_activeScrollItemIdx, true);
    } else if (x < w - width + r + s / 2) {
        _activeScrollItemIdx -= count - 1;
        strip.SetAnchoredPosition(Vector2(x + jump, at.y));
        MoveStrip(_activeScrollItemIdx, animated);
    }
}

BuildingViewSkinPreview::BuildingViewSkinPreview()
    : DitheringValuePropertyId(Shader::PropertyToID(kDitheringValue)) {}

void BuildingViewSkinPreview::Prepare() {
    if (GameObject* dark = _darkObject.Get()) dark->SetActive(true);
    if (MeshRenderer* colored = _coloredObject.Get()) {
        // Materials without the dithering property are left alone but stay in the list, so every
        // material keeps its slot when the list is set back.
        std::vector<std::shared_ptr<Material>> materials = colored->Materials();
        for (const std::shared_ptr<Material>& material : materials)
            if (material && material->HasProperty(DitheringValuePropertyId))
                material->SetInt(DitheringValuePropertyId, 0);
        colored->SetMaterials(std::move(materials));
    }
    // The layer is looked up by name on each animator, as its index may differ between them.
    for (const Ref<Animator>& reference : _animators)
        if (Animator* animator = reference.Get())
            animator->SetLayerWeight(animator->GetLayerIndex(_layerName), 1);
}

}  // namespace wf::home

WF_COMPONENT(wf::home::BuildingView3DItem, "BuildingView3DItem");
WF_COMPONENT(wf::home::BuildingViewSelectionController, "BuildingViewSelectionController");
WF_COMPONENT(wf::home::BuildingViewSkinPreview, "BuildingViewSkinPreview");
