/*
 * Presents mine grades as a list of items and closes the screen with a fade. CreateItem copies the
 * template and hands it a grade and an index counted from the next grade to buy; from these the
 * item derives its state, picture, price and texts. An item that wants the screen gone raises
 * CloseScreen, which CreateItem ties to Close. Items, their state objects, the preview and the
 * screen each own tweens under their own id, so stopping everything means killing each of these
 * ids. Button and item handlers capture this, which is why the connections are cleared on
 * destruction.
 */
#include "progression/research/LibraryScreen.h"

#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Layout.h"
#include "progression/ProgressionRules.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "settings/GameSettings.h"
#include "settings/NotEnough.h"

namespace wf::progression {

namespace {

// An unset part is skipped, so callers can pass the pointer of a Ref without testing it.
void SetShown(Component* component, bool shown) {
    if (component) component->GetGameObject().SetActive(shown);
}

// A missing culture falls back to the invariant one, so the formatters below need no test of their
// own.
const CultureInfo& Culture(services::CultureRef culture) {
    return culture ? *culture : CultureInfo::Invariant();
}

// The grade's key, formatted with its value description when it has one.
void SetGradeText(services::LocalizedTextModule& text, const settings::ResourceMineGradeSettings& grade) {
    if (!grade.GradeValueDescription().empty()) {
        // Copied into the formatter, which can run again after the grade settings passed in here
        // are gone.
        const std::string value = grade.GradeValueDescription();
        text.SetFormatter([value](services::CultureRef culture, const std::string& localized) {
            return FormatOrRaw(Culture(culture), localized, "Mine grade", {value});
        });
    }
    text.SetKey(grade.GradeDescriptionKey(), true);
}

}  // namespace

// A locked mine outweighs the index, so even bought grades then show as Locked. With the mine
// unlocked, index 2 gives Locked, 0 gives Unlocked and -3 gives Purchased.
ItemState GradeItemState(bool mineUnlocked, int index) {
    if (!mineUnlocked || index > 0) return ItemState::Locked;
    return index == 0 ? ItemState::Unlocked : ItemState::Purchased;
}

// ---- grade states ----

void ResourceMineGradeItemState::SetActive(bool active) {
    if (_go) _go->SetActive(active);
}

void ResourceMineGradeItemLockedState::SetActive(bool active) {
    ResourceMineGradeItemState::SetActive(active);
    // The lines work the other way round from the state: hidden while the grade is locked, shown
    // once it is not. LockedStateHide has already switched them on by the time an animated change
    // gets here, so the call then only confirms it.
    SetShown(_leftConnectionLine.Get(), !active);
    SetShown(_rightConnectionLine.Get(), !active);
}

// The callback is not run, as LockedStateHide takes none; AnimateItemStateChange passes an empty
// one.
std::optional<Sequence> ResourceMineGradeItemLockedState::Hide(std::function<void()>) {
    return LockedStateHide(*this, _leftConnectionLine.Get(), _rightConnectionLine.Get(),
                           _buttonCanvasGroup.Get(), _lockImage.Get());
}

// No icon is passed, so only the button group pops in, which takes 0.3 s before the callback.
std::optional<Sequence> ResourceMineGradeItemUnlockedState::Show(std::function<void()> callback) {
    return UnlockedStateShow(*this, _buttonCanvasGroup.Get(), nullptr, std::move(callback));
}

std::optional<Sequence> ResourceMineGradeItemUnlockedState::Hide(std::function<void()> callback) {
    return UnlockedStateHide(*this, _buttonCanvasGroup.Get(), _leftConnectionLine.Get(), nullptr,
                             std::move(callback));
}

// Gives back a sequence rather than none so that the callback has something to run in. Without a
// callback it is empty and takes no time.
std::optional<Sequence> ResourceMineGradeItemPurchasedState::Show(std::function<void()> callback) {
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(this);
    if (callback) sequence.AppendCallback(std::move(callback));
    return sequence;
}

// ---- picture ----

void ResourceMineGradeView::Initialize(int level) {
    if (!_levelText) return;
    SetShown(_levelText.Get(), level > 0);
    // The level is captured by value, because the formatter can run again later. The number is
    // turned into text with the invariant culture first and then placed in the localized text, so
    // its digits do not depend on the language.
    _levelText->SetFormatter([level](services::CultureRef culture, const std::string& text) {
        return FormatOrRaw(Culture(culture), text, "Mine grade level",
                           {Format(CultureInfo::Invariant(), "{0}", level)});
    });
    // No key is set here, so the view is told to update for the new formatter to show.
    _levelText->UpdateView(true);
}

// ---- item ----

void ResourceMineGradeItemView::Awake() {
    // Both handlers hold a plain this, so they must not outlive the item; OnDestroy clears the
    // connections they are stored in.
    BindItemPriceButton(
        _priceButtonModule.Get(), [this] { PriceButton_SuccessPurchase(); },
        [this](settings::ResourceType type, int missing) { PriceButton_NotEnough(type, missing); },
        _connections);
}

void ResourceMineGradeItemView::OnDestroy() {
    _connections.clear();
    // Covers the state objects too, so no running tween keeps working on the parts of a destroyed
    // item.
    KillTweens();
}

void ResourceMineGradeItemView::Initialize(const settings::ResourceMineGradeSettings& gradeSettings,
                                           int index) {
    // The settings and the index must be in place before UpdateState, since GetState reads both to
    // choose the state.
    GradeSettings = gradeSettings;
    _index = index;
    UpdateState();
    CurrentGradeDescription.reset();
    // Resource and grade type must both match, and the first match wins, so a later duplicate has
    // no effect.
    for (const GradeDescription& description : _gradeDescriptions)
        if (description.resourceType == gradeSettings.ResourceType() &&
            description.gradeType == gradeSettings.Type()) {
            CurrentGradeDescription = description;
            break;
        }
    if (CurrentGradeDescription && CurrentGradeDescription->viewTemplate) {
        // Without a root of its own the picture goes directly under the item.
        Transform* root = _gradeDescriptionRoot ? &_gradeDescriptionRoot->GetTransform() : &GetTransform();
        _gradeView.Reset(Instantiate(CurrentGradeDescription->viewTemplate.Get(), root));
        _gradeView->GetGameObject().SetActive(true);
        _gradeView->Initialize(gradeSettings.Level());
    } else {
        // Reached both when no description matches and when the matching one has no template. Only
        // the picture is left out: price and texts below are still set.
        Debug::LogError("The library has no picture for the grade of resource " +
                        std::to_string(static_cast<int>(gradeSettings.ResourceType())) + ": it shows none.");
    }
    if (_priceButtonModule)
        _priceButtonModule->Initialize(gradeSettings.Price().Type(), gradeSettings.Price().Count(),
                                       kPlacement);
    // Without a value description only the next grade's text names it; the bought text keeps the
    // template's.
    if (_unlockGradeDescriptionText) SetGradeText(*_unlockGradeDescriptionText, gradeSettings);
    if (!gradeSettings.GradeValueDescription().empty() && _purchasedGradeDescriptionText)
        SetGradeText(*_purchasedGradeDescriptionText, gradeSettings);
}

ItemState ResourceMineGradeItemView::GetState() const {
    settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    // Missing game settings count as a locked mine, so the item shows Locked rather than failing.
    const bool unlocked = gameSettings && gameSettings->IsResourceMineUnlocked(GradeSettings.ResourceType());
    return GradeItemState(unlocked, _index);
}

ResourceMineGradeItemState* ResourceMineGradeItemView::StateObject(State state) const {
    return StateOf(state, _lockState.Get(), _unlockState.Get(), _purchaseState.Get());
}

void ResourceMineGradeItemView::UpdateState() {
    ActiveState = GetState();
    // All states go off before the active one goes on. The order matters for the connection lines:
    // switching the locked state off shows them, and switching it on afterwards hides them again.
    for (ResourceMineGradeItemState* state : {_lockState.Get(), _unlockState.Get(), _purchaseState.Get()})
        if (state) state->SetActive(false);
    if (ResourceMineGradeItemState* state = StateObject(ActiveState)) state->SetActive(true);
}

// ActiveState is passed by reference and already holds the new state on return, before the caller
// plays anything. The empty onNext means that nothing comes between the old state's hide and the
// swap.
bool ResourceMineGradeItemView::AnimateUpdateState(std::optional<Sequence>& tween) {
    return AnimateItemStateChange(
        *this, ActiveState, GetState(),
        [this](State state) -> ItemStateObject* { return StateObject(state); }, {}, tween);
}

void ResourceMineGradeItemView::KillTweens() {
    // The item's id covers the change sequence. The tweens that the state builders start from
    // callbacks carry the state object's id instead, so each state has to be killed as well.
    Tweening::Kill(this);
    for (ResourceMineGradeItemState* state : {_lockState.Get(), _unlockState.Get(), _purchaseState.Get()})
        if (state) state->KillTweens();
}

void ResourceMineGradeItemView::PriceButton_NotEnough(settings::ResourceType type, int missing) {
    // The answer can arrive after the item is gone, hence a Ref instead of a plain this.
    Ref<ResourceMineGradeItemView> self(this);
    settings::NotEnough::Something(type, missing, kNotEnoughSource, [self](bool needToClose) {
        if (self) self->OnGemsHintInvoked(needToClose);
    });
}

void ResourceMineGradeItemView::OnGemsHintInvoked(bool needToClose) {
    // The item does not know its screen; the connection made in LibraryScreen::CreateItem turns
    // this event into Close.
    if (needToClose) CloseScreen.Invoke();
}

std::string ResourceMineGradeItemView::UnlockedText() const {
    return _unlockGradeDescriptionText ? _unlockGradeDescriptionText->GetText() : std::string();
}

std::string ResourceMineGradeItemView::PurchasedText() const {
    return _purchasedGradeDescriptionText ? _purchasedGradeDescriptionText->GetText() : std::string();
}

// ---- preview ----

void LibraryResourceMineGradePurchasingPreview::Configure(
    const ResourceMineGradeItemView::GradeDescription& gradeDescription,
    const settings::ResourceMineGradeSettings& gradeSettings) {
    // The previous picture goes first, so configuring twice in a row leaves a single one.
    DestroyGradeView();
    if (gradeDescription.viewTemplate) {
        Transform* root = _gradeViewRoot ? &_gradeViewRoot->GetTransform() : &GetTransform();
        _gradeView.Reset(Instantiate(gradeDescription.viewTemplate.Get(), root));
        _gradeView->GetGameObject().SetActive(true);
        _gradeView->Initialize(gradeSettings.Level());
        // The same kind of template fills the list items, so the picture is enlarged here, to 1.68
        // times on each axis.
        _gradeView->GetTransform().SetLocalScale(Vector3(1.68f, 1.68f, 1.68f));
    }
    if (_description) SetGradeText(*_description, gradeSettings);
}

Sequence LibraryResourceMineGradePurchasingPreview::Show() {
    Ref<LibraryResourceMineGradePurchasingPreview> self(this);
    // Runs just before PurchasingPreviewShow deactivates the preview. OnDisable then calls
    // DestroyGradeView once more and finds the Ref empty.
    return PurchasingPreviewShow(*this, _shade.Get(), _rays.Get(), _canvasGroup.Get(), _vfx.Get(), [self] {
        if (self) self->DestroyGradeView();
    });
}

void LibraryResourceMineGradePurchasingPreview::DestroyGradeView() {
    if (_gradeView) Destroy(&_gradeView->GetGameObject());
    // Emptied at once, so GradeView gives null from here on and a repeated call does nothing.
    _gradeView.Reset(nullptr);
}

// Also the way out when the preview is switched off early, as UpdateGradeLevel does. The end
// callback does not run then, so the picture is removed here, and the kill stops both the
// celebration and the endless turning of the rays.
void LibraryResourceMineGradePurchasingPreview::OnDisable() {
    Tweening::Kill(this);
    if (_vfx) _vfx->SetActive(false);
    DestroyGradeView();
}

// ---- screen ----

void LibraryScreen::Awake() {
    UIScreen::Awake();
    if (_gradeItemViewTemplate) {
        // The row height for scrolling comes from the template's layout element; without one it
        // stays 0.
        if (auto* element = _gradeItemViewTemplate->GetGameObject().GetComponent<LayoutElement>())
            _itemHeight = element->PreferredHeight();
        // The template only serves as a pattern and must not show as a row of its own; CreateItem
        // switches each copy on.
        _gradeItemViewTemplate->GetGameObject().SetActive(false);
    }
    if (_backButton) _connections.push_back(_backButton->onClick.Connect([this] { Close(); }));
}

void LibraryScreen::OnLoaded(ui::NoValue parameters) {
    UIScreen::OnLoaded(parameters);
    _activeGradeLevelIndex = GetActiveGradeLevel();
    // Jumps without animation, and does nothing while the list is empty.
    MoveToItem(0, false);
}

void LibraryScreen::OnDisable() {
    KillListTweens();
    UIScreen::OnDisable();
}

void LibraryScreen::OnDestroy() {
    _connections.clear();
    // Stops the closing fade, which FadeOutListScreen starts with the screen as its id.
    // KillListTweens does not reach that one.
    Tweening::Kill(this);
    KillListTweens();
    UIScreen::OnDestroy();
}

void LibraryScreen::KillListTweens() {
    if (_gradeItemsRoot) Tweening::Kill(_gradeItemsRoot.Get());
    // The Refs are tested because an item can be destroyed while its entry is still in the list.
    for (const Ref<ResourceMineGradeItemView>& item : _gradeItems)
        if (item) item->KillTweens();
}

ResourceMineGradeItemView* LibraryScreen::CreateItem(const settings::ResourceMineGradeSettings& gradeSettings,
                                                     int index) {
    if (!_gradeItemViewTemplate) return nullptr;
    // Without a list root the copy goes beside the template, under the same parent.
    Transform* root =
        _gradeItemsRoot ? &_gradeItemsRoot->GetTransform() : _gradeItemViewTemplate->GetTransform().Parent();
    ResourceMineGradeItemView* item = Instantiate(_gradeItemViewTemplate.Get(), root);
    // Each new item goes in front of the earlier ones: items created as 0, 1, 2 end up in sibling
    // order 2, 1, 0.
    item->GetTransform().SetAsFirstSibling();
    item->GetGameObject().SetActive(true);
    item->Initialize(gradeSettings, index);
    _connections.push_back(item->CloseScreen.Connect([this] { Close(); }));
    return item;
}

float LibraryScreen::GetScrollPosition(int index) const {
    // An unset viewport counts as height 0, which lowers the scroll limit by the whole viewport
    // height.
    const float viewport = _gradeItemsViewport ? _gradeItemsViewport->GetRect().height : 0.0f;
    return ListScrollPosition(index, _itemHeight, static_cast<int>(_gradeItems.size()), viewport);
}

std::optional<Tween> LibraryScreen::ScrollToItem(int index, bool animated) {
    return ScrollListTo(_gradeItemsRoot.Get(), GetScrollPosition(index), animated);
}

void LibraryScreen::MoveToItem(int index, bool animated) {
    // The range check lives here and not in ScrollToItem, so a caller with an unchecked index
    // should come this way.
    if (_gradeItems.empty() || index < 0 || index >= static_cast<int>(_gradeItems.size())) return;
    ScrollToItem(index, animated);
}

void LibraryScreen::UpdateGradeLevel(bool) {
    KillListTweens();
    // Deactivating the preview leads to its OnDisable, which ends a celebration still in progress
    // and removes its picture.
    if (_purchasingPreview) _purchasingPreview->GetGameObject().SetActive(false);
    // With no active grade there is nothing more to change.
    if (_activeGradeLevelIndex < 0) return;
}

void LibraryScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // Content that is missing or already fading out counts as not interactable, and CloseOrHold is
    // told so.
    screens::itemops::CloseOrHold(args, _rootContent && _rootContent->Interactable(), [this] { Close(); });
}

void LibraryScreen::Close(ui::NoValue result) {
    if (_closing) return;
    // Set before the fade is asked for, because without content the close callback runs inside
    // that very call. It is not reset here, so a second Close during the fade returns at once.
    _closing = true;
    Ref<LibraryScreen> self(this);
    FadeOutListScreen(*this, _rootContent.Get(), [self, result] {
        // Names the base version on purpose: a plain Close would come back to this override and
        // stop at _closing. The screen and its handle are tested because either can be gone when
        // the fade ends.
        if (self && self->ScreenHandle()) self->UIScreen::Close(result);
    });
}

}  // namespace wf::progression

// These lines stand outside the namespace, so the types are written with their full names while
// the registered names leave the namespace out. The shared base ResourceMineGradeItemState has no
// entry, only the three states derived from it.
WF_COMPONENT(wf::progression::ResourceMineGradeItemLockedState, "ResourceMineGradeItemLockedState");
WF_COMPONENT(wf::progression::ResourceMineGradeItemUnlockedState, "ResourceMineGradeItemUnlockedState");
WF_COMPONENT(wf::progression::ResourceMineGradeItemPurchasedState, "ResourceMineGradeItemPurchasedState");
WF_COMPONENT(wf::progression::ResourceMineGradeView, "ResourceMineGradeView");
WF_COMPONENT(wf::progression::ResourceMineGradeItemView, "ResourceMineGradeItemView");
WF_COMPONENT(wf::progression::LibraryResourceMineGradePurchasingPreview,
             "LibraryResourceMineGradePurchasingPreview");
WF_COMPONENT(wf::progression::LibraryScreen, "LibraryScreen");
