#pragma once
// The research lab: a vertical list of a settlement's blueprints, bought one after another for resources.
// The blueprint whose mission is current can be bought, earlier ones show as bought (or passed by), later
// ones as locked. A purchase, here or anywhere else while the screen is open, animates the bought item and
// the next one in one sequence with a celebration of the bought blueprint over turning rays, then closes
// the screen. The items show their state through three state objects (locked, unlocked, purchased), each
// able to show itself at once or animate in and out. Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "creatures/settlement/Settlement.h"
#include "economy/harvest/ResourceCollector.h"
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "progression/research/ItemStates.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/ResourceSet.h"
#include "ui/buttons/NimboButton.h"
#include "ui/prices/ResourceButtonModule.h"
#include "ui/screens/UIScreen.h"
#include "worldui/triggers/SettlementTriggers.h"

namespace wf::progression {

// One blueprint of the list as the rules see it.
struct LabBlueprintEntry {
    std::string Blueprint;
    std::string LockMission;
};

// The place of the blueprint to buy: the walk ends at the first unbought blueprint whose lock mission is
// the current one; bought ones move the result along; -1 when nothing is bought and none is current.
int ActiveBlueprintIndex(const std::vector<LabBlueprintEntry>& blueprints,
                         const std::function<bool(const std::string&)>& isPurchased,
                         const std::string& currentMission);
// Purchased when bought, else Locked after the active place, Unlocked at it, None before it.
ItemState BlueprintItemState(bool purchased, int index, int activeIndex);

// ---- item states ----

class ResearchLabBlueprintItemState : public ItemStateObject {
public:
    void SetActive(bool active) override;
    bool IsShown() const;

protected:
    Ref<GameObject> _underGO;
    Ref<GameObject> _overGO;

public:
    WF_SERIALIZABLE(ResearchLabBlueprintItemState, WF_FIELD(_underGO), WF_FIELD(_overGO))
};

class ResearchLabBlueprintLockedState : public ResearchLabBlueprintItemState {
public:
    void SetActive(bool active) override;
    std::optional<Sequence> Hide(std::function<void()> callback) override;

private:
    Ref<CanvasGroup> _buttonCanvasGroup;
    Ref<Image> _leftConnectionLine;
    Ref<Image> _rightConnectionLine;

public:
    WF_SERIALIZABLE_DERIVED(ResearchLabBlueprintLockedState, ResearchLabBlueprintItemState,
                            WF_FIELD(_buttonCanvasGroup), WF_FIELD(_leftConnectionLine),
                            WF_FIELD(_rightConnectionLine))
};

class ResearchLabBlueprintUnlockedState : public ResearchLabBlueprintItemState {
public:
    std::optional<Sequence> Show(std::function<void()> callback) override;
    std::optional<Sequence> Hide(std::function<void()> callback) override;

private:
    Ref<CanvasGroup> _buttonCanvasGroup;
    Ref<Image> _blueprintIcon;
    Ref<Image> _leftConnectionLine;

public:
    WF_SERIALIZABLE_DERIVED(ResearchLabBlueprintUnlockedState, ResearchLabBlueprintItemState,
                            WF_FIELD(_buttonCanvasGroup), WF_FIELD(_blueprintIcon),
                            WF_FIELD(_leftConnectionLine))
};

class ResearchLabBlueprintPurchasedState : public ResearchLabBlueprintItemState {
public:
    std::optional<Sequence> Show(std::function<void()> callback) override;

private:
    Ref<CanvasGroup> _buttonCanvasGroup;
    Ref<Image> _blueprintIcon;

public:
    WF_SERIALIZABLE_DERIVED(ResearchLabBlueprintPurchasedState, ResearchLabBlueprintItemState,
                            WF_FIELD(_buttonCanvasGroup), WF_FIELD(_blueprintIcon))
};

// ---- the blueprint's picture and the celebration ----

class ResearchLabBlueprintView : public Component {
public:
    void Initialize(const std::string& productId);
    void UpdateState(bool locked);
    Sequence Show();
    void KillTweens();
    bool ShowsLockedIcon() const;

protected:
    void OnDestroy() override { KillTweens(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _blueprintIcon;
    Ref<Image> _blueprintLockedIcon;

public:
    WF_SERIALIZABLE(ResearchLabBlueprintView, WF_FIELD(_blueprintIcon), WF_FIELD(_blueprintLockedIcon))
};

class ResearchLabBlueprintPurchasingPreview : public Component {
public:
    static constexpr float TransitionTime = kPreviewTransitionTime;
    static constexpr float RaysTurnSeconds = kPreviewRaysTurnSeconds;

    void Configure(const std::string& icon, const std::string& descriptionKey);
    // Shows the bought blueprint for 2.6 s, then deactivates the preview.
    Sequence Show();
    const std::string& DescriptionKey() const { return _shownKey; }
    Image* Rays() const { return _rays.Get(); }

protected:
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _shade;
    Ref<Image> _rays;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _icon;
    Ref<services::LocalizedTextModule> _description;
    Ref<GameObject> _vfx;
    std::string _shownKey;

public:
    WF_SERIALIZABLE(ResearchLabBlueprintPurchasingPreview, WF_FIELD(_shade), WF_FIELD(_rays),
                    WF_FIELD(_canvasGroup), WF_FIELD(_icon), WF_FIELD(_description), WF_FIELD(_vfx))
};

// ---- one item ----

class ResearchLabBlueprintItemView : public Component {
public:
    using State = ItemState;
    static constexpr const char* kPlacement = "research_lab";
    static constexpr const char* kNotEnoughSource = "Research_lab";

    void Initialize(const creatures::SettlementResearchLabBlueprint& blueprint, int index, int activeIndex);
    State GetState() const;
    ResearchLabBlueprintItemState* GetItemState() const { return StateObject(ActiveState); }
    void UpdateState(int activeIndex);
    // Whether the state changes; the sequence of the change in tween (the caller plays it where it wants).
    bool AnimateUpdateState(int activeIndex, std::optional<Sequence>& tween);
    void KillTweens();
    void PriceButton_SuccessPurchase();
    void PriceButton_NotEnough(settings::ResourceType type, int missing);
    void OnGemsHintInvoked(bool needToClose);

    const std::string& BlueprintId() const { return _blueprintToUnlock; }
    int Index() const { return _index; }
    ui::ResourceButtonModule* PriceButton() const { return _priceButtonModule.Get(); }
    ResearchLabBlueprintView* Picture() const { return _blueprintView.Get(); }

    State ActiveState = State::None;
    std::string Icon;
    std::string DescriptionKey;
    Event<> CloseScreen;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    ResearchLabBlueprintItemState* StateObject(State state) const;

    Ref<ResearchLabBlueprintItemState> _lockState;
    Ref<ResearchLabBlueprintItemState> _unlockState;
    Ref<ResearchLabBlueprintItemState> _purchaseState;
    Ref<ResearchLabBlueprintView> _blueprintViewTemplate;
    Ref<RectTransform> _gradeDescriptionRoot;
    Ref<ui::ResourceButtonModule> _priceButtonModule;
    Ref<services::LocalizedTextModule> _unlockGradeDescriptionText;
    Ref<services::LocalizedTextModule> _purchasedGradeDescriptionText;
    Ref<ResearchLabBlueprintView> _blueprintView;
    std::string _productId;
    std::string _blueprintToUnlock;
    int _index = 0;
    int _activeIndex = -1;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE(ResearchLabBlueprintItemView, WF_FIELD(_lockState), WF_FIELD(_unlockState),
                    WF_FIELD(_purchaseState), WF_FIELD(_blueprintViewTemplate),
                    WF_FIELD(_gradeDescriptionRoot), WF_FIELD(_priceButtonModule),
                    WF_FIELD(_unlockGradeDescriptionText), WF_FIELD(_purchasedGradeDescriptionText))
};

// ---- the screen ----

struct ResearchLabScreenParameters {
    std::vector<Ref<creatures::SettlementResearchLabBlueprint>> Blueprints;
};

class ResearchLabScreen : public ui::UIScreen<ResearchLabScreen, ResearchLabScreenParameters> {
public:
    static constexpr std::string_view kTypeName = "ResearchLab.ResearchLabScreen";
    static constexpr float ScreenBottomOffset = kListBottomOffset;

    int GetActiveBlueprintIndex() const;
    Vector2 GetProgressBarSize() const;
    void MoveToItem(int index, bool animated);
    std::optional<Tween> ScrollToItem(int index, bool animated);
    float GetScrollPosition(int index) const;
    void UpdateActiveBlueprint(bool closeScreen, bool animated);
    void BlueprintPurchased(const std::string& blueprintId);
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void Close() { Close(ui::NoValue{}); }
    void Close(ui::NoValue result) override;

    int ActiveIndex() const { return _activeBlueprintIndex; }
    const std::vector<Ref<ResearchLabBlueprintItemView>>& Items() const { return _blueprintItems; }
    RectTransform* ProgressFill() const { return _progressBarFillRect.Get(); }
    ResearchLabBlueprintPurchasingPreview* Preview() const { return _purchasingPreview.Get(); }
    bool IsClosing() const { return _closing; }

    // Raised when a purchase's animated update starts, with the bought item's place.
    Event<int> PurchaseAnimationStarted;

protected:
    void Awake() override;
    void OnLoaded(ResearchLabScreenParameters parameters) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    ResearchLabBlueprintItemView* CreateItem(const creatures::SettlementResearchLabBlueprint& blueprint,
                                             int currentIndex, int activeIndex);
    void KillListTweens();

    Ref<CanvasGroup> _rootContent;
    Ref<ui::NimboButton> _backButton;
    Ref<ResearchLabBlueprintItemView> _blueprintItemViewTemplate;
    Ref<RectTransform> _blueprintItemsRoot;
    Ref<RectTransform> _blueprintItemsViewport;
    Ref<RectTransform> _progressBarFillRect;
    Ref<ResearchLabBlueprintPurchasingPreview> _purchasingPreview;
    ResearchLabScreenParameters _parameters;
    std::vector<Ref<ResearchLabBlueprintItemView>> _blueprintItems;
    float _itemHeight = 0;
    int _activeBlueprintIndex = -1;
    bool _closing = false;
    std::vector<EventConnection> _connections;
    EventConnection _purchased;

public:
    WF_SERIALIZABLE_DERIVED(ResearchLabScreen, ui::UIScreenBase, WF_FIELD(_rootContent),
                            WF_FIELD(_backButton), WF_FIELD(_blueprintItemViewTemplate),
                            WF_FIELD(_blueprintItemsRoot), WF_FIELD(_blueprintItemsViewport),
                            WF_FIELD(_progressBarFillRect), WF_FIELD(_purchasingPreview))
};

// The research lab's zone: the hero walking in opens the screen with the lab's blueprints ordered by the
// island's blueprint missions (for each mission whose id holds "Blueprint", in list order, the first
// blueprint locked to it) while any blueprint of the lab is still to buy; walking out closes it. The
// order is collected each time the zone is enabled.
class SettlementResearchLabTrigger : public worldui::SettlementBuildingTrigger {
public:
    static constexpr const char* BlueprintMissionMask = "Blueprint";

    SettlementResearchLabTrigger() { SetType(worldui::SettlementControlType::ResearchLab); }
    const std::vector<Ref<creatures::SettlementResearchLabBlueprint>>& OrderedBlueprints() const {
        return _orderedBlueprints;
    }
    const std::vector<std::string>& BlueprintMissionIds() const { return _blueprintMissionIds; }
    // Some blueprint of the lab (the whole list, ordered or not) is not bought yet.
    bool IsButtonAvailable() const override;
    // The lab's button was pressed: the lab's screen with the level's blueprints in mission order.
    void ShowScreen(worldui::SettlementControlType type) override;

protected:
    void OnEnable() override;

private:
    void CollectBlueprints();

    std::vector<Ref<creatures::SettlementResearchLabBlueprint>> _blueprints;
    std::vector<std::string> _blueprintMissionIds;
    std::vector<Ref<creatures::SettlementResearchLabBlueprint>> _orderedBlueprints;

public:
    WF_SERIALIZABLE_DERIVED(SettlementResearchLabTrigger, worldui::SettlementBuildingTrigger,
                            WF_FIELD(_blueprints))
};

// The blueprints of a level's mission list in the lab's order.
std::vector<int> OrderBlueprintsByMissions(const std::vector<LabBlueprintEntry>& blueprints,
                                           const std::vector<std::string>& missions);

}  // namespace wf::progression
