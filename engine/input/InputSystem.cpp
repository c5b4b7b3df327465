/*
 * Queues injected input and hands it to the input actions during the engine's input phase. Each
 * injecting call appends a Press to one process-wide state and installs a phase hook; the hook
 * runs DeliverQueued, which records the new control state first and then raises the events of the
 * enabled actions bound to it. Button actions follow the press itself, while other types report
 * only when their reading differs from the last one reported. Handlers may destroy actions, queue
 * more input or throw, so delivery works on copies and checks each reference again before using
 * it.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/system/Log.h"

namespace wf {
namespace {

// One queue entry. DeliverQueued looks at kind first; for a plain Press, a filled control reaches
// every action bound to it, and otherwise only the referenced action is performed.
struct Press {
    enum class Kind { Press, Down, Up, Stick };
    InputActionRef action;  // a direct trigger
    std::string control;    // or a control's binding path
    Key key = Key::None;    // set for keyboard presses
    Kind kind = Kind::Press;
    Vector2 value{};  // for Stick
};

struct InputState {
    // Not owned: Register and Unregister keep this list in step with the live actions.
    std::vector<InputAction*> actions;
    std::vector<Press> queue;
    // The frame of each key's last delivered press. Old entries stay, since only an entry equal to
    // the current frame counts.
    std::map<Key, std::int64_t> pressedFrame;
    int hook = 0;
    std::int64_t lastSeenFrame = 0;
    // The transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, bool, std::less<>> held;
    std::map<std::string, Vector2, std::less<>> vectors;
    // Ordered by id, so handlers run in the order they were added.
    std::map<int, std::function<void()>> afterUpdate;
    int nextHandlerId = 1;
};

// The engine's clock going back means the engine was reset (tests): presses queued or seen before that
// belong to a world that is gone. The state is never destroyed, so that actions held by other statics can
// still unregister at exit.
InputState& State() {
    static InputState& s = *std::make_unique<InputState>().release();
    std::int64_t frame = Time::FrameCount();
    // Only input is dropped here. Registered actions and after-update handlers outlive the engine
    // reset.
    if (frame < s.lastSeenFrame) {
        s.queue.clear();
        s.pressedFrame.clear();
        s.held.clear();
        s.vectors.clear();
    }
    s.lastSeenFrame = frame;
    return s;
}

// The delivery hook is installed only while something is queued: Engine::Reset drops every hook, so a
// permanent hook would silently vanish between tests.
void EnsureDeliveryHook() {
    auto& st = State();
    // Replacing the hook, instead of testing st.hook, keeps one hook for any number of presses and
    // does not trust an id left from before an engine reset.
    Engine::RemovePhaseHook(st.hook);
    st.hook = Engine::AddPhaseHook(EnginePhase::Input, [] { InputSystem::DeliverQueued(); });
}

// A failing handler is logged and keeps the press from neither the other actions nor later presses.
void Raise(const Event<const InputActionCallbackContext&>& event, InputAction& action,
           const std::string& control, Vector2 value = {}) {
    InputActionCallbackContext context;
    context.action = &action;
    context.control = control;
    context.time = Time::RealtimeSinceStartup();
    context.value = value;
    try {
        event.Invoke(context);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

void Perform(InputAction& action, const std::string& control) {
    Raise(action.performed, action, control);
}

// Returns references rather than pointers because a handler may destroy an action further down the
// list. The list is fixed before the first event, so an action enabled by a handler does not get
// the press being delivered.
std::vector<InputActionRef> EnabledBoundTo(const std::string& control) {
    std::vector<InputActionRef> bound;
    for (InputAction* action : State().actions) {
        if (action->enabled() && action->HasBinding(control)) bound.emplace_back(action);
    }
    return bound;
}

}  // namespace

// A value action compares what its controls read now with what it last reported.
void InputSystem::ReportValue(InputAction& action, const std::string& control) {
    Vector2 now = action.ReadVector2();
    Vector2 before = action._reported;
    if (now.x == before.x && now.y == before.y) return;
    // Stored before any event, so a handler that leads back here does not report the same value
    // twice, and the action is not written to after a handler may have destroyed it.
    action._reported = now;
    InputActionRef ref(&action);
    const bool zero = now.x == 0 && now.y == 0;
    const bool wasZero = before.x == 0 && before.y == 0;
    if (action.Type() == InputActionType::PassThrough) {
        Raise(action.performed, action, control, now);
    } else if (zero) {
        Raise(action.canceled, action, control, now);
    } else {
        if (wasZero) Raise(action.started, action, control, now);
        // The started handler may have disabled or destroyed the action, so the reference is asked
        // again.
        if (ref && ref->enabled()) Raise(action.performed, action, control, now);
    }
}

void InputSystem::Register(InputAction* action) {
    State().actions.push_back(action);
}

void InputSystem::Unregister(InputAction* action) {
    auto& actions = State().actions;
    // Delivery walks its own list of references, so an action may be unregistered from inside a
    // handler.
    actions.erase(std::remove(actions.begin(), actions.end(), action), actions.end());
}

std::vector<InputAction*> InputSystem::ListEnabledActions() {
    std::vector<InputAction*> enabled;
    for (InputAction* action : State().actions) {
        if (action->enabled()) enabled.push_back(action);
    }
    return enabled;
}

std::vector<InputAction*> InputSystem::ListActions() {
    return State().actions;
}

void InputSystem::Trigger(InputAction& action) {
    // The reference lets the action die before delivery; the entry then has neither action nor
    // control and does nothing.
    State().queue.push_back({InputActionRef(&action), {}, Key::None});
    EnsureDeliveryHook();
}

void InputSystem::PressControl(std::string_view path) {
    // A keyboard path also sets the key, so Keyboard::WasPressedThisFrame sees this press too;
    // "<Gamepad>/back" gives Key::None.
    State().queue.push_back({{}, std::string(path), Keyboard::FromBindingPath(path)});
    EnsureDeliveryHook();
}

void InputSystem::PressKey(Key key) {
    if (key == Key::None) return;
    State().queue.push_back({{}, Keyboard::BindingPath(key), key});
    EnsureDeliveryHook();
}

std::size_t InputSystem::QueuedCount() {
    return State().queue.size();
}

void InputSystem::DeliverQueued() {
    auto& st = State();
    // The hook goes before any handler runs, so that input queued by a handler installs a new one
    // that this call does not remove.
    Engine::RemovePhaseHook(st.hook);
    st.hook = 0;
    std::vector<Press> presses;
    // Handlers may queue input while the loop runs. It lands in the emptied queue and waits for
    // another delivery instead of changing the list being walked.
    presses.swap(st.queue);
    for (Press& press : presses) {
        // Recorded before the actions run, so a performer already sees the key as pressed.
        if (press.key != Key::None) st.pressedFrame[press.key] = Time::FrameCount();
        if (press.kind == Press::Kind::Stick) {
            st.vectors[press.control] = press.value;
            for (auto& ref : EnabledBoundTo(press.control)) {
                if (ref && ref->enabled() && ref->Type() != InputActionType::Button)
                    ReportValue(*ref.Get(), press.control);
            }
        } else if (press.kind != Press::Kind::Press) {
            const bool down = press.kind == Press::Kind::Down;
            // Set before the events, since ReportValue depends on the new reading and a handler
            // may ask IsControlHeld. It is recorded even when no action is bound.
            st.held[press.control] = down;
            for (auto& ref : EnabledBoundTo(press.control)) {
                if (!ref || !ref->enabled()) continue;
                if (ref->Type() != InputActionType::Button) {
                    ReportValue(*ref.Get(), press.control);
                } else if (down) {
                    Raise(ref->started, *ref.Get(), press.control);
                    if (ref && ref->enabled()) Perform(*ref.Get(), press.control);
                } else {
                    Raise(ref->canceled, *ref.Get(), press.control);
                }
            }
        } else if (!press.control.empty() && !press.action) {
            // Every action bound to the control and enabled now; one destroyed by an earlier
            // performer is skipped. A value action sees the control go down and up again.
            for (auto& ref : EnabledBoundTo(press.control)) {
                if (!ref || !ref->enabled()) continue;
                if (ref->Type() == InputActionType::Button) {
                    Perform(*ref.Get(), press.control);
                    continue;
                }
                // The control reads as held for one report and then gets its earlier state back: a
                // free one goes up and down, one already held keeps its reading throughout.
                const bool wasHeld = st.held[press.control];
                st.held[press.control] = true;
                ReportValue(*ref.Get(), press.control);
                st.held[press.control] = wasHeld;
                if (ref && ref->enabled()) ReportValue(*ref.Get(), press.control);
            }
        } else if (press.action && press.action->enabled()) {
            Perform(*press.action.Get(), {});
        }
    }
    if (!st.afterUpdate.empty()) {
        // A handler may remove itself or another; each one still registered when its turn comes runs.
        std::vector<int> ids;
        // The ids are copied first, so a handler added by another one waits for the next delivery.
        for (auto& [id, handler] : st.afterUpdate) ids.push_back(id);
        for (int id : ids) {
            auto it = st.afterUpdate.find(id);
            if (it == st.afterUpdate.end()) continue;
            // A copy, because a handler that removes itself would otherwise destroy the function
            // being run.
            std::function<void()> handler = it->second;
            try {
                handler();
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
        // The hook stays while anyone listens after each update.
        if (!st.afterUpdate.empty() && st.hook == 0) EnsureDeliveryHook();
    }
}

void InputSystem::PressDown(std::string_view path) {
    // Key::None keeps this out of the pressed-frame table: a control pressed this way shows in
    // IsControlHeld, not in Keyboard::WasPressedThisFrame.
    State().queue.push_back({{}, std::string(path), Key::None, Press::Kind::Down});
    EnsureDeliveryHook();
}

void InputSystem::Release(std::string_view path) {
    State().queue.push_back({{}, std::string(path), Key::None, Press::Kind::Up});
    EnsureDeliveryHook();
}

bool InputSystem::IsControlHeld(std::string_view path) {
    auto& held = State().held;
    auto it = held.find(path);
    return it != held.end() && it->second;
}

void InputSystem::MoveStick(std::string_view path, Vector2 value) {
    Press press{{}, std::string(path), Key::None, Press::Kind::Stick};
    press.value = value;
    State().queue.push_back(std::move(press));
    EnsureDeliveryHook();
}

void InputSystem::SetVector2(std::string_view path, Vector2 value) {
    // Raises no event. An action notices the change only when a later delivery for one of its
    // controls compares readings; MoveStick is the queued way that reports it.
    State().vectors[std::string(path)] = value;
}

Vector2 InputSystem::ControlVector2(std::string_view path) {
    auto& vectors = State().vectors;
    auto it = vectors.find(path);
    return it == vectors.end() ? Vector2{} : it->second;
}

int InputSystem::AddAfterUpdateHandler(std::function<void()> handler) {
    auto& st = State();
    // Ids start at 1 and Reset does not rewind them, so an old id cannot remove a newer handler.
    int id = st.nextHandlerId++;
    st.afterUpdate[id] = std::move(handler);
    EnsureDeliveryHook();
    return id;
}

void InputSystem::RemoveAfterUpdateHandler(int id) {
    State().afterUpdate.erase(id);
}

void InputSystem::Reset() {
    auto& st = State();
    for (InputAction* action : st.actions) {
        action->Disable();
        // Forgetting the last report makes the next non-zero reading count as a start again.
        action->_reported = {};
    }
    st.queue.clear();
    st.pressedFrame.clear();
    st.held.clear();
    st.vectors.clear();
    st.afterUpdate.clear();
    st.lastSeenFrame = 0;
    Engine::RemovePhaseHook(st.hook);
    st.hook = 0;
}

bool Keyboard::WasPressedThisFrame(Key key) {
    auto& pressed = State().pressedFrame;
    auto it = pressed.find(key);
    // A press delivered in frame 7 is seen for the rest of frame 7 and no longer in frame 8.
    return it != pressed.end() && it->second == Time::FrameCount();
}

namespace {

struct KeyName {
    Key key;
    const char* path;
};

// Both lookups below use this table, so a new Key needs a row here; without one its path is empty
// and PressKey reaches no action.
constexpr KeyName kKeyNames[] = {
    {Key::Escape, "<Keyboard>/escape"},
    {Key::Enter, "<Keyboard>/enter"},
    {Key::Space, "<Keyboard>/space"},
    {Key::Backspace, "<Keyboard>/backspace"},
    {Key::Tab, "<Keyboard>/tab"},
    {Key::UpArrow, "<Keyboard>/upArrow"},
    {Key::DownArrow, "<Keyboard>/downArrow"},
    {Key::LeftArrow, "<Keyboard>/leftArrow"},
    {Key::RightArrow, "<Keyboard>/rightArrow"},
    {Key::A, "<Keyboard>/a"},
    {Key::D, "<Keyboard>/d"},
    {Key::S, "<Keyboard>/s"},
    {Key::W, "<Keyboard>/w"},
    {Key::Z, "<Keyboard>/z"},
    {Key::F1, "<Keyboard>/f1"},
};

}  // namespace

std::string Keyboard::BindingPath(Key key) {
    for (const auto& entry : kKeyNames) {
        if (entry.key == key) return entry.path;
    }
    return {};
}

Key Keyboard::FromBindingPath(std::string_view path) {
    for (const auto& entry : kKeyNames) {
        // The whole path must match, including case.
        if (path == entry.path) return entry.key;
    }
    return Key::None;
}

}  // namespace wf
