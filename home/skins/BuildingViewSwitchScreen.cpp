/*
 * Runs the screen: the strip picks a building and the list shows that building's skins as cells.
 * When the strip turns, the screen looks up the building, has the list swap its cells and changes
 * the name. A click goes from a cell to the list and on to the controller, whose preview and
 * purchase events come back to restyle or refill the cells, so their look follows the controller
 * and not the click itself. Tweens are keyed by the object they belong to, which lets a new one
 * replace the old and lets OnDestroy stop them.
 */
#include "home/skins/BuildingViewSwitchScreen.h"

#include <algorithm>
#include <utility>

#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "home/skins/BuildingSkinCarousel.h"
#include "home/skins/BuildingsViewController.h"
#include "home/skins/ObjectView.h"
#include "services/text/LocalizedTextModule.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/badges/ButtonWithBadge.h"
#include "ui/badges/NotificationBadge.h"
#include "ui/buttons/NimboButton.h"

namespace wf::home {

using ui::TweenPresetExtensions::DOFade;

// ---- one cell ----

void BuildingViewSkinItem::Awake() {
    if (_button) _button->AddOnClick([this] { OnClick(); });
    if (_lockButton)
        _lockButton->AddOnClick([this] {
            // An empty cell has no skin, so its lock button does nothing.
            if (_buildingsViewController && _buildingViewSkinSettings)
                _buildingsViewController->TryOpenSkinLockedSource(_buildingViewSkinSettings->SkinId());
        });
}

const std::string& BuildingViewSkinItem::SkinId() const {
    // The function returns a reference, so the empty id has to outlive the call.
    static const std::string none;
    return _buildingViewSkinSettings ? _buildingViewSkinSettings->SkinId() : none;
}

void BuildingViewSkinItem::OnClick() {
    // A selected cell ignores further clicks, and an empty one has nothing to select.
    if (_activeState == State::Default) Selected.Invoke(*this);
}

void BuildingViewSkinItem::Initialize(State initState, const settings::BuildingViewSkinSettings* skin,
                                      BuildingsViewController& controller) {
    // Cells are reused, and UpdateState returns early when the state is unchanged. Resetting to
    // None forces a full refresh, for example when a Default cell becomes a Default cell of
    // another skin with a different badge.
    _activeState = State::None;
    _buildingsViewController = &controller;
    if (skin)
        _buildingViewSkinSettings = *skin;
    else
        _buildingViewSkinSettings.reset();
    // Comes after the controller and the skin are stored, because the badge is worked out from
    // both.
    UpdateState(initState);
    if (skin) {
        std::optional<std::string> icon = controller.GetBuildingViewSkinIcon(skin->SkinId());
        if (_icon) _icon->SetSprite(icon ? Sprite::Named(*icon) : nullptr);
        SetIsLocked(controller.IsBuildingViewSkinLocked(skin->SkinId()));
    } else {
        SetIsLocked(false);
    }
}

void BuildingViewSkinItem::UpdateState(State state) {
    if (state == _activeState) return;
    _activeState = state;
    // Starts from the look of a filled cell, which the Empty case below then reverses. This way a
    // cell that was empty gets its icon back without a branch of its own.
    if (_icon) _icon->GetGameObject().SetActive(true);
    if (_emptyIcon) _emptyIcon->GetGameObject().SetActive(false);
    // Asked again at every change of state, so a skin that stops being new loses its badge when
    // its cell is next restyled. A cell without a skin shows none.
    if (_notificationBadge)
        _notificationBadge->SetActive(_buildingViewSkinSettings && _buildingsViewController &&
                                          _buildingsViewController->IsNewBuildingViewSkin(SkinId()),
                                      true);
    if (state == State::Empty) {
        if (_icon) _icon->GetGameObject().SetActive(false);
        if (_emptyIcon) _emptyIcon->GetGameObject().SetActive(true);
    }
    const SkinCellColorScheme& scheme = state == State::Selected ? _selectedColorScheme : _defaultColorScheme;
    if (_background) _background->SetColor(scheme.backgroundColor);
    if (_outline) _outline->SetColor(scheme.outlineColor);
}

void BuildingViewSkinItem::SetIsLocked(bool locked) {
    // An unchanged value leaves the lock object untouched, so its active state in the template has
    // to agree with the initial value of _isLocked.
    if (locked == _isLocked) return;
    _isLocked = locked;
    if (_lockState) _lockState->SetActive(locked);
}

// ---- the list ----

void BuildingViewSkinSelectionController::Initialize(BuildingsViewController& controller) {
    _buildingsViewController = &controller;
    // Only events of the building on show matter here. The old cell goes back to Default before
    // the search, so if no cell carries the previewed skin, none is left selected.
    _connections.push_back(controller.BuildingViewSkinPreviewed.Connect(
        [this](BuildingsViewController&, const std::string& building, const std::string& skin) {
            if (building != BuildingId()) return;
            if (_selectedItem) _selectedItem->UpdateState(BuildingViewSkinItem::State::Default);
            _selectedItem = nullptr;
            for (BuildingViewSkinItem* item : _items)
                if (item->GetGameObject().ActiveSelf() && item->SkinId() == skin) {
                    item->UpdateState(BuildingViewSkinItem::State::Selected);
                    _selectedItem = item;
                    break;
                }
        }));
    // A purchase refills the whole list, which brings the lock and the badge of each cell up to
    // date.
    _connections.push_back(controller.BuildingViewSkinPurchased.Connect(
        [this](BuildingsViewController&, const std::string& building, const std::string&) {
            if (building == BuildingId())
                UpdateItems(_buildingsViewController->GetBuildingViewSettings(building));
        }));
    const auto& buildings = controller.GetBuildingsViewSettings();
    if (!buildings.empty()) UpdateItems(&buildings.front());
}

const std::string& BuildingViewSkinSelectionController::BuildingId() const {
    static const std::string none;
    return _buildingViewSettings ? _buildingViewSettings->BuildingId() : none;
}

// Fills the list from a pool of cells that grows but never shrinks. With 3 skins and a minimum of
// 5 it shows 3 skins and 2 empty cells; a building with 7 skins then adds 2 cells, and going back
// to 3 skins hides those 2 again. A null building changes nothing.
void BuildingViewSkinSelectionController::UpdateItems(const settings::BuildingViewSettings* building) {
    if (!building || !_buildingsViewController) return;
    _buildingViewSettings = *building;
    const std::vector<settings::BuildingViewSkinSettings> skins =
        _buildingsViewController->GetBuildingViewSkinsSettings(*building);
    // A negative minimum is raised to 0 before the cast, as it would otherwise turn into a huge
    // unsigned count.
    const std::size_t cells = std::max<std::size_t>(skins.size(), std::size_t(std::max(_minItemsCount, 0)));
    _selectedItem = nullptr;
    Transform* root = _itemsRoot ? &_itemsRoot->GetTransform() : &GetTransform();
    const std::size_t upTo = std::max(_items.size(), cells);
    for (std::size_t i = 0; i < upTo; ++i) {
        if (i >= _items.size()) {
            // Without a template no cell can be added; those already filled stay as they are.
            if (!_itemTemplate) return;
            BuildingViewSkinItem* made = Instantiate(_itemTemplate.Get(), root);
            // Subscribed only when the cell is made, so a reused cell does not report one click
            // several times.
            made->Selected.Subscribe([this](BuildingViewSkinItem& item) { OnItemSelected(item); });
            _items.push_back(made);
        }
        BuildingViewSkinItem* item = _items[i];
        if (i >= cells) {
            item->GetGameObject().SetActive(false);
            continue;
        }
        item->GetGameObject().SetActive(true);
        // Named after what it shows, so that a cell can be told apart (and pressed by name).
        item->GetGameObject().SetName(i < skins.size() ? "BuildingSkinCell_" + skins[i].SkinId()
                                                       : "BuildingSkinCell_empty_" + std::to_string(i));
        if (i < skins.size()) {
            const bool selected = _buildingsViewController->IsBuildingViewSkinSelected(building->BuildingId(),
                                                                                       skins[i].SkinId());
            item->Initialize(
                selected ? BuildingViewSkinItem::State::Selected : BuildingViewSkinItem::State::Default,
                &skins[i], *_buildingsViewController);
            // Remembered so that the next preview can set this cell back to Default without
            // searching for it.
            if (selected) _selectedItem = item;
        } else {
            item->Initialize(BuildingViewSkinItem::State::Empty, nullptr, *_buildingsViewController);
        }
    }
}

void BuildingViewSkinSelectionController::UpdateItemsAnimated(
    const settings::BuildingViewSettings* building) {
    // Turning the strip quickly calls this again before the swap is over. The earlier sequence is
    // dropped, along with its pending swap, and the cells shrink from the scale they have reached.
    Tweening::Kill(TweenId(this));
    std::vector<Ref<BuildingViewSkinItem>> active;
    for (BuildingViewSkinItem* item : _items)
        if (item->GetGameObject().ActiveSelf()) active.emplace_back(item);
    Sequence sequence = Tweening::CreateSequence();
    for (const Ref<BuildingViewSkinItem>& item : active)
        sequence.Join(DOScale(item->GetTransform(), 0.0f, kCellStep).SetEase(Ease::InSine));
    // The swap happens after the shrink, so the settings are copied instead of keeping a pointer
    // until then. With a null building the cells shrink and grow back unchanged.
    std::optional<settings::BuildingViewSettings> target;
    if (building) target = *building;
    Ref<BuildingViewSkinSelectionController> self(this);
    sequence.AppendCallback([self, target] {
        if (!self) return;
        self->UpdateItems(target ? &*target : nullptr);
        // Scrolls back to the start, as the offset belonged to the previous building's list.
        if (self->_itemsRoot)
            self->_itemsRoot->SetAnchoredPosition(Vector2(0, self->_itemsRoot->AnchoredPosition().y));
    });
    // The cells start growing together at the moment the shrink ends, right where the swap sits.
    // With no active cells there is no shrink, and that moment is 0. The cells are those active at
    // the beginning, so ones the swap has hidden are scaled back to 1 too.
    const float at = active.empty() ? 0.0f : kCellStep;
    for (const Ref<BuildingViewSkinItem>& item : active)
        sequence.Insert(at, DOScale(item->GetTransform(), 1.0f, kCellStep).SetEase(Ease::OutSine));
    sequence.SetUpdate(true).SetId(TweenId(this));
}

void BuildingViewSkinSelectionController::OnItemSelected(BuildingViewSkinItem& item) {
    if (item.ActiveState() != BuildingViewSkinItem::State::Default || !_buildingsViewController) return;
    // A locked skin can only be previewed, while an unlocked one is selected for the building. The
    // cell is not restyled here; the preview handler set up in Initialize does that.
    if (item.IsLocked())
        _buildingsViewController->PreviewBuildingViewSkin(BuildingId(), item.SkinId());
    else
        _buildingsViewController->SelectBuildingViewSkin(BuildingId(), item.SkinId());
}

bool BuildingViewSkinSelectionController::Interactable() const {
    // The scroll's horizontal flag is itself the stored state. Without a scroll this reads false
    // and setting it has no effect. It governs dragging the list, not clicks on cells.
    return _itemsScroll && _itemsScroll->Horizontal();
}

void BuildingViewSkinSelectionController::SetInteractable(bool value) {
    if (_itemsScroll) _itemsScroll->SetHorizontal(value);
}

void BuildingViewSkinSelectionController::OnDestroy() {
    Tweening::Kill(TweenId(this));
    // The handlers capture a bare this, so they must not stay connected once the list is gone.
    _connections.clear();
}

// ---- the screen ----

void BuildingViewSwitchScreen::Awake() {
    for (ui::NimboButton* button : {_closeButton.Get(), _okButton.Get(), _touchBlocker.Get()})
        if (button) button->AddOnClick([this] { Close(); });
}

void BuildingViewSwitchScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    _buildingsViewController = parameters.Controller;
    // Without a controller nothing further is set up: the strip and the list stay uninitialized
    // and the opening tween does not run.
    if (!_buildingsViewController) {
        Debug::LogError("BuildingViewSwitchScreen: opened without the building skins' controller.");
        return;
    }
    const auto& buildings = _buildingsViewController->GetBuildingsViewSettings();
    // The strip starts at slot 0 and the list fills itself from the first building, so the name is
    // taken from the same one to match them.
    if (_buildingName && !buildings.empty()) _buildingName->SetKey(buildings.front().BuildingNameKey());
    if (_buildingSelectionController) {
        _buildingSelectionController->Initialize(*_buildingsViewController);
        _buildingChanged = _buildingSelectionController->SelectedBuildingChanged.Connect(
            [this](const std::string& building) { OnSelectedBuildingChanged(building); });
    }
    if (_buildingSkinSelectionController)
        _buildingSkinSelectionController->Initialize(*_buildingsViewController);
    // Input stays off while the screen opens and is switched on by the last step of the sequence.
    // With no root there is nothing to animate, so it comes back on at once.
    SetInteraction(false);
    if (!_root) {
        SetInteraction(true);
        return;
    }
    // Alpha and scale are set to 0 before the sequence is built, as its tweens give only the end
    // values.
    _root->SetAlpha(0);
    _root->GetTransform().SetLocalScale(Vector3(0, 0, 0));
    Ref<BuildingViewSwitchScreen> self(this);
    Tweening::CreateSequence()
        .Append(DOFade(*_root, 1, kShowDuration))
        .Join(DOScale(_root->GetTransform(), 1.0f, kShowDuration).SetEase(Ease::OutBack))
        .AppendCallback([self] {
            if (self) self->SetInteraction(true);
        })
        .SetUpdate(true)
        .SetId(TweenId(this));
}

void BuildingViewSwitchScreen::SetInteraction(bool on) {
    if (_root) _root->SetInteractable(on);
    if (_closeButton) _closeButton->SetEnabled(on);
    if (_touchBlocker) _touchBlocker->SetInteractable(on);
    if (_buildingSkinSelectionController) _buildingSkinSelectionController->SetInteractable(on);
}

bool BuildingViewSwitchScreen::IsInteractable() const {
    // Reads the root alone, which SetInteraction switches together with the other controls; a
    // screen without a root counts as interactable.
    return !_root || _root->Interactable();
}

std::string BuildingViewSwitchScreen::BuildingNameKey() const {
    return _buildingName ? _buildingName->Key() : std::string();
}

void BuildingViewSwitchScreen::OnSelectedBuildingChanged(const std::string& buildingId) {
    const settings::BuildingViewSettings* building =
        _buildingsViewController ? _buildingsViewController->GetBuildingViewSettings(buildingId) : nullptr;
    if (_buildingSkinSelectionController) _buildingSkinSelectionController->UpdateItemsAnimated(building);
    if (!_buildingName || !building) return;
    services::LocalizedTextModule* name = _buildingName.Get();
    // The name has its own tween id, so replacing its animation leaves the opening sequence of the
    // screen running.
    Tweening::Kill(TweenId(name));
    Ref<services::LocalizedTextModule> text(name);
    // Copied for the callback, which runs later and must not depend on the settings pointer.
    const std::string key = building->BuildingNameKey();
    Tweening::CreateSequence()
        .Append(DOScale(name->GetTransform(), 0.0f, kNameStep).SetEase(Ease::InSine))
        .AppendCallback([text, key] {
            // The text changes while its scale is 0, so the switch itself is not seen.
            if (text) text->SetKey(key);
        })
        .Append(DOScale(name->GetTransform(), 1.0f, kNameStep).SetEase(Ease::OutSine))
        .SetUpdate(true)
        .SetId(TweenId(name));
}

void BuildingViewSwitchScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    _buildingChanged = EventConnection();
    UIScreen::OnDestroy();
    // The name's tween is not covered by the kill above, since it runs under the text's id and not
    // the screen's.
    if (_buildingName) Tweening::Kill(TweenId(_buildingName.Get()));
}

}  // namespace wf::home

WF_COMPONENT(wf::home::BuildingViewSkinItem, "BuildingViewSkinItem");
WF_COMPONENT(wf::home::BuildingViewSkinSelectionController, "BuildingViewSkinSelectionController");
WF_COMPONENT(wf::home::BuildingViewSwitchScreen, "BuildingViewSwitchScreen");
