#pragma once
// Two world objects of the islands that open the way onward once their conditions hold.
//
// The crystal portal opens when the player has brought its portal stones: its stone receiver is a product
// paid in stone resources. Each stone shows in its socket as it arrives (and, at enable time, every stone
// the receiver's storage already holds); when the last one is in, a short cinematic plays — the HUD fades
// out and the joystick stops, the camera flies to the portal for 7 s, the ground shakes, the controller
// pulses every 0.1 s, the earth-shake sound plays and, after the door time, the stone-move sound, and the
// portal animates open ("Open") — before the HUD and the joystick come back. A portal whose receiver is
// already full when enabled goes straight to its open state ("FastOpen") without the cinematic. The bridge
// to the portal earns a glance of the camera when it is completed.
//
// The Cthulhu barrier is a navigation obstacle in a trigger volume on the way to that boss: it blocks until
// the hero owns the trident and the mission that sends the hero to the boss has started, and it is
// re-evaluated when the trident's value or the current mission changes. While it blocks, touching it shows
// the trident's tip over the hero. Main thread only.

#include <string>
#include <vector>

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "scene/effects/Vfx.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "session/player/PlayerCharacter.h"
#include "settings/MissionTypes.h"
#include "settings/SettingsEnums.h"

namespace wf::caves {

class CrystalPortal : public Component {
public:
    static constexpr const char* kOpenTrigger = "Open";
    static constexpr const char* kFastOpenTrigger = "FastOpen";
    static constexpr float kFocusTime = 7.0f;
    static constexpr float kHudFadeTime = 0.1f;
    static constexpr float kPulsePeriod = 0.1f;
    static constexpr float kBridgeLookDelay = 0.2f;
    static constexpr float kBridgeLookTime = 1.0f;

    struct PortalStone {
        settings::ResourceType _resourceType = settings::ResourceType::None;
        Ref<GameObject> _object;

        WF_SERIALIZABLE(PortalStone, WF_FIELD(_resourceType), WF_FIELD(_object))
    };

    // A clip through the feedbacks library without ducking (the portal animation's events call it).
    void PlaySfx(const AudioClipPtr& clip);
    // The clip of a resource path; nothing for "" or a path no clip has.
    void PlaySfx(const std::string& path);
    // The HUD's alpha for the cinematic: the game group and every HUD canvas group fade to it in 0.1 s,
    // and the joystick works exactly while it is above 0.
    void ShowUI(float value);

    bool IsCinematicPlaying() const { return _cinematic; }
    bool IsPulsing() const { return _pulse.IsRunning(); }
    const std::vector<PortalStone>& PortalStones() const { return _portalStones; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnReceiverFull();
    void OnBridgeReceiverFull();
    void OnResourceViewReceived(settings::ResourceType type);
    void OnCameraArrived();
    void OnCameraReturned();
    void UpdateStones();
    Routine PulseRoutine();
    Routine SoundRoutine();

    Ref<economy::LimitedResourceReceiver> _receiver;
    Ref<economy::LimitedResourceReceiver> _bridgeReceiver;
    std::vector<PortalStone> _portalStones;
    Ref<scene::Vfx> _activationVfx;
    Ref<Animator> _animator;
    // Clips by their resource path ("" for none).
    std::string _earthShakeSfx;
    std::string _stoneMoveSfx;
    std::string _stoneInsert;
    float _doorOpenTime = 5.0f;

    EventConnection _full;
    EventConnection _bridgeFull;
    EventConnection _viewReceived;
    RoutineHandle _pulse;
    bool _cinematic = false;

public:
    WF_SERIALIZABLE(CrystalPortal, WF_FIELD(_receiver), WF_FIELD(_bridgeReceiver), WF_FIELD(_portalStones),
                    WF_FIELD(_activationVfx), WF_FIELD(_animator), WF_FIELD(_earthShakeSfx),
                    WF_FIELD(_stoneMoveSfx), WF_FIELD(_stoneInsert), WF_FIELD(_doorOpenTime))
};

class CthulhuBound : public scene::BehaviourTrigger<session::PlayerCharacter> {
public:
    static constexpr settings::UpgradeType kTrident = settings::UpgradeType::TridentTool;
    static constexpr const char* kBossMission = "DI_46_Kill_Cthulhu";
    static constexpr int kTipLevel = 1;

    // Blocks unless the save's trident level is at least 1 and the boss mission has started.
    void TryUnlock();
    // Whether the obstacle is enabled; false without one.
    bool Locked() const;
    void SetLocked(bool value);
    // Whether the trident's tip shows over the hero now.
    bool TipShown() const { return _tipShown; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnBeginInteraction(session::PlayerCharacter& player) override;
    void OnEndInteraction(session::PlayerCharacter& player) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetTipShown(bool shown, session::PlayerCharacter& player);

    Ref<NavMeshObstacle> _obstacle;
    bool _tipShown = false;
    SubscriptionId _tridentSubscription{};
    bool _tridentSubscribed = false;
    EventConnection _missionChanged;

public:
    WF_SERIALIZABLE(CthulhuBound, WF_FIELD(_obstacle))
};

}  // namespace wf::caves
