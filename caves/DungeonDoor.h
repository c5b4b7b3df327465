#pragma once
// Dungeon doors and the floor plates that open them. A door is a navigation obstacle and a view that shows
// it open or shut, optionally with the camera flying over to watch it open; the cave generator shuts and
// opens every corridor door around a room fight, and a button controller ties one door to a plate or a
// set of plates, so that the door is open exactly while the button counts as pressed. The last call to
// a door wins. Views are interchangeable: a plate sinks, a door slides or is an energy curtain.

#include <vector>

#include "engine/core/Event.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "scene/effects/Vfx.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "session/player/PlayerCharacter.h"

namespace wf::caves {

// A volume that tells when the hero enters (true) and leaves (false).
class PlayerTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
public:
    Event<bool> Triggered;

    void OnBeginInteraction(session::PlayerCharacter&) override { Triggered.Invoke(true); }
    void OnEndInteraction(session::PlayerCharacter&) override { Triggered.Invoke(false); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(PlayerTrigger)
};

class DungeonButtonBase : public Component {
public:
    Event<> StateChanged;
    bool Pressed() const { return _pressed; }
    // Stores a different value and raises StateChanged; the same value does nothing.
    void SetPressed(bool value);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool _pressed = false;
};

class DungeonButtonView : public Component {
public:
    virtual void Press(bool pressed) = 0;

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

// A floor plate: pressed while the hero stands on it, or for good once stepped on when it holds.
class DungeonButton : public DungeonButtonBase {
public:
    void Press(bool pressed);
    void Setup(DungeonButtonView* view, PlayerTrigger* trigger, bool hold) {
        _view.Reset(view);
        _trigger.Reset(trigger);
        _hold = hold;
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<DungeonButtonView> _view;
    Ref<PlayerTrigger> _trigger;
    bool _hold = false;
    EventConnection _triggered;

public:
    WF_SERIALIZABLE(DungeonButton, WF_FIELD(_view), WF_FIELD(_trigger), WF_FIELD(_hold))
};

// Pressed exactly while every listed plate is (an empty set counts as pressed).
class DungeonButtonSet : public DungeonButtonBase {
public:
    void UpdateState();
    void SetButtons(std::vector<DungeonButton*> buttons);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<Ref<DungeonButton>> _buttons;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE(DungeonButtonSet, WF_FIELD(_buttons))
};

// A plate that eases its mesh down to the pressed point and back up within the time.
class PressDungeonButtonView : public DungeonButtonView {
public:
    void Press(bool pressed) override;
    void Press(Transform* to);
    void Setup(Transform* mesh, Transform* notPressed, Transform* pressed, float time) {
        _mesh.Reset(mesh);
        _notPressed.Reset(notPressed);
        _pressed.Reset(pressed);
        _time = time;
    }

private:
    Routine Move(Ref<Transform> to);

    Ref<Transform> _mesh;
    Ref<Transform> _notPressed;
    Ref<Transform> _pressed;
    float _time = 0.3f;
    RoutineHandle _move;

public:
    WF_SERIALIZABLE(PressDungeonButtonView, WF_FIELD(_mesh), WF_FIELD(_notPressed), WF_FIELD(_pressed),
                    WF_FIELD(_time))
};

class DungeonDoorView : public Component {
public:
    virtual void Open(bool opened) = 0;

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

class DungeonDoor : public Component {
public:
    // The camera holds on the door this long once it arrived.
    static constexpr float kFocusTime = 1.0f;

    // Nothing when the state is already the one asked for. Opening with the camera focus switches when
    // the camera arrives; meanwhile the door still reads its old state and further calls are measured
    // against it.
    void Open(bool opened);
    bool IsOpened() const { return _isOpened; }
    // A camera flight of an opening is under way.
    bool IsFocusing() const { return _focusing; }

    void Setup(NavMeshObstacle* obstacle, DungeonDoorView* view, bool focusCameraOnOpen, bool opened) {
        _obstacle.Reset(obstacle);
        _view.Reset(view);
        _focusCameraOnOpen = focusCameraOnOpen;
        _opened = opened;
    }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Switch(bool opened);

    Ref<NavMeshObstacle> _obstacle;
    Ref<DungeonDoorView> _view;
    bool _focusCameraOnOpen = false;
    bool _opened = false;
    bool _isOpened = false;
    bool _focusing = false;

public:
    WF_SERIALIZABLE(DungeonDoor, WF_FIELD(_obstacle), WF_FIELD(_view), WF_FIELD(_focusCameraOnOpen),
                    WF_FIELD(_opened))
};

// Opens its door exactly while its button counts as pressed.
class DungeonDoorButtonController : public Component {
public:
    void OnButtonStateChanged();
    void Setup(DungeonButtonBase* button, DungeonDoor* door) {
        _button.Reset(button);
        _door.Reset(door);
    }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<DungeonButtonBase> _button;
    Ref<DungeonDoor> _door;
    EventConnection _changed;

public:
    WF_SERIALIZABLE(DungeonDoorButtonController, WF_FIELD(_button), WF_FIELD(_door))
};

// A door leaf that slides between its shut and open points.
class ShiftDungeonDoorView : public DungeonDoorView {
public:
    void Open(bool opened) override;
    void Open(Transform* to);
    void Setup(Transform* mesh, Transform* closed, Transform* opened, float time) {
        _mesh.Reset(mesh);
        _closed.Reset(closed);
        _opened.Reset(opened);
        _time = time;
    }

private:
    Routine Move(Ref<Transform> to);

    Ref<Transform> _mesh;
    Ref<Transform> _closed;
    Ref<Transform> _opened;
    float _time = 1.0f;
    RoutineHandle _move;

public:
    WF_SERIALIZABLE(ShiftDungeonDoorView, WF_FIELD(_mesh), WF_FIELD(_closed), WF_FIELD(_opened),
                    WF_FIELD(_time))
};

// An energy curtain: open, its effect stops and is hidden 0.1 s later; shut, it shows and plays again.
class VfxDungeonDoorView : public DungeonDoorView {
public:
    static constexpr float kHideDelay = 0.1f;

    void Open(bool opened) override;
    void StartVfx();
    void StopVfx();
    void SetVfx(scene::Vfx* vfx) { _vfx.Reset(vfx); }

private:
    Routine HideRoutine();

    Ref<scene::Vfx> _vfx;
    RoutineHandle _stop;

public:
    WF_SERIALIZABLE(VfxDungeonDoorView, WF_FIELD(_vfx))
};

}  // namespace wf::caves
