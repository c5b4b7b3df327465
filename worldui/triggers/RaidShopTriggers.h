#pragma once
// The zones of the raid hub's two shops, each with its building button: walking in opens the shop (unless
// it is open already, with a vibration) and leaves the button, which opens it again; walking out takes the
// button away and, when the zone is set to, closes the shop. The heal shop opens only while no other
// screen is open, and its zone exists only once the hero has talked to its keeper: at its first start a
// zone whose keeper's talk is not done yet switches itself off (the talk's follow-up switches it on).
// Main thread only; the hooks run inside the physics trigger callbacks.

#include "creatures/npcs/NPCTalk.h"
#include "engine/serialization/Describe.h"
#include "worldui/triggers/SettlementTriggers.h"

namespace wf::worldui {

class RaidHealShopScreenTrigger : public ScreenOpeningTriggerWithButton {
public:
    bool IsScreenOpened() const override;
    void SetTalkTrigger(creatures::NPCTalkTrigger* talk) { _talkTrigger.Reset(talk); }

protected:
    void Start() override;
    void OpenScreen() override;
    void HideScreen() override;

private:
    Ref<creatures::NPCTalkTrigger> _talkTrigger;

public:
    WF_SERIALIZABLE_DERIVED(RaidHealShopScreenTrigger, ScreenOpeningTriggerWithButton, WF_FIELD(_talkTrigger))
};

class RaidOrbsShardsShopScreenTrigger : public ScreenOpeningTriggerWithButton {
public:
    bool IsScreenOpened() const override;

protected:
    void OpenScreen() override;
    void HideScreen() override;

public:
    WF_SERIALIZABLE_BASES(RaidOrbsShardsShopScreenTrigger, ScreenOpeningTriggerWithButton)
};

}  // namespace wf::worldui
