#pragma once
// The golden-tool boosts, keyed by the tool's upgrade type. PlayerBoostController runs a boost for the
// offer section's BoostTime (60 s by default): while it runs, the hero's tool of that type is golden and
// each harvesting hit with it breaks what it strikes; then a cooldown of BoostCooldownTime (120 s) runs.
// PlayerActiveBoostController holds boost offers made to the player (open for OfferTime, 60 s) that
// have not been taken; ApplyOfferBonus starts the boost. By default a running boost lives for the process
// only while its cooldown is saved, so a restart loses the boost and keeps the cooldown.
// Main thread only.

#include <memory>
#include <vector>

#include "engine/serialization/Describe.h"
#include "offers/timed/BaseOfferController.h"
#include "session/location/ILevelToolBoosts.h"
#include "session/world/IToolBoosts.h"
#include "settings/MissionTypes.h"

namespace wf::session {
class CharacterTool;
}

namespace wf::offers {

class PlayerBoostController;

// The boosts as the hero's tools and the harvest see them.
class PlayerToolBoosts final : public session::IToolBoosts {
public:
    explicit PlayerToolBoosts(PlayerBoostController& controller) : _controller(controller) {}
    bool IsToolBoostActive(settings::UpgradeType type) const override;
    Event<settings::UpgradeType>& OfferCreated() override { return _created; }
    Event<settings::UpgradeType>& OfferExpired() override { return _expired; }

private:
    friend class PlayerBoostController;
    PlayerBoostController& _controller;
    Event<settings::UpgradeType> _created;
    Event<settings::UpgradeType> _expired;
};

class PlayerBoostController : public BaseOfferController<PlayerBoostController, settings::UpgradeType>,
                              public session::ILevelToolBoosts {
public:
    PlayerBoostController();
    ~PlayerBoostController() override;

    // The offer section's BoostTime and BoostCooldownTime.
    float Time() const override;
    float CooldownTime() const override;

    // A timer icon for every running boost, whatever the icon flag says, and the hero's tools given the
    // boosts.
    void OnLevelLoaded() override;
    // The boosts the tools follow; they live as long as this controller.
    session::IToolBoosts& ToolBoosts() override { return *_toolBoosts; }
    // Hands the boosts to every tool under the character (the hero's, at level start).
    void GiveToolBoosts(GameObject& character);

protected:
    Container& GetContainer() override;
    Container& GetCooldownContainer() override;
    bool SaveOffers() const override;
    bool SaveCooldowns() const override;
    std::shared_ptr<Sprite> GetIcon(const settings::UpgradeType& type) const override;
    session::TimerIconType TimerIconType() const override { return session::TimerIconType::PlayerBoost; }

    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<PlayerToolBoosts> _toolBoosts;
    std::vector<Ref<session::CharacterTool>> _heroTools;
    EventConnection _created;
    EventConnection _expired;

public:
    WF_SERIALIZABLE(PlayerBoostController, WF_FIELD(_useIcon))
};

class PlayerActiveBoostController
    : public BaseActiveOfferController<PlayerActiveBoostController, PlayerBoostController,
                                       settings::UpgradeType> {
public:
    // The offer section's OfferTime.
    float OfferTime() const override;

protected:
    Container& GetContainer() override;
    bool SaveOffers() const override;

public:
    WF_SERIALIZABLE(PlayerActiveBoostController)
};

}  // namespace wf::offers
