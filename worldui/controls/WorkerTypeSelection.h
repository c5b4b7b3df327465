#pragma once
// The worker choice of a settlement worker house. The zone on the house's worker (or at its special mine)
// shows a world button with the icon of what the worker gathers; pressing it opens the worker type
// selection screen for the house: one item per worker type the house supports and the island has
// unlocked, in the house's order, the house's current type selected and the type the current mission
// asks for highlighted (a hand points at it the first time only). Clicking an available type replaces
// the house's worker. The screen also renames the worker and raises the house's worker power and bag
// capacity. When the screen closes with the hero still in the zone, the button comes back. Main thread
// only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "creatures/settlement/Settlement.h"
#include "economy/production/WorkerControlHandler.h"
#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/text/Text.h"
#include "missions/tutorial/ClickTutorial.h"
#include "progression/upgrade/DedicatedUpgradeElement.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "settings/SectionEnums.h"
#include "ui/buttons/ButtonStateModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"
#include "worldui/controls/ControlHandlers.h"

namespace wf::storage {
class SettlementWorkerContainer;
}

namespace wf::worldui {

// One worker type offered by the selection screen.
class WorkerTypeItem : public scene::FactoryProduct {
public:
    using CollectorType = settings::AIResourceCollectorType;
    enum class State { None = 0, Default = 1, Selected = 2, Highlighted = 3 };

    // An item from its factory, initialised; none (logged) without a factory.
    static WorkerTypeItem* Create(creatures::SettlementWorkersHandler* handler, CollectorType type,
                                  Transform* root);

    void Initialize(creatures::SettlementWorkersHandler* handler, CollectorType type, Transform* root);
    // Applies the state the type has now; nothing is refreshed when it has not changed.
    void UpdateState();
    // The click of the default-state button.
    void OnClick();

    CollectorType ResourceCollectorType() const { return _resourceCollectorType; }
    State ActiveState() const { return _activeState; }
    creatures::SettlementWorkersHandler* Handler() const { return _handler.Get(); }
    // What the item shows, for the play's watcher.
    bool ShowsNormalDescription() const;
    std::string NormalDescription() const;
    std::string MaxLimitDescription() const;
    bool ShowsClickHint() const;
    ui::NimboButton* DefaultStateButton() const { return _defaultStateButton.Get(); }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    State ComputeState() const;
    void ApplyState(State state);
    void HideClickHint();
    storage::SettlementWorkerContainer* Container();

    Ref<RectTransform> _rectTransform;
    Ref<ui::NimboButton> _defaultStateButton;
    Ref<ui::NimboButton> _selectedStateButton;
    Ref<ui::ButtonStateModule> _defaultButtonStateModule;
    Ref<Image> _defaultStateIcon;
    Ref<Image> _selectedStateIcon;
    Ref<wf::Text> _normalDescription;
    Ref<wf::Text> _maxLimitDescription;
    Ref<missions::ClickTutorial> _clickTutorial;
    Ref<creatures::SettlementWorkersHandler> _handler;
    CollectorType _resourceCollectorType = CollectorType::UnemployedCollector;
    State _activeState = State::None;
    storage::SettlementWorkerContainer* _container = nullptr;
    EventConnection _click;

public:
    WF_SERIALIZABLE(WorkerTypeItem, WF_FIELD(_rectTransform), WF_FIELD(_defaultStateButton),
                    WF_FIELD(_selectedStateButton), WF_FIELD(_defaultButtonStateModule),
                    WF_FIELD(_defaultStateIcon), WF_FIELD(_selectedStateIcon), WF_FIELD(_normalDescription),
                    WF_FIELD(_maxLimitDescription), WF_FIELD(_clickTutorial))
};

class WorkerTypeItemFactory : public scene::Factory<WorkerTypeItemFactory, WorkerTypeItem> {
public:
    using FactoryType = scene::Factory<WorkerTypeItemFactory, WorkerTypeItem>;
    WF_SERIALIZABLE_BASES(WorkerTypeItemFactory, FactoryType)
};

class WorkerTypeSelectionScreen
    : public ui::UIScreen<WorkerTypeSelectionScreen, Ref<creatures::SettlementWorkersHandler>> {
public:
    static constexpr std::string_view kTypeName = "WorkerTypeSelectionScreen";
    static constexpr float kCloseTime = 0.2f;

    // The animated close (the touch blocker and the close button call it).
    void Close();
    using UIScreen::Close;
    // The rename button: the name field takes the typing until its edit ends.
    void OnChangeNameClicked();

    creatures::SettlementWorkersHandler* House() const { return _handler.Get(); }
    const std::vector<Ref<WorkerTypeItem>>& Items() const { return _items; }
    progression::DedicatedUpgradeElement* PowerUpgradeElement() const { return _powerUpgradeElement.Get(); }
    progression::DedicatedUpgradeElement* CapacityUpgradeElement() const {
        return _capacityUpgradeElement.Get();
    }
    InputField* NameField() const { return _workerNameInputField.Get(); }
    bool IsClosing() const { return _closing; }

protected:
    void Awake() override;
    void OnLoaded(Ref<creatures::SettlementWorkersHandler> house) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnNameEditEnded(const std::string& text);

    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _changeWorkerNameButton;
    Ref<InputField> _workerNameInputField;
    Ref<Transform> _itemsRoot;
    Ref<progression::DedicatedUpgradeElement> _powerUpgradeElement;
    Ref<progression::DedicatedUpgradeElement> _capacityUpgradeElement;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<ui::NimboButton> _closeButton;
    Ref<creatures::SettlementWorkersHandler> _handler;
    std::vector<Ref<WorkerTypeItem>> _items;
    std::vector<EventConnection> _connections;
    bool _closing = false;

public:
    WF_SERIALIZABLE_DERIVED(WorkerTypeSelectionScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup),
                            WF_FIELD(_changeWorkerNameButton), WF_FIELD(_workerNameInputField),
                            WF_FIELD(_itemsRoot), WF_FIELD(_powerUpgradeElement),
                            WF_FIELD(_capacityUpgradeElement), WF_FIELD(_touchBlocker),
                            WF_FIELD(_closeButton))
};

// The worker choice zone: while the hero stands in it and a house has linked it, the world button over
// the anchor; the button opens the selection screen for the house (an exit only hides the button).
class WorkerControlHandler : public ControlZone<WorkerControlButton>, public economy::IWorkerControl {
public:
    void LinkHouse(Component* house) override;
    void ForgetHouse() override { settlementWorkersHandler.Reset(nullptr); }
    creatures::SettlementWorkersHandler* House() const { return settlementWorkersHandler.Get(); }
    void HideButton() { HideZoneButton(); }
    bool IsScreenOpen() const { return _screenOpen; }

    // A house has linked the zone.
    bool IsAvailable() override { return static_cast<bool>(settlementWorkersHandler); }

protected:
    WorkerControlButton* CreateButton() override {
        return WorkerControlButton::Create(settlementWorkersHandler.Get(), ZoneAnchor());
    }
    EventConnection Subscribe(WorkerControlButton& button) override;
    // While the house's choice is already on screen (the hero stands where the replaced worker stood),
    // the button waits for the screen to close.
    void OnBeginInteraction(economy::ResourceCollector& collector) override;
    void OnEndInteraction(economy::ResourceCollector& collector) override;
    void OnDisable() override;
    Ref<WorkerControlButton>& HeldButton() override { return _selectionButton; }

private:
    void OpenScreen();
    void OnScreenClosed();

    Ref<creatures::SettlementWorkersHandler> settlementWorkersHandler;
    Ref<WorkerControlButton> _selectionButton;
    bool _screenOpen = false;
    EventConnection _openScreenClosed;

public:
    WF_SERIALIZABLE_BASES(WorkerControlHandler, ControlZone<WorkerControlButton>)
};

}  // namespace wf::worldui
