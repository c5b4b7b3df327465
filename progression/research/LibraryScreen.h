#pragma once
// The library of resource-mine grades: a vertical list of mine grades bought one after another, each
// pictured by its resource and grade type, with a celebration of the bought grade over turning rays. It
// shares the research lab's item states, preview and scrolling. The designer settings list no grades,
// so the screen opens on an empty list whose active grade is none (-1): nothing scrolls, an update
// changes nothing, the back button closes it. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "progression/research/ItemStates.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/ResourceFactoryAndMineSettings.h"
#include "ui/buttons/NimboButton.h"
#include "ui/prices/ResourceButtonModule.h"
#include "ui/screens/UIScreen.h"

namespace wf::progression {

// Locked while the grade's gem mine is not unlocked or the grade lies beyond the next one to buy;
// otherwise Unlocked for the next one (index 0) and Purchased for bought ones (index below 0).
ItemState GradeItemState(bool mineUnlocked, int index);

// ---- grade states ----

class ResourceMineGradeItemState : public ItemStateObject {
public:
    void SetActive(bool active) override;
    bool IsShown() const { return _go && _go->ActiveSelf(); }

protected:
    Ref<GameObject> _go;

public:
    WF_SERIALIZABLE(ResourceMineGradeItemState, WF_FIELD(_go))
};

class ResourceMineGradeItemLockedState : public ResourceMineGradeItemState {
public:
    void SetActive(bool active) override;
    std::optional<Sequence> Hide(std::function<void()> callback) override;

private:
    Ref<CanvasGroup> _buttonCanvasGroup;
    Ref<Graphic> _lockImage;
    Ref<Image> _leftConnectionLine;
    Ref<Image> _rightConnectionLine;

public:
    WF_SERIALIZABLE_DERIVED(ResourceMineGradeItemLockedState, ResourceMineGradeItemState,
                            WF_FIELD(_buttonCanvasGroup), WF_FIELD(_lockImage), WF_FIELD(_leftConnectionLine),
                            WF_FIELD(_rightConnectionLine))
};

class ResourceMineGradeItemUnlockedState : public ResourceMineGradeItemState {
public:
    std::optional<Sequence> Show(std::function<void()> callback) override;
    std::optional<Sequence> Hide(std::function<void()> callback) override;

private:
    Ref<CanvasGroup> _buttonCanvasGroup;
    Ref<Image> _leftConnectionLine;

public:
    WF_SERIALIZABLE_DERIVED(ResourceMineGradeItemUnlockedState, ResourceMineGradeItemState,
                            WF_FIELD(_buttonCanvasGroup), WF_FIELD(_leftConnectionLine))
};

class ResourceMineGradeItemPurchasedState : public ResourceMineGradeItemState {
public:
    // Only the callback: a bought grade has nothing to animate in.
    std::optional<Sequence> Show(std::function<void()> callback) override;

public:
    WF_SERIALIZABLE_DERIVED(ResourceMineGradeItemPurchasedState, ResourceMineGradeItemState)
};

// ---- the grade's picture ----

class ResourceMineGradeView : public Component {
public:
    // The level text shows only above level 0, formatted with the level.
    void Initialize(int level);
    bool LevelShown() const { return _levelText && _levelText->GetGameObject().ActiveSelf(); }
    std::string LevelText() const { return _levelText ? _levelText->GetText() : std::string(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<services::LocalizedTextModule> _levelText;

public:
    WF_SERIALIZABLE(ResourceMineGradeView, WF_FIELD(_levelText))
};

// ---- one grade ----

class ResourceMineGradeItemView : public Component {
public:
    using State = ItemState;
    static constexpr const char* kPlacement = "library";
    static constexpr const char* kNotEnoughSource = "unknown";

    // The picture of the grades of one resource and grade type.
    struct GradeDescription {
        settings::ResourceType resourceType = settings::ResourceType::None;
        settings::GradeType gradeType = settings::GradeType::None;
        Ref<ResourceMineGradeView> viewTemplate;
        WF_SERIALIZABLE(GradeDescription, WF_FIELD(resourceType, ser::EnumAsName()),
                        WF_FIELD(gradeType, ser::EnumAsName()), WF_FIELD(viewTemplate))
    };

    void Initialize(const settings::ResourceMineGradeSettings& gradeSettings, int index);
    State GetState() const;
    ResourceMineGradeItemState* GetItemState() const { return StateObject(ActiveState); }
    void UpdateState();
    // Whether the state changes; the sequence of the change in tween (the caller plays it where it wants).
    bool AnimateUpdateState(std::optional<Sequence>& tween);
    void KillTweens();
    void PriceButton_SuccessPurchase() {}
    void PriceButton_NotEnough(settings::ResourceType type, int missing);
    void OnGemsHintInvoked(bool needToClose);

    int Index() const { return _index; }
    ResourceMineGradeView* GradeView() const { return _gradeView.Get(); }
    ui::ResourceButtonModule* PriceButton() const { return _priceButtonModule.Get(); }
    std::string UnlockedText() const;
    std::string PurchasedText() const;

    State ActiveState = State::None;
    std::optional<GradeDescription> CurrentGradeDescription;
    settings::ResourceMineGradeSettings GradeSettings;
    Event<> CloseScreen;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    ResourceMineGradeItemState* StateObject(State state) const;

    Ref<ResourceMineGradeItemState> _lockState;
    Ref<ResourceMineGradeItemState> _unlockState;
    Ref<ResourceMineGradeItemState> _purchaseState;
    std::vector<GradeDescription> _gradeDescriptions;
    Ref<RectTransform> _gradeDescriptionRoot;
    Ref<ui::ResourceButtonModule> _priceButtonModule;
    Ref<services::LocalizedTextModule> _unlockGradeDescriptionText;
    Ref<services::LocalizedTextModule> _purchasedGradeDescriptionText;
    Ref<ResourceMineGradeView> _gradeView;
    int _index = 0;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE(ResourceMineGradeItemView, WF_FIELD(_lockState), WF_FIELD(_unlockState),
                    WF_FIELD(_purchaseState), WF_FIELD(_gradeDescriptions), WF_FIELD(_gradeDescriptionRoot),
                    WF_FIELD(_priceButtonModule), WF_FIELD(_unlockGradeDescriptionText),
                    WF_FIELD(_purchasedGradeDescriptionText))
};

// ---- the celebration of a bought grade ----

class LibraryResourceMineGradePurchasingPreview : public Component {
public:
    static constexpr float TransitionTime = kPreviewTransitionTime;

    void Configure(const ResourceMineGradeItemView::GradeDescription& gradeDescription,
                   const settings::ResourceMineGradeSettings& gradeSettings);
    // Shows the bought grade for 2.6 s, then puts the picture away and deactivates the preview.
    Sequence Show();
    ResourceMineGradeView* GradeView() const { return _gradeView.Get(); }

protected:
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void DestroyGradeView();

    Ref<Image> _shade;
    Ref<Image> _rays;
    Ref<CanvasGroup> _canvasGroup;
    Ref<RectTransform> _gradeViewRoot;
    Ref<services::LocalizedTextModule> _description;
    Ref<GameObject> _vfx;
    Ref<ResourceMineGradeView> _gradeView;

public:
    WF_SERIALIZABLE(LibraryResourceMineGradePurchasingPreview, WF_FIELD(_shade), WF_FIELD(_rays),
                    WF_FIELD(_canvasGroup), WF_FIELD(_gradeViewRoot), WF_FIELD(_description), WF_FIELD(_vfx))
};

// ---- the screen ----

class LibraryScreen : public ui::UIScreen<LibraryScreen> {
public:
    static constexpr std::string_view kTypeName = "Library.LibraryScreen";
    static constexpr float ScreenBottomOffset = kListBottomOffset;

    // No grade is ever active: the settings list none.
    int GetActiveGradeLevel() const { return -1; }
    Vector2 GetProgressBarSize(int) const { return Vector2(0, 0); }
    ResourceMineGradeItemView* CreateItem(const settings::ResourceMineGradeSettings& gradeSettings,
                                          int index);
    void MoveToItem(int index, bool animated);
    std::optional<Tween> ScrollToItem(int index, bool animated);
    float GetScrollPosition(int index) const;
    void UpdateGradeLevel(bool animated);
    void ResourceMinesGradeLevelChanged(int) { UpdateGradeLevel(true); }
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void Close() { Close(ui::NoValue{}); }
    void Close(ui::NoValue result) override;

    int ActiveIndex() const { return _activeGradeLevelIndex; }
    const std::vector<Ref<ResourceMineGradeItemView>>& Items() const { return _gradeItems; }
    bool IsClosing() const { return _closing; }

protected:
    void Awake() override;
    void OnLoaded(ui::NoValue parameters) override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void KillListTweens();

    Ref<CanvasGroup> _rootContent;
    Ref<ui::NimboButton> _backButton;
    Ref<ResourceMineGradeItemView> _gradeItemViewTemplate;
    Ref<RectTransform> _gradeItemsRoot;
    Ref<RectTransform> _gradeItemsViewport;
    Ref<RectTransform> _progressBarFillRect;
    Ref<LibraryResourceMineGradePurchasingPreview> _purchasingPreview;
    std::vector<Ref<ResourceMineGradeItemView>> _gradeItems;
    float _itemHeight = 0;
    int _activeGradeLevelIndex = -1;
    bool _closing = false;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE_DERIVED(LibraryScreen, ui::UIScreenBase, WF_FIELD(_rootContent), WF_FIELD(_backButton),
                            WF_FIELD(_gradeItemViewTemplate), WF_FIELD(_gradeItemsRoot),
                            WF_FIELD(_gradeItemsViewport), WF_FIELD(_progressBarFillRect),
                            WF_FIELD(_purchasingPreview))
};

}  // namespace wf::progression
