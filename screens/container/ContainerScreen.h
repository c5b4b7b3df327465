/*
 * Tabs, pages and the screen are scene components; each page keeps its own cells and picks, while
 * the screen holds which page type is current. A tapped cell goes through its page's
 * InventoryElementHandler methods, where the page can refuse the pick or record it, and the move
 * button then acts on the recorded picks. Both storages follow from a page's type alone, so giving
 * a page its type has to come before InitializePage. The opener lets the chest drive the screen
 * through an economy interface without knowing the screen class.
 */
#pragma once
// The container screen beside the hero's base: two tabs, the hero's bag ("PlayerStorage") and the
// container ("ContainerStorage"), each a grid of what its storage holds. The player picks resources and
// moves all of each picked one to the other storage; picks beyond the target's free room are refused.
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/storages/PlayerContainer.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/text/Text.h"
#include "screens/inventory/InventoryElement.h"
#include "screens/quests/QuestScreen.h"
#include "services/text/LocalizedTextModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

// None is the starting value of tabs, pages and the screen alike, and lies outside the two real
// pages, 0 and 1.
enum class ContainerPageType : std::int32_t { None = -1, Inventory = 0, Container = 1 };

// The storage a page of the type shows, and the one its move button fills.
std::string StorageNameOf(ContainerPageType type);
// The two names mirror each other: Inventory shows "PlayerStorage" and fills "ContainerStorage",
// Container shows "ContainerStorage" and fills "PlayerStorage".
std::string StorageNameToMoveOf(ContainerPageType type);

class ContainerTab : public Component {
public:
    // Carries a page type, so a listener need not know which tab object raised it.
    Event<ContainerPageType> TabWasPressed;

    ContainerPageType Type() const { return _type; }
    std::string StorageName() const { return StorageNameOf(_type); }
    void SetActive(bool active);
    bool IsDrawnActive() const { return _drawnActive; }
    // A tab without a counter gives an empty string, the same as a counter with no text.
    std::string CounterText() const { return _counter ? _counter->GetText() : std::string(); }
    // Sets the type and counter alone; the backgrounds, button and colours keep their values and
    // nothing is redrawn here.
    void Setup(ContainerPageType type, Text* counter) {
        _type = type;
        _counter.Reset(counter);
    }
    void RefreshCounter();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    ContainerPageType _type = ContainerPageType::None;
    Ref<Graphic> _back;
    Ref<Graphic> _lightBack;
    Ref<ui::NimboButton> _button;
    Ref<Text> _counter;
    Color _backColor{1, 1, 1, 1};
    Color _lightBackColor{1, 1, 1, 1};
    Color _activeBackColor{1, 1, 1, 1};
    Color _activeLightBackColor{1, 1, 1, 1};
    Color _counterTextColor{1, 1, 1, 1};
    Color _activeCounterTextColor{1, 1, 1, 1};
    // Runtime state, left out of the serialized fields below like the connection and the
    // subscription.
    bool _drawnActive = false;
    EventConnection _click;
    SubscriptionId _resources{};
    // Tells whether _resources holds a live subscription, which a default id cannot show by
    // itself.
    bool _subscribed = false;

public:
    WF_SERIALIZABLE(ContainerTab, WF_FIELD(_type), WF_FIELD(_back), WF_FIELD(_lightBack), WF_FIELD(_button),
                    WF_FIELD(_counter), WF_FIELD(_backColor), WF_FIELD(_lightBackColor),
                    WF_FIELD(_activeBackColor), WF_FIELD(_activeLightBackColor), WF_FIELD(_counterTextColor),
                    WF_FIELD(_activeCounterTextColor))
};

class ContainerPage : public Component, public InventoryElementHandler {
public:
    static constexpr const char* MovePlacement = "container_move";
    static constexpr const char* SelectToMoveKey = "select_resources_to_move_key";
    static constexpr float kMessageDuration = 0.8f;
    // A move changes the storages at once, but the cleared picks and redrawn cells follow after
    // this delay in seconds, so code reading ChosenTypes right after a move can still see the old
    // picks.
    static constexpr float kRefreshDelay = 0.06f;

    ContainerPageType ContainerType() const { return _containerType; }
    std::string StorageName() const { return StorageNameOf(_containerType); }
    std::string StorageNameToMove() const { return StorageNameToMoveOf(_containerType); }

    void InitializePage();
    void RefreshContent(bool reset);
    // Counts the picks already made, not just the asked type. With 20 free in the target and 20
    // wood picked, 5 stone is refused, though it would fit alone.
    bool ElementCanBeChosen(settings::ResourceType type) override;
    void ElementWasChosen(settings::ResourceType type, bool chosen) override;
    int GetChosenelementsAmount();
    // With nothing picked it alerts SelectToMoveKey and moves nothing. With 20 wood picked in the
    // bag, the container gains 20 and the bag's loss is recorded as -20 under MovePlacement.
    void OnMoveButtonClicked();

    // Includes the empty cells, so its size is not the number of kinds held. Check an entry before
    // use, as a Ref can be empty.
    const std::vector<Ref<InventoryElement>>& Elements() const { return _elements; }
    const std::vector<settings::ResourceType>& ChosenTypes() const { return _chosenTypes; }
    void Setup(ContainerPageType type) { _containerType = type; }
    void SetAlertsService(ui::IAlertsService* alerts);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    InventoryElement* CreateCell();
    void RedrawPicks();
    void Unsubscribe();

    ContainerPageType _containerType = ContainerPageType::None;
    Ref<Transform> _elementsContainer;
    Ref<InventoryElement> _inventoryElementTemplate;
    Ref<ui::NimboButton> _button;
    // The least number of cells a grid shows: 2 kinds still give 16 cells, 18 kinds give 18.
    int _minCellCount = 16;
    std::vector<Ref<InventoryElement>> _elements;
    // Types without amounts; an amount has to be looked up in the storage when it is needed.
    std::vector<settings::ResourceType> _chosenTypes;
    bool _wasInitialized = false;
    bool _subscribed = false;
    SubscriptionId _resources{};
    EventConnection _click;
    // A plain pointer that owns nothing: the service must outlive its use by the page.
    ui::IAlertsService* _alerts = nullptr;

public:
    WF_SERIALIZABLE(ContainerPage, WF_FIELD(_containerType), WF_FIELD(_elementsContainer),
                    WF_FIELD(_inventoryElementTemplate), WF_FIELD(_button), WF_FIELD(_minCellCount))
};

class ContainerScreen : public ui::UIScreen<ContainerScreen>, public IGameplayScreen {
public:
    static constexpr std::string_view kTypeName = "Inventory.ContainerScreen";
    static constexpr float kAnimationTime = 0.3f;

    // This form and CloseWithoutResult both end in the override below, so closing has one place to
    // change.
    void Close() { Close(ui::NoValue{}); }
    void Close(ui::NoValue result) override;
    void CloseWithoutResult() override { Close(); }
    void TabButton(ContainerPageType type);

    ContainerPageType GetContainerPageType() const { return _containerPageType; }
    void SetContainerPageType(ContainerPageType type);
    ContainerPage* PageOf(ContainerPageType type) const;
    const std::vector<Ref<ContainerTab>>& Tabs() const { return _tabButtons; }
    void SetParts(std::vector<ContainerTab*> tabs, std::vector<ContainerPage*> pages);

    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

protected:
    void Awake() override;
    void OnLoaded(ui::NoValue parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Wire();

    Ref<CanvasGroup> _rootCanvas;
    std::vector<Ref<ContainerTab>> _tabButtons;
    std::vector<Ref<ContainerPage>> _pages;
    Ref<services::LocalizedTextModule> _moveButtonTextModule;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<ui::NimboButton> _closeButton;
    ContainerPageType _containerPageType = ContainerPageType::None;
    std::vector<EventConnection> _connections;
    bool _closing = false;

public:
    WF_SERIALIZABLE_DERIVED(ContainerScreen, ui::UIScreenBase, WF_FIELD(_rootCanvas), WF_FIELD(_tabButtons),
                            WF_FIELD(_pages), WF_FIELD(_moveButtonTextModule), WF_FIELD(_touchBlocker),
                            WF_FIELD(_closeButton))
};

// The container screen as the chest in the world opens and closes it.
class ContainerScreenOpener final : public economy::IPlayerContainerScreen {
public:
    // True from the moment Open is called, even while the screen is still loading.
    bool IsOpen() const override;
    // The callback runs once, after the screen has gone, not when closing starts.
    void Open(std::function<void()> closed) override;
    void Close() override;

private:
    // Shared with the screen's callbacks, which may outlive the opener.
    std::shared_ptr<bool> _opening = std::make_shared<bool>(false);
};

}  // namespace wf::screens
