/*
 * Loads an embedded JSON description of input maps, actions, bindings and control schemes, and
 * connects receiver objects to the actions' notifications. The constructor parses the text and
 * checks that the expected maps and actions exist, so the views in the header can dereference
 * their lookups without testing them. A receiver added to a map gets a registration holding one
 * connection per event of each action it knows, and dropping that registration is what disconnects
 * it. The map pointers point into the asset, so they are usable only between construction and
 * Dispose. Queries made through the asset after Dispose answer with empty results instead of
 * dereferencing it.
 */
#include "session/input/GameInputActions.h"

#include <functional>
#include <stdexcept>

#include "engine/core/Event.h"

namespace wf::session {

// The action maps, their bindings and the control schemes, an entry to a line or two: a text an entry leaves
// out is empty and a flag it leaves out is false.
const char* const GameInputActions::kAssetJson = R"json(
{
    "name": "GameInputActions",
    "maps": [
        {
            "name": "Player",
            "id": "01aadf3d-221c-4d40-833e-016496eade67",
            "actions": [
                {"name": "Joystick", "type": "Value", "id": "81feefb4-271d-4096-b54a-1c977b223641",
                 "expectedControlType": "Vector2", "initialStateCheck": true}
            ],
            "bindings": [
                {"name": "Keyboard", "id": "5c7403dd-edfa-4152-b7ec-e0399b6ddae6", "path": "2DVector",
                 "action": "Joystick", "isComposite": true},
                {"name": "up", "id": "27b316c1-a987-49f9-8e7c-512da9cc98f6", "path": "<Keyboard>/upArrow",
                 "groups": "Mouse", "action": "Joystick", "isPartOfComposite": true},
                {"name": "down", "id": "6dee6c07-f3ca-4135-ae96-13a5bf168181",
                 "path": "<Keyboard>/downArrow", "groups": "Mouse", "action": "Joystick",
                 "isPartOfComposite": true},
                {"name": "left", "id": "e7602c5a-2528-47b5-bc5c-77712140673e",
                 "path": "<Keyboard>/leftArrow", "groups": "Mouse", "action": "Joystick",
                 "isPartOfComposite": true},
                {"name": "right", "id": "ec94d02d-0757-44d3-87f6-38a42d9b55c3",
                 "path": "<Keyboard>/rightArrow", "groups": "Mouse", "action": "Joystick",
                 "isPartOfComposite": true},
                {"id": "6f60e271-a6f6-4ab8-b2d1-6a966a57b315", "path": "<Gamepad>/dpad", "groups": "Gamepad",
                 "action": "Joystick"},
                {"id": "ee3dafb9-4afe-446f-bedb-6a0fbadbb187", "path": "<Gamepad>/leftStick",
                 "groups": "Gamepad", "action": "Joystick"}
            ]
        },
        {
            "name": "Controller",
            "id": "8a274ad6-a89d-47c2-858a-0e60cfcbf939",
            "actions": [
                {"name": "Cancel", "type": "Button", "id": "9d1fbd01-e9bd-4c69-bb15-d09220d8bfeb",
                 "expectedControlType": "Button"},
                {"name": "Accept", "type": "Button", "id": "b239fe5c-bd71-4479-a8b1-b3014e13dea8",
                 "expectedControlType": "Button"},
                {"name": "Start", "type": "Button", "id": "dd488b85-863f-40cc-a07f-11424a70dde3",
                 "expectedControlType": "Button"},
                {"name": "Select", "type": "Button", "id": "9b2c0706-2a18-463e-b3e0-09dae2a6e5fe",
                 "expectedControlType": "Button"},
                {"name": "Action1", "type": "Button", "id": "ad3d4601-4433-447a-954b-07a0197b6c30",
                 "expectedControlType": "Button"},
                {"name": "Action2", "type": "Button", "id": "0a72b519-afb6-4559-b4a1-ffc36f4f0603",
                 "expectedControlType": "Button"},
                {"name": "ShoulderLeft", "type": "Button", "id": "4159468e-9cfc-4639-ad1f-c122ef8b107a",
                 "expectedControlType": "Button"},
                {"name": "ShoulderRight", "type": "Button", "id": "6ca7873b-d32e-4064-a2d7-d93387407ea5",
                 "expectedControlType": "Button"}
            ],
            "bindings": [
                {"id": "1147f046-7df8-4520-bce4-770d04112989", "path": "<Gamepad>/buttonSouth",
                 "groups": "Gamepad", "action": "Cancel"},
                {"id": "73f76ef2-a710-442f-8176-3019ca9adecd", "path": "<Gamepad>/buttonEast",
                 "groups": "Gamepad", "action": "Accept"},
                {"id": "df16dadc-7713-431f-bcbc-e7efc5a915a5", "path": "<Gamepad>/start",
                 "groups": "Gamepad", "action": "Start"},
                {"id": "92ed42c1-0e6e-4fd3-8744-6fd12d01a1e6", "path": "<Gamepad>/select",
                 "groups": "Gamepad", "action": "Select"},
                {"id": "5e844914-5148-4d3c-8069-be650b3f365e", "path": "<Gamepad>/buttonWest",
                 "groups": "Gamepad", "action": "Action1"},
                {"id": "6e8f8084-e122-4017-9cef-62873c31784f", "path": "<Gamepad>/buttonNorth",
                 "groups": "Gamepad", "action": "Action2"},
                {"id": "2906384d-3b61-45ab-a1d4-b56fc7642b2b", "path": "<Gamepad>/leftShoulder",
                 "groups": "Gamepad", "action": "ShoulderLeft"},
                {"id": "d068163b-4f1b-4617-9283-3ca07d63ae78", "path": "<Gamepad>/rightShoulder",
                 "groups": "Gamepad", "action": "ShoulderRight"}
            ]
        },
        {
            "name": "General",
            "id": "a7af7bcf-1600-4c45-829b-e1298d70a297",
            "actions": [
                {"name": "Touch", "type": "Value", "id": "85b94dcc-c731-4ed2-beac-46af7d905ef0",
                 "expectedControlType": "Touch", "initialStateCheck": true}
            ],
            "bindings": [
                {"id": "1a1e7a88-326c-4694-b6a0-ab5c971f6f8f", "path": "<Touchscreen>/primaryTouch",
                 "groups": "Touch", "action": "Touch"}
            ]
        },
        {
            "name": "Cheats",
            "id": "fbcfa08a-9773-4105-8a8d-b0248e8cb2a3",
            "actions": [
                {"name": "OptionsKey", "type": "Button", "id": "0ceb1b72-11db-4331-a9ed-6da0905ea1ef",
                 "expectedControlType": "Button"},
                {"name": "OffersKey", "type": "Button", "id": "831b9477-a3cc-4a7b-9bd5-de466dcd8db9",
                 "expectedControlType": "Button"},
                {"name": "MissionKey", "type": "Button", "id": "0f5f2c3a-7ba2-419e-9047-83540c5df090",
                 "expectedControlType": "Button"},
                {"name": "QuestKey", "type": "Button", "id": "642d960d-cad0-48e0-b544-2b7cba0ddcda",
                 "expectedControlType": "Button"}
            ],
            "bindings": [
                {"id": "55ed24d7-898c-4415-948e-681c87b0e74f", "path": "<Keyboard>/alt", "groups": "Mouse",
                 "action": "OptionsKey"},
                {"id": "19160d76-9fc4-4cce-a000-432bca6860d6", "path": "<Keyboard>/i", "groups": "Mouse",
                 "action": "OffersKey"},
                {"id": "9c40b586-02d1-4c27-a242-04e3ca59adae", "path": "<Keyboard>/x", "groups": "Mouse",
                 "action": "MissionKey"},
                {"id": "c7110090-eb66-4d10-8df9-227f29f504d2", "path": "<Keyboard>/z", "groups": "Mouse",
                 "action": "QuestKey"}
            ]
        },
        {
            "name": "UI",
            "id": "3fe27077-82f2-4f69-ba0a-f12d204a3665",
            "actions": [
                {"name": "NavigateUI", "type": "Value", "id": "e7800a60-ccbd-43d9-b113-428cd90f6e50",
                 "expectedControlType": "Vector2", "initialStateCheck": true},
                {"name": "Point", "type": "PassThrough", "id": "d41b2d6b-0d78-4d72-8455-36e6786941c5",
                 "expectedControlType": "Vector2", "initialStateCheck": true},
                {"name": "Click", "type": "PassThrough", "id": "00dc6e92-2348-46e5-980d-a7bc55a5760c",
                 "expectedControlType": "Button", "initialStateCheck": true},
                {"name": "Submit", "type": "Button", "id": "40906e1f-14fd-42cc-98d6-b61ec138eae8",
                 "expectedControlType": "Button"},
                {"name": "Cancel", "type": "Button", "id": "279c9391-0936-4ba0-b57a-5200741c51ea",
                 "expectedControlType": "Button"}
            ],
            "bindings": [
                {"id": "bcc77499-8780-4703-83df-7efc022f807b", "path": "<Gamepad>/rightStick",
                 "groups": "Gamepad", "action": "NavigateUI"},
                {"id": "5ccc1912-b151-4cc1-a855-8690cc0e0b2e", "path": "<Mouse>/position",
                 "groups": "Mouse;Gamepad", "action": "Point"},
                {"id": "e2ad3f0c-7338-4c22-b2bf-41392893fe5d", "path": "<Pen>/position", "groups": "Touch",
                 "action": "Point"},
                {"id": "e75cf841-b494-442e-8add-294579ab3728", "path": "<Touchscreen>/touch*/position",
                 "groups": "Touch", "action": "Point"},
                {"id": "a24e0910-35f6-457b-819d-86afbc3deb9d", "path": "<Mouse>/leftButton",
                 "groups": "Mouse;Gamepad", "action": "Click"},
                {"id": "65771c53-4a24-4b63-8c5d-e5a379e8f1c9", "path": "<Pen>/tip", "groups": "Touch",
                 "action": "Click"},
                {"id": "48a4d8e7-4c98-4fa9-bc85-aafdcfe7fd84", "path": "<Touchscreen>/touch*/press",
                 "groups": "Touch", "action": "Click"},
                {"id": "96528839-4e40-45ca-ac19-c27badd94379", "path": "<Gamepad>/rightShoulder",
                 "groups": "Gamepad", "action": "Click"},
                {"id": "c4a2c18a-6711-40c8-9da2-3fc775986fa6", "path": "<Gamepad>/rightTrigger",
                 "groups": "Gamepad", "action": "Click"},
                {"id": "6617f437-be90-490d-b431-98787c61fc08", "path": "<Gamepad>/rightStickPress",
                 "groups": "Gamepad", "action": "Click"},
                {"id": "e7d59cdd-b05f-4868-af3a-609dd43ebc8d", "path": "*/{Submit}", "action": "Submit"},
                {"id": "b24cb775-59cd-4246-a035-6d75b8b9198f", "path": "*/{Cancel}", "action": "Cancel"}
            ]
        }
    ],
    "controlSchemes": [
        {"name": "Touch", "bindingGroup": "Touch", "devices": [
            {"devicePath": "<Touchscreen>"}
        ]},
        {"name": "Gamepad", "bindingGroup": "Gamepad", "devices": [
            {"devicePath": "<Gamepad>"},
            {"devicePath": "<VirtualMouse>", "isOptional": true}
        ]},
        {"name": "Mouse", "bindingGroup": "Mouse", "devices": [
            {"devicePath": "<Mouse>"},
            {"devicePath": "<Keyboard>", "isOptional": true}
        ]}
    ]
})json";

namespace {

using Handler = std::function<void(const InputActionCallbackContext&)>;
// Pointer to a receiver method that takes the callback context. The tables below store these, so
// one lookup routine serves all the receiver interfaces.
template <class R>
using Method = void (R::*)(const InputActionCallbackContext&);

// Turns a receiver and one of its methods into a plain callable. The call goes through a pointer
// to a virtual method, so the receiver's own override runs.
template <class R>
Handler Bound(R* receiver, Method<R> method) {
    // Captures the bare receiver pointer and does not own it. The receiver must therefore stay
    // alive until it is removed or replaced, or until the asset is disposed.
    return [receiver, method](const InputActionCallbackContext& c) { (receiver->*method)(c); };
}

// Finds the method listed under an action's name and binds it to the receiver. N is deduced from
// the array, so a table can grow without a separate length to keep in step.
template <class R, std::size_t N>
Handler FromTable(R* receiver, const std::string& action,
                  const std::pair<const char*, Method<R>> (&table)[N]) {
    // A linear scan is enough for tables of at most eight rows. The comparison is on std::string
    // contents, so the names must match the JSON exactly, including case.
    for (auto& [name, method] : table)
        if (action == name) return Bound(receiver, method);
    // An empty handler means the name is not in the table. AddCallbacks tests for it and skips the
    // action.
    return {};
}

// The receiver's method for an action of its map; none for an action the receiver does not know.
Handler HandlerFor(IPlayerActions* r, const std::string& action) {
    using C = IPlayerActions;
    // The key must equal the action's name in the JSON. RequireActions checks the asset against
    // its own list, not against this table, so a misspelt key here would leave the method uncalled
    // without an error.
    static const std::pair<const char*, Method<C>> table[] = {{"Joystick", &C::OnJoystick}};
    // R is deduced from both the receiver and the table, so a table of another interface's methods
    // does not compile here.
    return FromTable(r, action, table);
}
// Overload resolution on the receiver's type picks the table, so AddCallbacks needs no switch over
// maps. A new overload has to stand above AddCallbacks to be found by it.
Handler HandlerFor(IControllerActions* r, const std::string& action) {
    using C = IControllerActions;
    // Built once, on the first call, and then shared by all controller receivers, since it holds
    // only names and method pointers and no receiver.
    static const std::pair<const char*, Method<C>> table[] = {{"Cancel", &C::OnCancel},
                                                              {"Accept", &C::OnAccept},
                                                              {"Start", &C::OnStart},
                                                              {"Select", &C::OnSelect},
                                                              {"Action1", &C::OnAction1},
                                                              {"Action2", &C::OnAction2},
                                                              {"ShoulderLeft", &C::OnShoulderLeft},
                                                              {"ShoulderRight", &C::OnShoulderRight}};
    return FromTable(r, action, table);
}
// A map with a single action still goes through a table, so adding an action means adding a row
// here, a method in the interface and a name in the constructor's check.
Handler HandlerFor(IGeneralActions* r, const std::string& action) {
    using C = IGeneralActions;
    static const std::pair<const char*, Method<C>> table[] = {{"Touch", &C::OnTouch}};
    return FromTable(r, action, table);
}
// The names here are those of the actions, not of the keys: pressing i on the keyboard reaches
// OnOffersKey because the JSON binds that key to OffersKey.
Handler HandlerFor(ICheatsActions* r, const std::string& action) {
    using C = ICheatsActions;
    static const std::pair<const char*, Method<C>> table[] = {{"OptionsKey", &C::OnOptionsKey},
                                                              {"OffersKey", &C::OnOffersKey},
                                                              {"MissionKey", &C::OnMissionKey},
                                                              {"QuestKey", &C::OnQuestKey}};
    return FromTable(r, action, table);
}
Handler HandlerFor(IUIActions* r, const std::string& action) {
    using C = IUIActions;
    // Cancel also appears in the controller table. The two do not clash, because each table is
    // consulted only for the actions of the map its receiver was added to.
    static const std::pair<const char*, Method<C>> table[] = {{"NavigateUI", &C::OnNavigateUI},
                                                              {"Point", &C::OnPoint},
                                                              {"Click", &C::OnClick},
                                                              {"Submit", &C::OnSubmit},
                                                              {"Cancel", &C::OnCancel}};
    return FromTable(r, action, table);
}

// Looks a map up by name and turns a missing one into an exception, so the constructor can store
// the address of the result without a null check of its own.
InputActionMap& RequireMap(InputActionAsset& asset, const char* name) {
    InputActionMap* map = asset.FindActionMap(name);
    if (!map)
        throw std::out_of_range(std::string("Cannot find action map '") + name + "' in 'GameInputActions'");
    return *map;
}

// Checks presence only and keeps no pointers. The views look each action up again by name on use
// and dereference the result directly, so a name missing from the asset has to be caught here.
void RequireActions(InputActionMap& map, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (!map.FindAction(name))
            throw std::out_of_range("Cannot find action '" + map.Name() + "/" + name +
                                    "' in 'GameInputActions'");
    }
}

}  // namespace

// One receiver's attachment to one map. It is defined here and only declared in the header, which
// keeps the connection type out of the header's interface.
struct GameInputActions::Registration {
    // Together with the receiver this forms the key that adding and removing compare, so the same
    // object can be registered with several maps independently.
    InputActionMap* map = nullptr;
    // Untyped because the receiver interfaces share no base class. It is used only for comparing
    // addresses and is never called through.
    const void* receiver = nullptr;
    // Three entries for each action that has a handler: started, performed and canceled. They live
    // exactly as long as the registration.
    std::vector<EventConnection> connections;
};

// The asset is made in the initializer list, before the body takes pointers into it. If a check
// below throws, the object is never completed and its destructor does not run, but the asset
// member is still released.
GameInputActions::GameInputActions() : _asset(InputActionAsset::FromJson(kAssetJson)) {
    m_Player = &RequireMap(*_asset, "Player");
    RequireActions(*m_Player, {"Joystick"});
    m_Controller = &RequireMap(*_asset, "Controller");
    // These names have to agree with the JSON, the controller table above and the accessors of the
    // controller view. Renaming an action means changing all of them together.
    RequireActions(*m_Controller, {"Cancel", "Accept", "Start", "Select", "Action1", "Action2",
                                   "ShoulderLeft", "ShoulderRight"});
    m_General = &RequireMap(*_asset, "General");
    RequireActions(*m_General, {"Touch"});
    m_Cheats = &RequireMap(*_asset, "Cheats");
    RequireActions(*m_Cheats, {"OptionsKey", "OffersKey", "MissionKey", "QuestKey"});
    m_UI = &RequireMap(*_asset, "UI");
    RequireActions(*m_UI, {"NavigateUI", "Point", "Click", "Submit", "Cancel"});
}

// Defined where Registration is a complete type, which destroying the vector of unique_ptr to it
// requires.
GameInputActions::~GameInputActions() {
    Dispose();
}

// The result is a reference, so the disposed case needs an object that outlives the call. The
// static empty value provides it.
const std::optional<std::string>& GameInputActions::bindingMask() const {
    static const std::optional<std::string> none;
    return _asset ? _asset->BindingMask() : none;
}

// Passing an empty optional sets the mask to no value. After Dispose the call does nothing.
void GameInputActions::SetBindingMask(std::optional<std::string> mask) {
    if (_asset) _asset->SetBindingMask(std::move(mask));
}

const std::vector<InputControlScheme>& GameInputActions::controlSchemes() const {
    static const std::vector<InputControlScheme> none;
    return _asset ? _asset->ControlSchemes() : none;
}

// Answers whether the action belongs to this asset. After Dispose the answer is false for any
// action, since the null test comes first.
bool GameInputActions::Contains(const InputAction& action) const {
    return _asset && _asset->Contains(action);
}

// Gives the actions of all maps in one list, in the asset's order. FindBinding depends on that
// order for its indexes.
std::vector<InputAction*> GameInputActions::Actions() const {
    return _asset ? _asset->Actions() : std::vector<InputAction*>{};
}

std::vector<InputBinding> GameInputActions::bindings() const {
    return _asset ? _asset->Bindings() : std::vector<InputBinding>{};
}

// Keeps the same contract with and without an asset: a missing action gives null, or
// std::out_of_range when the caller asked for a throw.
InputAction* GameInputActions::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    if (!_asset) {
        if (throwIfNotFound) throw std::out_of_range("Cannot find action '" + std::string(nameOrId) + "'");
        return nullptr;
    }
    return _asset->FindAction(nameOrId, throwIfNotFound);
}

// Walks the bindings of all actions in asset order and stops at the first match. An empty path or
// group in the mask places no condition, so a wholly empty mask matches the very first binding and
// returns 0.
int GameInputActions::FindBinding(const InputBinding& mask, InputAction*& action) const {
    // Cleared before the search so that a failed one does not leave the caller holding the action
    // of an earlier search.
    action = nullptr;
    int index = 0;
    for (InputAction* a : Actions()) {
        for (const InputBinding& b : a->BindingDetails()) {
            bool pathMatches = mask.path.empty() || b.path == mask.path;
            // Wrapping both sides in semicolons makes whole group names match. Groups of
            // Mouse;Gamepad become ;Mouse;Gamepad; which contains ;Gamepad; so the mask Gamepad
            // matches, while a mask of Game would look for ;Game; and fail.
            bool groupMatches = mask.groups.empty() ||
                                (";" + b.groups + ";").find(";" + mask.groups + ";") != std::string::npos;
            if (pathMatches && groupMatches) {
                action = a;
                return index;
            }
            // Counts on across actions and is not reset for each one. Joystick's seven bindings,
            // the composite and its four parts included, take 0 to 6, so the controller's Cancel
            // binding has index 7.
            ++index;
        }
    }
    return -1;
}

void GameInputActions::Enable() {
    if (_asset) _asset->Enable();
}

void GameInputActions::Disable() {
    if (_asset) _asset->Disable();
}

// Also run by the destructor. After an explicit Dispose that second run finds an empty list and
// null pointers and changes nothing.
void GameInputActions::Dispose() {
    // The connections are dropped first, while the actions whose events they belong to still
    // exist.
    _registrations.clear();
    // The maps belong to the asset, so these pointers would dangle once it is reset.
    m_Player = m_Controller = m_General = m_Cheats = m_UI = nullptr;
    _asset.reset();
}

// Connects every action of the map that the receiver has a method for. A null receiver is ignored,
// which also lets SetCallbacks take null to leave a map without receivers.
template <class Receiver>
void GameInputActions::AddCallbacks(InputActionMap& map, Receiver* receiver) {
    if (!receiver) return;
    // Adding the same receiver to the same map again changes nothing. Without this test it would
    // hear each notification twice, and a single removal would drop both registrations.
    for (const auto& r : _registrations)
        if (r->map == &map && r->receiver == receiver) return;
    auto registration = std::make_unique<Registration>();
    registration->map = &map;
    registration->receiver = receiver;
    for (const auto& action : map.Actions()) {
        Handler handler = HandlerFor(receiver, action->Name());
        // An action without a method is left unconnected, because invoking an empty std::function
        // throws.
        if (!handler) continue;
        // The same handler goes to all three events, so it is passed by name and not moved. The
        // method tells the phases apart, if it needs to, from the context it receives.
        registration->connections.push_back(action->started.Connect(handler));
        registration->connections.push_back(action->performed.Connect(handler));
        registration->connections.push_back(action->canceled.Connect(handler));
    }
    // Stored only after all the connections are made. If connecting throws, the local registration
    // is destroyed and the list stays as it was.
    _registrations.push_back(std::move(registration));
}

// Erasing the entry destroys its connections, and with them the notifications. An unknown receiver
// matches nothing, and the receiver's registrations on other maps stay.
template <class Receiver>
void GameInputActions::RemoveCallbacks(InputActionMap& map, Receiver* receiver) {
    std::erase_if(_registrations, [&](const auto& r) { return r->map == &map && r->receiver == receiver; });
}

// Makes the given receiver the only one on this map. Existing entries go first, the receiver's own
// included, so the duplicate test in AddCallbacks cannot stop it from being connected afresh.
template <class Receiver>
void GameInputActions::SetCallbacks(InputActionMap& map, Receiver* receiver) {
    std::erase_if(_registrations, [&](const auto& r) { return r->map == &map; });
    AddCallbacks(map, receiver);
}

// Looks a scheme up by name once and remembers its index in the caller's member. For Mouse, third
// in the JSON list, the first call turns -1 into 2 and later calls skip the search.
const InputControlScheme& GameInputActions::Scheme(int& cachedIndex, const char* name) {
    if (cachedIndex == -1 && _asset) cachedIndex = _asset->FindControlSchemeIndex(name);
    // A negative index means the name was not found, or that there was no asset to search, and it
    // must not reach the cast to an unsigned index below.
    if (cachedIndex < 0)
        throw std::out_of_range(std::string("Cannot find control scheme '") + name +
                                "' in 'GameInputActions'");
    // The reference points into the asset's own list, so it must not be kept beyond Dispose.
    return _asset->ControlSchemes()[static_cast<std::size_t>(cachedIndex)];
}

// Each scheme accessor passes its own index member, so looking one up does not disturb the others.
const InputControlScheme& GameInputActions::TouchScheme() {
    return Scheme(m_TouchSchemeIndex, "Touch");
}
const InputControlScheme& GameInputActions::GamepadScheme() {
    return Scheme(m_GamepadSchemeIndex, "Gamepad");
}
const InputControlScheme& GameInputActions::MouseScheme() {
    return Scheme(m_MouseSchemeIndex, "Mouse");
}

// The member templates are defined in this source while the header's views call them from other
// sources, so each receiver type has to be instantiated explicitly here.
#define WF_RECEIVER(R)                                                       \
    template void GameInputActions::AddCallbacks<R>(InputActionMap&, R*);    \
    template void GameInputActions::RemoveCallbacks<R>(InputActionMap&, R*); \
    template void GameInputActions::SetCallbacks<R>(InputActionMap&, R*);
// A new receiver interface needs a line here as well as a HandlerFor overload. Without the line,
// views used from other sources would fail to link.
WF_RECEIVER(IPlayerActions)
WF_RECEIVER(IControllerActions)
WF_RECEIVER(IGeneralActions)
WF_RECEIVER(ICheatsActions)
WF_RECEIVER(IUIActions)
#undef WF_RECEIVER

}  // namespace wf::session
