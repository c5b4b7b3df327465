#pragma once
// The game's input action map: five maps (Player, Controller, General, Cheats, UI) with their bindings
// and the Touch, Gamepad and Mouse control schemes, embedded as action-asset JSON and loaded when made.
// Each map is reached through a light view with one accessor per action and receiver registration; the
// game's own code mostly connects to the actions' notifications directly. The game manager owns it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActionAsset.h"
#include "services/gamepad/ControllerTypes.h"

namespace wf::session {

// Receivers of each map's notifications: every method hears the action's started, performed and
// canceled.
class IPlayerActions {
public:
    virtual ~IPlayerActions() = default;
    virtual void OnJoystick(const InputActionCallbackContext& context) = 0;
};
class IControllerActions {
public:
    virtual ~IControllerActions() = default;
    virtual void OnCancel(const InputActionCallbackContext& context) = 0;
    virtual void OnAccept(const InputActionCallbackContext& context) = 0;
    virtual void OnStart(const InputActionCallbackContext& context) = 0;
    virtual void OnSelect(const InputActionCallbackContext& context) = 0;
    virtual void OnAction1(const InputActionCallbackContext& context) = 0;
    virtual void OnAction2(const InputActionCallbackContext& context) = 0;
    virtual void OnShoulderLeft(const InputActionCallbackContext& context) = 0;
    virtual void OnShoulderRight(const InputActionCallbackContext& context) = 0;
};
class IGeneralActions {
public:
    virtual ~IGeneralActions() = default;
    virtual void OnTouch(const InputActionCallbackContext& context) = 0;
};
class ICheatsActions {
public:
    virtual ~ICheatsActions() = default;
    virtual void OnOptionsKey(const InputActionCallbackContext& context) = 0;
    virtual void OnOffersKey(const InputActionCallbackContext& context) = 0;
    virtual void OnMissionKey(const InputActionCallbackContext& context) = 0;
    virtual void OnQuestKey(const InputActionCallbackContext& context) = 0;
};
class IUIActions {
public:
    virtual ~IUIActions() = default;
    virtual void OnNavigateUI(const InputActionCallbackContext& context) = 0;
    virtual void OnPoint(const InputActionCallbackContext& context) = 0;
    virtual void OnClick(const InputActionCallbackContext& context) = 0;
    virtual void OnSubmit(const InputActionCallbackContext& context) = 0;
    virtual void OnCancel(const InputActionCallbackContext& context) = 0;
};

class GameInputActions final : public services::IGameInputActions {
public:
    // The embedded action asset.
    static const char* const kAssetJson;

    // Loads the embedded asset and looks every map and action up; a missing one throws
    // std::out_of_range naming it.
    GameInputActions();
    ~GameInputActions() override;
    GameInputActions(const GameInputActions&) = delete;
    GameInputActions& operator=(const GameInputActions&) = delete;

    // Null after Dispose.
    InputActionAsset* asset() const { return _asset.get(); }
    const std::optional<std::string>& bindingMask() const;
    void SetBindingMask(std::optional<std::string> mask);
    const std::vector<InputControlScheme>& controlSchemes() const;
    bool Contains(const InputAction& action) const;
    std::vector<InputAction*> Actions() const;
    std::vector<InputBinding> bindings() const;
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    // The index of the first binding of any action that matches the mask (by path, and by group when
    // the mask has one), its action through `action`; -1 when none.
    int FindBinding(const InputBinding& mask, InputAction*& action) const;
    void Enable();
    void Disable();
    // Destroys the asset: every action is gone, the views must not be used afterwards.
    void Dispose();

    // A light view of one map and its receivers.
    template <class Receiver>
    class MapView {
    public:
        InputActionMap& Get() const { return *_map; }
        operator InputActionMap&() const { return *_map; }
        void Enable() const { _map->Enable(); }
        void Disable() const { _map->Disable(); }
        bool enabled() const { return _map->enabled(); }
        void AddCallbacks(Receiver* receiver) const { _owner->AddCallbacks(*_map, receiver); }
        void RemoveCallbacks(Receiver* receiver) const { _owner->RemoveCallbacks(*_map, receiver); }
        void SetCallbacks(Receiver* receiver) const { _owner->SetCallbacks(*_map, receiver); }

        MapView(GameInputActions& owner, InputActionMap& map) : _owner(&owner), _map(&map) {}

    protected:
        InputAction& Action(const char* name) const { return *_map->FindAction(name); }
        GameInputActions* _owner;
        InputActionMap* _map;
    };
    class PlayerActions : public MapView<IPlayerActions> {
    public:
        using MapView::MapView;
        InputAction& Joystick() const { return Action("Joystick"); }
    };
    class ControllerActions : public MapView<IControllerActions> {
    public:
        using MapView::MapView;
        InputAction& Cancel() const { return Action("Cancel"); }
        InputAction& Accept() const { return Action("Accept"); }
        InputAction& Start() const { return Action("Start"); }
        InputAction& Select() const { return Action("Select"); }
        InputAction& Action1() const { return Action("Action1"); }
        InputAction& Action2() const { return Action("Action2"); }
        InputAction& ShoulderLeft() const { return Action("ShoulderLeft"); }
        InputAction& ShoulderRight() const { return Action("ShoulderRight"); }
    };
    class GeneralActions : public MapView<IGeneralActions> {
    public:
        using MapView::MapView;
        InputAction& Touch() const { return Action("Touch"); }
    };
    class CheatsActions : public MapView<ICheatsActions> {
    public:
        using MapView::MapView;
        InputAction& OptionsKey() const { return Action("OptionsKey"); }
        InputAction& OffersKey() const { return Action("OffersKey"); }
        InputAction& MissionKey() const { return Action("MissionKey"); }
        InputAction& QuestKey() const { return Action("QuestKey"); }
    };
    class UIActions : public MapView<IUIActions> {
    public:
        using MapView::MapView;
        InputAction& NavigateUI() const { return Action("NavigateUI"); }
        InputAction& Point() const { return Action("Point"); }
        InputAction& Click() const { return Action("Click"); }
        InputAction& Submit() const { return Action("Submit"); }
        InputAction& Cancel() const { return Action("Cancel"); }
    };

    PlayerActions Player() { return {*this, *m_Player}; }
    // The gamepad reads the Controller and UI maps as maps (IGameInputActions); their views are these.
    ControllerActions ControllerView() { return {*this, *m_Controller}; }
    GeneralActions General() { return {*this, *m_General}; }
    CheatsActions Cheats() { return {*this, *m_Cheats}; }
    UIActions UIView() { return {*this, *m_UI}; }
    InputActionMap& Controller() override { return *m_Controller; }
    InputActionMap& UI() override { return *m_UI; }

    const InputControlScheme& TouchScheme();
    const InputControlScheme& GamepadScheme();
    const InputControlScheme& MouseScheme();

private:
    struct Registration;
    template <class Receiver>
    void AddCallbacks(InputActionMap& map, Receiver* receiver);
    template <class Receiver>
    void RemoveCallbacks(InputActionMap& map, Receiver* receiver);
    template <class Receiver>
    void SetCallbacks(InputActionMap& map, Receiver* receiver);
    const InputControlScheme& Scheme(int& cachedIndex, const char* name);

    std::unique_ptr<InputActionAsset> _asset;
    InputActionMap* m_Player = nullptr;
    InputActionMap* m_Controller = nullptr;
    InputActionMap* m_General = nullptr;
    InputActionMap* m_Cheats = nullptr;
    InputActionMap* m_UI = nullptr;
    std::vector<std::unique_ptr<Registration>> _registrations;
    int m_TouchSchemeIndex = -1;
    int m_GamepadSchemeIndex = -1;
    int m_MouseSchemeIndex = -1;
};

}  // namespace wf::session
