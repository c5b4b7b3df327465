/*
 * Drives a list of blueprints that are bought one after another as missions advance. The trigger
 * orders its blueprints by the location's mission list and hands them to the screen, which finds
 * the active index and creates the items. Each item derives its state from the product save, its
 * own index and the active index. A purchase is written to the save by the item; the screen
 * listens to the save's BlueprintPurchased signal, works out the active index again, plays the
 * changes as one sequence and then closes. Tweens carry an owner as id, so a new update or a
 * disabled screen can stop them by that id.
 */
#include "progression/research/ResearchLab.h"

#include <algorithm>
#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Layout.h"
#include "progression/research/UiTweens.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "settings/GameEventLog.h"
#include "settings/GameSettings.h"
#include "settings/MissionSettings.h"
#include "settings/NotEnough.h"
#include "settings/ProductsSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::progression {

namespace {

constexpr float kListTweenTime = 0.4f;

// Without a product save nothing counts as bought.
bool IsBlueprintPurchased(const std::string& id) {
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    return products && products->IsProductBlueprintPurchased(id);
}

std::string CurrentMission() {
    auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
    return missions ? missions->CurrentMission() : std::string();
}

// A missing blueprint still gets an empty entry, so an index into the result is also an index into
// the source list. CollectBlueprints relies on that when it uses the ordered indexes on
// _blueprints.
std::vector<LabBlueprintEntry> Entries(
    const std::vector<Ref<creatures::SettlementResearchLabBlueprint>>& list) {
    std::vector<LabBlueprintEntry> entries;
    entries.reserve(list.size());
    for (const auto& blueprint : list)
        entries.push_back(blueprint
                              ? LabBlueprintEntry{blueprint->BlueprintToUnlock(), blueprint->LockMissionId()}
                              : LabBlueprintEntry{});
    return entries;
}

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetShown(Component* component, bool shown) {
    if (component) component->GetGameObject().SetActive(shown);
}

}  // namespace

// ---- rules ----

int ActiveBlueprintIndex(const std::vector<LabBlueprintEntry>& blueprints,
                         const std::function<bool(const std::string&)>& isPurchased,
                         const std::string& currentMission) {
    // The first blueprint that is not bought and waits for the current mission wins at once;
    // otherwise the last bought one is active, or -1 when none is bought. With locks M1, M2, M3
    // and only entry 0 bought, mission M3 gives 2 although entry 1 is not bought, and a mission
    // that matches no lock gives 0.
    int result = -1;
    for (int i = 0; i < static_cast<int>(blueprints.size()); ++i) {
        if (isPurchased(blueprints[i].Blueprint)) {
            result = i;
            continue;
        }
        if (blueprints[i].LockMission == currentMission) return i;
    }
    return result;
}

// Bought wins over any position. An item before the active one that was not bought is None, so no
// state object is shown for it: with active index 2, an unbought item 1 is None, item 2 Unlocked
// and item 3 Locked.
ItemState BlueprintItemState(bool purchased, int index, int activeIndex) {
    if (purchased) return ItemState::Purchased;
    if (index > activeIndex) return ItemState::Locked;
    return index == activeIndex ? ItemState::Unlocked : ItemState::None;
}

// The result follows the order of the missions, not that of the blueprints. With locks M5, M2 and
// blueprint missions listed as M2, M5 it is 1, 0. A blueprint whose lock mission is not in the
// list is left out, and of several that share a mission only the first is taken.
std::vector<int> OrderBlueprintsByMissions(const std::vector<LabBlueprintEntry>& blueprints,
                                           const std::vector<std::string>& missions) {
    std::vector<int> order;
    for (const std::string& mission : missions) {
        if (mission.find(SettlementResearchLabTrigger::BlueprintMissionMask) == std::string::npos) continue;
        for (int i = 0; i < static_cast<int>(blueprints.size()); ++i)
            if (blueprints[i].LockMission == mission) {
                order.push_back(i);
                break;
            }
    }
    return order;
}

// ---- item states ----

void ResearchLabBlueprintItemState::SetActive(bool active) {
    // One state is drawn by two objects, one under and one over, that are switched together;
    // IsShown is true when either is active.
    SetShown(_underGO.Get(), active);
    SetShown(_overGO.Get(), active);
}

bool ResearchLabBlueprintItemState::IsShown() const {
    return (_underGO && _underGO->ActiveSelf()) || (_overGO && _overGO->ActiveSelf());
}

void ResearchLabBlueprintLockedState::SetActive(bool active) {
    ResearchLabBlueprintItemState::SetActive(active);
    // The connection lines show exactly when the locked state does not. UpdateState therefore gets
    // them back by switching this state off, and loses them again only if the item turns out to be
    // locked.
    SetShown(_leftConnectionLine.Get(), !active);
    SetShown(_rightConnectionLine.Get(), !active);
}

std::optional<Sequence> ResearchLabBlueprintLockedState::Hide(std::function<void()>) {
    return LockedStateHide(*this, _leftConnectionLine.Get(), _rightConnectionLine.Get(),
                           _buttonCanvasGroup.Get(), nullptr);
}

std::optional<Sequence> ResearchLabBlueprintUnlockedState::Show(std::function<void()> callback) {
    return UnlockedStateShow(*this, _buttonCanvasGroup.Get(), _blueprintIcon.Get(), std::move(callback));
}

std::optional<Sequence> ResearchLabBlueprintUnlockedState::Hide(std::function<void()> callback) {
    return UnlockedStateHide(*this, _buttonCanvasGroup.Get(), _leftConnectionLine.Get(), _blueprintIcon.Get(),
                             std::move(callback));
}

std::optional<Sequence> ResearchLabBlueprintPurchasedState::Show(std::function<void()> callback) {
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(this);
    Ref<ResearchLabBlueprintPurchasedState> self(this);
    // The icon is made transparent and shrunk to nothing when the sequence reaches this step, not
    // while it is being built, so it stays as it is until then. The fade is a separate tween that
    // runs beside the scaling, and it gets the same id so that a kill by that id stops both.
    sequence.AppendCallback([self] {
        if (!self || !self->_blueprintIcon) return;
        SetGraphicAlpha(self->_blueprintIcon.Get(), 0);
        self->_blueprintIcon->GetTransform().SetLocalScale(Vector3(0, 0, 0));
        FadeGraphicTo(*self->_blueprintIcon, 1, 0.3f).SetId(self.Get());
    });
    if (_blueprintIcon) {
        // The icon overshoots to 1.3 in 0.3 s and settles at 1.0 in another 0.15 s, so the pop
        // takes 0.45 s and the fade ends with its first part.
        sequence.Append(DOScale(_blueprintIcon->GetTransform(), 1.3f, 0.3f).SetEase(Ease::OutBack));
        sequence.Append(DOScale(_blueprintIcon->GetTransform(), 1.0f, 0.15f).SetEase(Ease::InBack));
    }
    // The callback is added even when there is no icon, so a caller waiting for it is still told.
    if (callback) sequence.AppendCallback(std::move(callback));
    return sequence;
}

// ---- picture and preview ----

void ResearchLabBlueprintView::Initialize(const std::string& productId) {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    const std::string* icon =
        gameSettings ? gameSettings->ProductsSettings().GetBlueprintIcon(productId) : nullptr;
    // Without settings or an icon name both images keep the sprite they have from the template.
    if (!icon) return;
    for (Image* image : {_blueprintIcon.Get(), _blueprintLockedIcon.Get()})
        if (image) image->SetSprite(Sprite::Named(*icon));
}

// Only the locked icon is switched; the blueprint icon is left as it is.
void ResearchLabBlueprintView::UpdateState(bool locked) {
    SetShown(_blueprintLockedIcon.Get(), locked);
}

bool ResearchLabBlueprintView::ShowsLockedIcon() const {
    return _blueprintLockedIcon && _blueprintLockedIcon->GetGameObject().ActiveSelf();
}

Sequence ResearchLabBlueprintView::Show() {
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(this);
    if (_blueprintLockedIcon) {
        sequence.Append(FadeGraphicTo(*_blueprintLockedIcon, 0, 0.2f));
        Ref<ResearchLabBlueprintView> self(this);
        // The locked icon is switched off only after its 0.2 s fade, otherwise the fade would not
        // be seen. The reference is checked because the view may be gone by then.
        sequence.AppendCallback([self] {
            if (self) self->UpdateState(false);
        });
    }
    return sequence;
}

void ResearchLabBlueprintView::KillTweens() {
    Tweening::Kill(this);
}

void ResearchLabBlueprintPurchasingPreview::Configure(const std::string& icon,
                                                      const std::string& descriptionKey) {
    if (_icon) {
        // With no icon name the image is disabled as well as cleared, so no blank rectangle is
        // drawn.
        _icon->SetSprite(icon.empty() ? nullptr : Sprite::Named(icon));
        _icon->SetEnabled(!icon.empty());
    }
    // Without a name the preview keeps the text it had.
    if (!descriptionKey.empty()) {
        _shownKey = descriptionKey;
        if (_description) _description->SetKey(descriptionKey, true);
    }
}

Sequence ResearchLabBlueprintPurchasingPreview::Show() {
    return PurchasingPreviewShow(*this, _shade.Get(), _rays.Get(), _canvasGroup.Get(), _vfx.Get(), {});
}

// Switching the preview off ends a celebration that is still running. UpdateActiveBlueprint uses
// this to start each update from a hidden preview.
void ResearchLabBlueprintPurchasingPreview::OnDisable() {
    Tweening::Kill(this);
    SetShown(_vfx.Get(), false);
}

// ---- item ----

void ResearchLabBlueprintItemView::Awake() {
    // The handlers hold a bare this, so OnDestroy must drop the connections before the item goes
    // away.
    BindItemPriceButton(
        _priceButtonModule.Get(), [this] { PriceButton_SuccessPurchase(); },
        [this](settings::ResourceType type, int missing) { PriceButton_NotEnough(type, missing); },
        _connections);
}

void ResearchLabBlueprintItemView::OnDestroy() {
    _connections.clear();
    KillTweens();
}

void ResearchLabBlueprintItemView::Initialize(const creatures::SettlementResearchLabBlueprint& blueprint,
                                              int index, int activeIndex) {
    // Two ids are in use: the product id finds the icon, name and picture, while the id to unlock
    // is the one checked and recorded as bought in the save.
    _productId = blueprint.ProductId();
    _blueprintToUnlock = blueprint.BlueprintToUnlock();
    // Both indexes must be set before UpdateState below, because GetState compares them.
    _index = index;
    _activeIndex = activeIndex;
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    const settings::BlueprintContentDescriptor* descriptor =
        gameSettings ? gameSettings->ProductsSettings().GetBlueprintContentDescriptor(_productId) : nullptr;
    Icon = descriptor ? descriptor->Icon() : std::string();
    if (_blueprintViewTemplate) {
        _blueprintView.Reset(
            Instantiate(_blueprintViewTemplate.Get(),
                        _gradeDescriptionRoot ? &_gradeDescriptionRoot->GetTransform() : &GetTransform()));
        // The copy is switched on explicitly, since the template it is made from is itself
        // switched off two lines later. The picture has to exist before UpdateState, which sets
        // its locked icon.
        _blueprintView->GetGameObject().SetActive(true);
        _blueprintView->Initialize(_productId);
        _blueprintViewTemplate->GetGameObject().SetActive(false);
    }
    UpdateState(activeIndex);
    if (_priceButtonModule && gameSettings) {
        // The price depends on the blueprint's place in the list, not on its product: reordering
        // the missions moves the prices to other blueprints.
        const settings::ResourceSet& price = gameSettings->ProductsSettings().GetBlueprintPrice(index);
        _priceButtonModule->Initialize(price.Type(), price.Count(), kPlacement);
    }
    for (services::LocalizedTextModule* text :
         {_unlockGradeDescriptionText.Get(), _purchasedGradeDescriptionText.Get()}) {
        if (!text) continue;
        // Without a descriptor the texts are hidden instead of showing the template's words.
        SetShown(text, descriptor != nullptr);
        if (descriptor) text->SetKey(descriptor->NameKey(), true);
    }
    DescriptionKey = descriptor ? descriptor->NameKey() : std::string();
}

ItemState ResearchLabBlueprintItemView::GetState() const {
    return BlueprintItemState(IsBlueprintPurchased(_blueprintToUnlock), _index, _activeIndex);
}

ResearchLabBlueprintItemState* ResearchLabBlueprintItemView::StateObject(State state) const {
    return StateOf(state, _lockState.Get(), _unlockState.Get(), _purchaseState.Get());
}

// Sets the state at once, without tweens. All state objects are switched off first and then the
// one that applies is switched on, so the result does not depend on what was shown before. For
// None nothing is switched back on and the picture keeps its locked icon.
void ResearchLabBlueprintItemView::UpdateState(int activeIndex) {
    _activeIndex = activeIndex;
    ActiveState = GetState();
    for (ResearchLabBlueprintItemState* state : {_lockState.Get(), _unlockState.Get(), _purchaseState.Get()})
        if (state) state->SetActive(false);
    if (_blueprintView) _blueprintView->UpdateState(true);
    if (ActiveState == State::Purchased || ActiveState == State::Unlocked) {
        if (ResearchLabBlueprintItemState* state = StateObject(ActiveState)) state->SetActive(true);
        if (_blueprintView) _blueprintView->UpdateState(false);
    } else if (ActiveState == State::Locked && _lockState) {
        _lockState->SetActive(true);
    }
}

bool ResearchLabBlueprintItemView::AnimateUpdateState(int activeIndex, std::optional<Sequence>& tween) {
    // Stored before GetState is called, because the state is worked out from this field.
    _activeIndex = activeIndex;
    const State next = GetState();
    Ref<ResearchLabBlueprintView> picture = _blueprintView;
    return AnimateItemStateChange(
        *this, ActiveState, next, [this](State state) -> ItemStateObject* { return StateObject(state); },
        [picture, next](Sequence& sequence) {
            // Only a change to Purchased adds the fading of the picture's locked icon to the
            // sequence.
            if (next == State::Purchased && picture) sequence.Append(picture->Show());
        },
        tween);
}

void ResearchLabBlueprintItemView::KillTweens() {
    Tweening::Kill(this);
    for (ResearchLabBlueprintItemState* state : {_lockState.Get(), _unlockState.Get(), _purchaseState.Get()})
        if (state) state->KillTweens();
}

void ResearchLabBlueprintItemView::PriceButton_SuccessPurchase() {
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    // A blueprint already bought is neither recorded nor logged again, so a repeated success
    // leaves a single purchase event.
    if (!products || products->IsProductBlueprintPurchased(_blueprintToUnlock)) return;
    products->PurchaseBlueprintProduct(_blueprintToUnlock);
    settings::GameEventLog::Log(settings::GameEventType::BlueprintPurchase, _blueprintToUnlock, "");
}

void ResearchLabBlueprintItemView::PriceButton_NotEnough(settings::ResourceType type, int missing) {
    // The answer may come after the item was destroyed, so the callback holds a checked reference.
    Ref<ResearchLabBlueprintItemView> self(this);
    settings::NotEnough::Something(type, missing, kNotEnoughSource, [self](bool needToClose) {
        if (self) self->OnGemsHintInvoked(needToClose);
    });
}

void ResearchLabBlueprintItemView::OnGemsHintInvoked(bool needToClose) {
    // The item does not know its screen; OnLoaded connects this signal to the screen's Close.
    if (needToClose) CloseScreen.Invoke();
}

// ---- screen ----

void ResearchLabScreen::Awake() {
    UIScreen::Awake();
    if (_blueprintItemViewTemplate) {
        // The height is read from the template once and is the unit for both the progress bar and
        // the scroll position. Without a LayoutElement the field keeps its initial value.
        if (auto* element = _blueprintItemViewTemplate->GetGameObject().GetComponent<LayoutElement>())
            _itemHeight = element->PreferredHeight();
        _blueprintItemViewTemplate->GetGameObject().SetActive(false);
    }
    if (_backButton) _connections.push_back(_backButton->onClick.Connect([this] { Close(); }));
}

void ResearchLabScreen::OnEnable() {
    UIScreen::OnEnable();
    // The screen follows purchases only while it is enabled; OnDisable drops the subscription.
    if (auto products = storage::SaveGroup<storage::SaveProductMembers>())
        _purchased =
            products->BlueprintPurchased.Connect([this](const std::string& id) { BlueprintPurchased(id); });
}

void ResearchLabScreen::OnDisable() {
    _purchased = {};
    KillListTweens();
    UIScreen::OnDisable();
}

void ResearchLabScreen::OnDestroy() {
    _connections.clear();
    _purchased = {};
    Tweening::Kill(this);
    KillListTweens();
    UIScreen::OnDestroy();
}

void ResearchLabScreen::KillListTweens() {
    // The sequence built by UpdateActiveBlueprint has the list root as its id, so this stops it
    // together with its closing step. The items' own tweens have other ids and are killed one by
    // one.
    if (_blueprintItemsRoot) Tweening::Kill(_blueprintItemsRoot.Get());
    for (const Ref<ResearchLabBlueprintItemView>& item : _blueprintItems)
        if (item) item->KillTweens();
}

int ResearchLabScreen::GetActiveBlueprintIndex() const {
    return ActiveBlueprintIndex(Entries(_parameters.Blueprints), IsBlueprintPurchased, CurrentMission());
}

void ResearchLabScreen::OnLoaded(ResearchLabScreenParameters parameters) {
    UIScreen::OnLoaded(parameters);
    // Moved only after the base class got its copy, and before the active index is computed, since
    // that reads _parameters.
    _parameters = std::move(parameters);
    _activeBlueprintIndex = GetActiveBlueprintIndex();
    for (int i = 0; i < static_cast<int>(_parameters.Blueprints.size()); ++i) {
        const auto& blueprint = _parameters.Blueprints[i];
        if (!blueprint) {
            Debug::LogError("The research lab was given a missing blueprint: its item is left out.");
            continue;
        }
        if (ResearchLabBlueprintItemView* item = CreateItem(*blueprint, i, _activeBlueprintIndex)) {
            _connections.push_back(item->CloseScreen.Connect([this] { Close(); }));
            _blueprintItems.emplace_back(item);
        }
    }
    if (_progressBarFillRect) _progressBarFillRect->SetSizeDelta(GetProgressBarSize());
    // The scroll position depends on the number of items, so the move comes after all of them are
    // created.
    MoveToItem(_activeBlueprintIndex, false);
}

ResearchLabBlueprintItemView* ResearchLabScreen::CreateItem(
    const creatures::SettlementResearchLabBlueprint& blueprint, int currentIndex, int activeIndex) {
    if (!_blueprintItemViewTemplate) return nullptr;
    Transform* root = _blueprintItemsRoot ? &_blueprintItemsRoot->GetTransform()
                                          : _blueprintItemViewTemplate->GetTransform().Parent();
    ResearchLabBlueprintItemView* item = Instantiate(_blueprintItemViewTemplate.Get(), root);
    // Each new item goes in front of the earlier ones, so the siblings end up in reverse:
    // blueprints 0, 1, 2 stand as 2, 1, 0.
    item->GetTransform().SetAsFirstSibling();
    item->GetGameObject().SetActive(true);
    item->Initialize(blueprint, currentIndex, activeIndex);
    return item;
}

// The width stays as it is and the height is the active index times the item height: index 2 with
// items 120 high gives 240.
Vector2 ResearchLabScreen::GetProgressBarSize() const {
    const float width = _progressBarFillRect ? _progressBarFillRect->SizeDelta().x : 0.0f;
    return Vector2(width, _itemHeight * static_cast<float>(_activeBlueprintIndex));
}

float ResearchLabScreen::GetScrollPosition(int index) const {
    const float viewport = _blueprintItemsViewport ? _blueprintItemsViewport->GetRect().height : 0.0f;
    return ListScrollPosition(index, _itemHeight, static_cast<int>(_blueprintItems.size()), viewport);
}

std::optional<Tween> ResearchLabScreen::ScrollToItem(int index, bool animated) {
    return ScrollListTo(_blueprintItemsRoot.Get(), GetScrollPosition(index), animated);
}

void ResearchLabScreen::MoveToItem(int index, bool animated) {
    // An index outside the list, such as -1 for no active blueprint, leaves the list where it is.
    if (_blueprintItems.empty() || index < 0 || index >= static_cast<int>(_blueprintItems.size())) return;
    ScrollToItem(index, animated);
}

void ResearchLabScreen::UpdateActiveBlueprint(bool closeScreen, bool animated) {
    // With no active blueprint it returns before any tween is killed or any step, including the
    // closing one, is queued. This also lets the check of previous below test only the upper
    // bound.
    if (_activeBlueprintIndex < 0) return;
    if (_blueprintItemsRoot) Tweening::Kill(_blueprintItemsRoot.Get());
    if (_purchasingPreview) _purchasingPreview->GetGameObject().SetActive(false);
    for (const Ref<ResearchLabBlueprintItemView>& item : _blueprintItems)
        if (item) item->KillTweens();
    Sequence sequence = Tweening::CreateSequence();
    const int previous = _activeBlueprintIndex;
    // Worked out afresh from the save, so a purchase just recorded already counts. If items 0 and
    // 1 are bought and no other lock matches the current mission, next stays 1: only item 1
    // changes, and the bar and list do not move.
    const int next = GetActiveBlueprintIndex();
    const int count = static_cast<int>(_blueprintItems.size());
    if (previous < count)
        if (ResearchLabBlueprintItemView* item = _blueprintItems[previous].Get()) {
            if (!animated) {
                item->UpdateState(next);
            } else {
                std::optional<Sequence> change;
                if (item->AnimateUpdateState(next, change)) {
                    // The state is read after AnimateUpdateState, so the celebration plays only
                    // for an item that has become Purchased. Join makes the item's change run
                    // beside the preview; with Append it would wait for the preview to end.
                    if (item->ActiveState == ItemState::Purchased && _purchasingPreview) {
                        _purchasingPreview->Configure(item->Icon, item->DescriptionKey);
                        PurchaseAnimationStarted.Invoke(previous);
                        sequence.Append(_purchasingPreview->Show());
                        sequence.Join(*change);
                    } else {
                        sequence.Append(*change);
                    }
                }
            }
        }
    if (next != previous) {
        // Must be set before GetProgressBarSize is called, which computes the height from this
        // field.
        _activeBlueprintIndex = next;
        if (animated) {
            // The steps are appended, so the bar grows first, then the list scrolls, and only then
            // does the newly active item change its state.
            if (_progressBarFillRect)
                sequence.Append(SizeDeltaTo(*_progressBarFillRect, GetProgressBarSize(), kListTweenTime));
            if (next >= 0 && next < count)
                if (std::optional<Tween> scroll = ScrollToItem(next, true)) sequence.Append(*scroll);
        } else {
            if (_progressBarFillRect) _progressBarFillRect->SetSizeDelta(GetProgressBarSize());
            MoveToItem(next, false);
        }
        if (next >= 0 && next < count)
            if (ResearchLabBlueprintItemView* item = _blueprintItems[next].Get()) {
                if (!animated) {
                    item->UpdateState(next);
                } else {
                    std::optional<Sequence> change;
                    if (item->AnimateUpdateState(next, change)) sequence.Append(*change);
                }
            }
    }
    if (closeScreen) {
        Ref<ResearchLabScreen> self(this);
        // Closing is the last step of the sequence, so the player sees the changes first. Without
        // animation the sequence holds little more than this step.
        sequence.AppendCallback([self] {
            if (self) self->Close();
        });
    }
    // The id lets the next update, or KillListTweens, find and stop this sequence.
    if (_blueprintItemsRoot) sequence.SetId(_blueprintItemsRoot.Get());
}

void ResearchLabScreen::BlueprintPurchased(const std::string& blueprintId) {
    // The signal comes from the save and can name a blueprint this screen does not list; such an
    // id is ignored and the screen stays open.
    for (const auto& blueprint : _parameters.Blueprints)
        if (blueprint && blueprint->BlueprintToUnlock() == blueprintId) {
            UpdateActiveBlueprint(true, true);
            return;
        }
}

void ResearchLabScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    screens::itemops::CloseOrHold(args, _rootContent && _rootContent->Interactable(), [this] { Close(); });
}

void ResearchLabScreen::Close(ui::NoValue result) {
    // A second request during the fade is dropped, so the fade runs once. The callback calls the
    // base class's Close directly, because this override would return here.
    if (_closing) return;
    _closing = true;
    Ref<ResearchLabScreen> self(this);
    FadeOutListScreen(*this, _rootContent.Get(), [self, result] {
        if (self && self->ScreenHandle()) self->UIScreen::Close(result);
    });
}

// ---- trigger ----

void SettlementResearchLabTrigger::OnEnable() {
    SettlementBuildingTrigger::OnEnable();
    CollectBlueprints();
}

void SettlementResearchLabTrigger::CollectBlueprints() {
    // Cleared first because this runs at every enable; otherwise the lists would grow each time.
    // If the settings, the location save or its mission list is missing, both stay empty.
    _blueprintMissionIds.clear();
    _orderedBlueprints.clear();
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    auto location = storage::SaveGroup<storage::SaveLocationMembers>();
    if (!gameSettings || !location) return;
    const settings::MissionsList* list = gameSettings->GetMissionsListFor(location->CurrentLocation());
    if (!list) return;
    for (const std::string& mission : list->Missions())
        if (mission.find(BlueprintMissionMask) != std::string::npos) _blueprintMissionIds.push_back(mission);
    for (int index : OrderBlueprintsByMissions(Entries(_blueprints), _blueprintMissionIds))
        _orderedBlueprints.push_back(_blueprints[index]);
}

// Looks at all the trigger's blueprints, including those that no mission in this location's list
// unlocks. An empty list gives false.
bool SettlementResearchLabTrigger::IsButtonAvailable() const {
    return std::any_of(_blueprints.begin(), _blueprints.end(), [](const auto& blueprint) {
        return blueprint && !IsBlueprintPurchased(blueprint->BlueprintToUnlock());
    });
}

void SettlementResearchLabTrigger::ShowScreen(worldui::SettlementControlType) {
    // A screen that is already there is kept, so repeated presses do not stack a second one.
    if (ui::UIScreenLayout::FindScreen<ResearchLabScreen>()) return;
    ResearchLabScreen::Show(ResearchLabScreenParameters{_orderedBlueprints});
}

}  // namespace wf::progression

// The registrations stand outside the namespace, so each type is written with its full name.
WF_COMPONENT(wf::progression::ResearchLabBlueprintLockedState, "ResearchLabBlueprintLockedState");
WF_COMPONENT(wf::progression::ResearchLabBlueprintUnlockedState, "ResearchLabBlueprintUnlockedState");
WF_COMPONENT(wf::progression::ResearchLabBlueprintPurchasedState, "ResearchLabBlueprintPurchasedState");
WF_COMPONENT(wf::progression::ResearchLabBlueprintView, "ResearchLabBlueprintView");
WF_COMPONENT(wf::progression::ResearchLabBlueprintPurchasingPreview, "ResearchLabBlueprintPurchasingPreview");
WF_COMPONENT(wf::progression::ResearchLabBlueprintItemView, "ResearchLabBlueprintItemView");
WF_COMPONENT(wf::progression::ResearchLabScreen, "ResearchLabScreen");
WF_COMPONENT(wf::progression::SettlementResearchLabTrigger, "SettlementResearchLabTrigger");
