#pragma once
// Zones of the world with a little logic of their own:
// - the idle raider's camp: shown (the raider's stand grows in) while the idle patrol is available, it
//   opens the patrol screen and leaves the raid button over its anchor while the hero stands in it;
// - the island flag's zone: walking in leaves the flag button, whose press opens the flag editor;
// - a view zone: a world-space canvas that pops in on the side the hero comes from and shrinks away when
//   the hero leaves (not while its building site is locked, unless told to ignore that);
// - the intro's analytics zones, which report the hero passing them;
// - a resizer that sizes a zone's box from the resource-hint settings' search distance.
// Main thread only; the hooks run inside the physics trigger callbacks.

#include <cstdint>
#include <memory>

#include "caves/worldbuttons/WorldButtons.h"
#include "economy/harvest/ResourceCollector.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Canvas.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "session/player/PlayerCharacter.h"
#include "settings/ResourceViewSettings.h"
#include "worldui/triggers/ScreenTriggers.h"

namespace wf::economy {
class LimitedResourceReceiverBase;
}

namespace wf::worldui {

class AfkRaiderTrigger : public economy::ResourceCollectorTrigger {
public:
    static constexpr float kScaleTime = 0.2f;

    static bool IsAvailable();
    bool IsRaiderActive() const { return _isActive; }
    caves::AfkRaidButton* Button() const { return _afkRaidButton.Get(); }
    Transform* Anchor() { return _anchor ? _anchor.Get() : &GetTransform(); }
    // Grows the raider's stand in (or shrinks it away) and lets it block the way only while shown.
    void SetRaiderIsActive(bool active);
    void ShowButton();
    void HideButton();

    void OnBeginInteraction(economy::ResourceCollector& collector) override;
    void OnEndInteraction(economy::ResourceCollector& collector) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetHintArrow(bool shown);

    Ref<Transform> _anchor;
    Ref<Transform> _viewBase;
    Ref<Collider> _collider;
    Ref<GameObject> _navMeshObstacle;
    Ref<GameObject> _hintArrow;
    Ref<caves::AfkRaidButton> _afkRaidButton;
    // Two colliders of the hero entering together, or an enter while the screen loads, open one screen.
    ZoneScreen _screen;
    bool _isActive = true;
    EventConnection _tutorialCompleted;

public:
    WF_SERIALIZABLE_DERIVED(AfkRaiderTrigger, economy::ResourceCollectorTrigger, WF_FIELD(_anchor),
                            WF_FIELD(_viewBase), WF_FIELD(_collider), WF_FIELD(_navMeshObstacle),
                            WF_FIELD(_hintArrow))
};

class VezoderuScreenTrigger : public economy::ResourceCollectorTrigger, public caves::FlagNameScreenHandler {
public:
    caves::FlagNameScreenButton* Button() const { return _flagNameScreenButton.Get(); }
    void ShowFlagNameScreen() override;
    virtual void ShowButton();
    void HideButton();
    void OnBeginInteraction(economy::ResourceCollector& collector) override;
    void OnEndInteraction(economy::ResourceCollector& collector) override;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<caves::FlagNameScreenButton> _flagNameScreenButton;
    // The editor this zone opened is loading or open; shared with its close callback.
    std::shared_ptr<bool> _editorShown = std::make_shared<bool>(false);

public:
    WF_SERIALIZABLE_BASES(VezoderuScreenTrigger, economy::ResourceCollectorTrigger)
};

// Where a view zone's canvas goes for a hero standing at `offset` (hero minus zone, y ignored): one of
// eight directions, each axis -1, 0 or 1. The minor axis counts only when it is more than half the major.
Vector2 CanvasViewDirection(Vector3 offset);

class CanvasViewTrigger : public economy::ResourceCollectorTrigger {
public:
    static constexpr float LevelHeight = 1.5f;
    static constexpr float kPopTime = 0.3f;
    static constexpr float kPopScale = 1.3f;

    bool IsLocked();
    Canvas* ViewCanvas() const { return _canvas.Get(); }
    void OnBeginInteraction(economy::ResourceCollector& collector) override;
    void OnEndInteraction(economy::ResourceCollector& collector) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnAllParentsFull();
    void Place(const Vector3& collectorPosition);

    Ref<economy::LimitedResourceReceiverBase> _reciever;
    Ref<Canvas> _canvas;
    float _offset = 0;
    float _offset2 = 0.5f;
    float _offsetX = 0;
    float _offsetZ = 0;
    Vector3 _canvasOffset;
    bool _ignoreLockedState = false;
    Vector3 _initialScale = Vector3::one;
    EventConnection _allParentsFull;

public:
    WF_SERIALIZABLE_DERIVED(CanvasViewTrigger, economy::ResourceCollectorTrigger, WF_FIELD(_reciever),
                            WF_FIELD(_canvas), WF_FIELD(_offset), WF_FIELD(_offset2), WF_FIELD(_offsetX),
                            WF_FIELD(_offsetZ), WF_FIELD(_canvasOffset), WF_FIELD(_ignoreLockedState))
};

enum class PlayerEnterZoneEventType : std::int32_t {
    IntroZone1 = 0,
    IntroZone2 = 1,
    IntroZone3 = 2,
    IntroZone7 = 3,
    IntroZone8 = 4,
    IntroZone9 = 5,
};
WF_ENUM_NAMES(PlayerEnterZoneEventType, IntroZone1, IntroZone2, IntroZone3, IntroZone7, IntroZone8,
              IntroZone9)

// Reports the intro zone the hero walks into (each report is sent once per install by the analytics).
class TrackPlayerEnterEventTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
public:
    static void Track(PlayerEnterZoneEventType type);

protected:
    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    PlayerEnterZoneEventType _zoneEventType = PlayerEnterZoneEventType::IntroZone1;

public:
    WF_SERIALIZABLE(TrackPlayerEnterEventTrigger, WF_FIELD(_zoneEventType, ser::EnumAsName()))
};

class ViewTriggerResizer : public Component {
public:
    using SearchResourceButtonType = settings::ResourceHintSettings::SearchResourceButtonType;

protected:
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    SearchResourceButtonType _triggerType = SearchResourceButtonType::Floor;
    Ref<BoxCollider> _collider;

public:
    WF_SERIALIZABLE(ViewTriggerResizer, WF_FIELD(_triggerType, ser::EnumAsName()), WF_FIELD(_collider))
};

}  // namespace wf::worldui
