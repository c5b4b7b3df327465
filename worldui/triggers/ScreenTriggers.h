#pragma once
// The world's trigger zones that open the progression screens while the hero stands in them: the upgrade
// zone (the island's upgrade types), the market and black-market zones (the sell shop; the market only
// once the save's multi-converter switch is on, unless the zone forces it), the gem exchange zone, the
// shell exchange zone (its resource types and caption; also behind the multi-converter switch) and the
// resource exchanger's zone with its floating button, and the trade port's upgrade zone. Each closes its
// screen when the hero walks out. Main thread only.

#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "session/player/PlayerCharacter.h"
#include "settings/SettingsEnums.h"

namespace wf::progression {
class ResourceExchangerButton;
}

namespace wf::worldui {

class UpgradeScreenTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
protected:
    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    void OnEndInteraction(session::PlayerCharacter& hero) override;
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(UpgradeScreenTrigger)
};

class ShopScreenTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
protected:
    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    void OnEndInteraction(session::PlayerCharacter& hero) override;
    bool WantsFrameCallbacks() const override { return false; }
    virtual bool IsBlackMarket() const { return false; }

    bool _forceShow = false;

public:
    WF_SERIALIZABLE(ShopScreenTrigger, WF_FIELD(_forceShow))
};

class BlackMarketScreenTrigger : public ShopScreenTrigger {
protected:
    bool IsBlackMarket() const override { return true; }

public:
    WF_SERIALIZABLE_DERIVED(BlackMarketScreenTrigger, ShopScreenTrigger)
};

class ExchangeScreenTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
protected:
    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    void OnEndInteraction(session::PlayerCharacter& hero) override;
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(ExchangeScreenTrigger)
};

class ChangeScreenTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
protected:
    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    void OnEndInteraction(session::PlayerCharacter& hero) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<settings::ResourceType> _resourceTypes{settings::ResourceType::Shell};
    std::string _captionText = "change_shells_key";
    bool _forceShow = false;

public:
    WF_SERIALIZABLE(ChangeScreenTrigger, WF_FIELD(_resourceTypes), WF_FIELD(_captionText),
                    WF_FIELD(_forceShow))
};

// The trade port's upgrade zone: the ships' screen while the hero stands in it.
class TradePortUpgradeScreenTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
protected:
    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    void OnEndInteraction(session::PlayerCharacter& hero) override;
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(TradePortUpgradeScreenTrigger)
};

// The exchanger's zone: while the exchanger is available (enabled, its mission done) the hero walking in
// opens the screen and gets the floating button over the anchor; walking out closes both.
class ResourceExchangerTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
public:
    bool IsResourceExchangeAvailable() const;
    progression::ResourceExchangerButton* Button() const;

protected:
    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    void OnEndInteraction(session::PlayerCharacter& hero) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Transform> _anchor;
    Ref<Component> _button;

public:
    WF_SERIALIZABLE(ResourceExchangerTrigger, WF_FIELD(_anchor))
};

}  // namespace wf::worldui
