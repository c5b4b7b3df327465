#pragma once
// Small tools for test scenes: god-mode buttons, a drop source of pick-ups, an enemy parade, a frame-rate
// label, a warp of the hero to a marked point and a log of disabled objects. The scene wires their
// operations to its buttons; nothing else calls them. Main thread only.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefSerializer.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/text/Text.h"
#include "settings/MissionTypes.h"
#include "settings/SettingsEnums.h"

namespace wf::devconsole {

// A button flipping a state; its text turns green while on and white while off. Created while the state
// is off, the text keeps the scene's colour until the first flip.
class GodModeButton : public Component {
public:
    virtual bool Enabled() const { return _enabled; }
    virtual void SetEnabled(bool enabled);
    void Flip() { SetEnabled(!Enabled()); }

    void SetControls(Button* button, Text* text);
    Text* TextImage() const { return _textImage.Get(); }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Button> _button;
    Ref<Text> _textImage;
    bool _enabled = false;
    EventConnection _click;

public:
    WF_SERIALIZABLE(GodModeButton, WF_FIELD(_button), WF_FIELD(_textImage))
};

// While on, the hero takes no damage and only flashes.
class PlayerGodModeButton : public GodModeButton {
public:
    bool Enabled() const override;
    void SetEnabled(bool enabled) override;
    WF_SERIALIZABLE_BASES(PlayerGodModeButton, GodModeButton)
};

// While on, the enemies take no damage and only flash.
class EnemyGodModeButton : public GodModeButton {
public:
    bool Enabled() const override;
    void SetEnabled(bool enabled) override;
    WF_SERIALIZABLE_BASES(EnemyGodModeButton, GodModeButton)
};

// Pick-ups made at this object's position, with the placement "editor_drop_button". A drop of a name
// that is no value of its enumeration makes nothing.
class DropSource : public Component {
public:
    static constexpr const char* Placement = "editor_drop_button";

    void DropItem(const std::string& id);
    // Every designer equipment id in order; one that fails is logged and the others go on.
    void DropAllItems();
    // One of every resource type in order, amount 1, never destroyed on its own.
    void DropAllResources();
    void DropResource(const std::string& type);
    void DropToolOffer(const std::string& upgrade);
    void DropXP(int value);
    void DropHealth();
    void DropBlueprint(const std::string& id);
    void DropFromHole();
    // Every home part product in order; the ids dropped are logged together once the last drop is made.
    void DropHomeProducts();

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(DropSource)
};

// Fights one enemy after another at its position: each is requested, awaited, and the next comes once it
// has fallen. The fortress buildings and the sea monster are never called. An empty list is every type.
class EnemyTestSpawner : public Component {
public:
    static constexpr int TypeCount = 67;

    const std::vector<settings::AIEnemyType>& Types() const { return _types; }
    void SetTypes(std::vector<settings::AIEnemyType> types) { _types = std::move(types); }
    // Whether the parade passes the type over.
    static bool IsSkipped(settings::AIEnemyType type);

    // Asks for an enemy of the type and tells when it is there; the default asks the enemy factory.
    using EnemyRequest = std::function<void(settings::AIEnemyType, Vector3, std::function<void(Component&)>)>;
    using AliveCheck = std::function<bool(Component&)>;
    void SetEnemySource(EnemyRequest request, AliveCheck alive);

protected:
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine Parade();

    std::vector<settings::AIEnemyType> _types;
    EnemyRequest _request;
    AliveCheck _alive;

public:
    WF_SERIALIZABLE(EnemyTestSpawner, WF_FIELD(_types))
};

// Shows the frames per second, counted over each period, once enabled.
class FPSDisplay : public Component {
public:
    bool Enabled() const;
    void SetEnabled(bool enabled);
    void SetText(Text* text) { _text.Reset(text); }
    Text* Label() const { return _text.Get(); }

    // One frame of that unscaled length.
    void Count(float unscaledDeltaTime);

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<Text> _text;
    float _period = 1.0f;
    float _time = 0;
    int _frames = 0;

public:
    WF_SERIALIZABLE(FPSDisplay, WF_FIELD(_text), WF_FIELD(_period))
};

class WarpPlayerCharacter : public Component {
public:
    void DoWarpPlayerCharacter();

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(WarpPlayerCharacter)
};

// Logs "Disabled " and its object's name whenever it is disabled.
class DisablingDetector : public Component {
protected:
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(DisablingDetector)
};

// A scene button wired to one operation of a debug tool: the action names the operation and the argument
// is its one value, as the scene writes them ("DropXP" with "50", "DoWarpPlayerCharacter", "ShowFPS",
// "SetValue" of a number field with "25", "Activate" of a tool that acts when started). An action the target
// lacks is logged when clicked.
class DebugToolButton : public Component {
public:
    void Run();
    void SetControls(Button* button, Component* target, std::string action, std::string argument = {});

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool RunDrop(DropSource& source);

    Ref<Button> _button;
    Ref<Component> _target;
    std::string _action;
    std::string _argument;
    EventConnection _click;

public:
    WF_SERIALIZABLE(DebugToolButton, WF_FIELD(_button), WF_FIELD(_target), WF_FIELD(_action),
                    WF_FIELD(_argument))
};

}  // namespace wf::devconsole
