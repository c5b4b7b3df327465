#pragma once
// Offer items: pick-ups that appear in the world and do something when the hero takes them. A tool offer
// (the golden axe or pickaxe) opens the golden tool offer screen; a coin chest spills the save's chest set
// of money; a home-product chest gives a home product; a resource chest spills random resources; a gold
// offer does nothing. OfferResourceFactory pools one template per kind, each carrying one pickup action.
//
// Items come from the harvest (a tool offer when a part of an emitter breaks, through
// economy::IWorldOfferItems), a mission action, a paid product's chance of a chest and the home progress
// bar's home-product chest. The tool offer follows the offer rules of CanCreate: only the hero, one offer
// item in the world at a time, after the designer's offers mission unless forced, never while a boost, its
// cooldown, an open boost offer or an unanswered offer screen holds it back, and then by the kind's drop
// chance. A tool offer that vanishes untaken opens the boost offer for OfferTime, as a declined one does.
// Main thread only; the registry, generators and switch are process-wide.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "caves/ChestResourceCollectAction.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/pickups/IWorldOfferItems.h"
#include "economy/resources/Resource.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "offers/timed/StaticToolOffer.h"
#include "scene/effects/Vfx.h"
#include "scene/factories/TypedFactory.h"
#include "scene/resources/BaseResource.h"
#include "settings/MissionTypes.h"
#include "settings/OfferSettings.h"

namespace wf::offers {

using settings::OfferResourceType;

// What an offer item does: set up with the item, and run when the hero takes it.
class BaseOfferResourceAction : public Component {
public:
    // The upgrade type given to the item's creation: the tool's for a tool offer, None from the chests.
    virtual void Initialize(settings::UpgradeType upgradeType) = 0;
    virtual void OnCollected() = 0;

protected:
    BaseOfferResourceAction() = default;
    bool WantsFrameCallbacks() const override { return false; }
};

class OfferResourceFactory;

class OfferResource : public scene::BaseResource<OfferResourceType> {
    using Base = scene::BaseResource<OfferResourceType>;

public:
    // The drawn number is from 1 to 99; a chance of 5 succeeds on 1 to 4.
    static constexpr int kDrawMin = 1;
    static constexpr int kDrawMax = 99;
    static constexpr const char* kOffersLevel = "Level";

    // Whether an item of the kind may spawn for the collector now (see the file comment).
    static bool CanCreate(const economy::ResourceCollector& collector, OfferResourceType kind, bool force);
    // An item of the kind from the factory, set up at the position; none (logged) without a factory or a
    // template of the kind.
    static OfferResource* Create(OfferResourceType kind, settings::UpgradeType upgradeType, Vector3 position,
                                 const std::string& placement);
    // No offer item of any kind is in the world.
    static bool HasNoInstances();
    // The item of the kind in the world, if any.
    static OfferResource* InstanceOf(OfferResourceType kind);
    // The next tool-offer attempt skips the mission condition and the chance (the save's switch).
    static bool ForceCreateTool();
    static void SetForceCreateTool(bool value);
    // Whether the base level's mission list holds the offers mission: worked out at the first CanCreate
    // and kept for the process. ForgetOffersMission makes the next call work it out again (tests).
    static void ForgetOffersMission();
    // Whether a draw of the kind's generator succeeds against the chance.
    static bool DrawSucceeds(int draw, int chance) { return draw < chance; }

    // Places the item (default behaviour), plays the chest-spawn feedback, sets up its action, starts
    // its lifetime and watches its return to the factory.
    void Initialize(settings::UpgradeType upgradeType, Vector3 position, std::string placement);

    settings::UpgradeType UpgradeType() const { return _upgradeType; }
    BaseOfferResourceAction* Action() const { return _offerResourceAction.Get(); }
    float Lifetime() const { return _lifetime; }

    // Designer data for items set up in code.
    void SetAction(BaseOfferResourceAction* action) { _offerResourceAction.Reset(action); }
    void SetLifetime(float seconds) { _lifetime = seconds; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The end of the collect: the action runs.
    void OnCollected(Transform* target) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    using Base::Initialize;
    void OnReturnedToFactory();
    static bool OffersMissionListed();
    static bool OffersMissionDone();
    static Rng* RandomOf(OfferResourceType kind);

    // Kept for the process: whether the base level lists the offers mission (worked out at the first
    // CanCreate), one generator per drawn kind (made at the first draw), and the item of each kind in the
    // world.
    static inline std::optional<bool> _containsMissionForOffer;
    static inline std::optional<std::map<OfferResourceType, Rng>> _randoms;
    static inline std::map<OfferResourceType, Ref<OfferResource>> _instances;

    Ref<BaseOfferResourceAction> _offerResourceAction;
    float _lifetime = -1;
    settings::UpgradeType _upgradeType = settings::UpgradeType::None;
    EventConnection _returned;

public:
    WF_SERIALIZABLE_DERIVED(OfferResource, Base, WF_FIELD(_offerResourceAction), WF_FIELD(_lifetime))
};

// The level's offer items, one template per kind; the harvest and the missions reach it as
// economy::IWorldOfferItems.
class OfferResourceFactory
    : public scene::TypedFactory<OfferResourceFactory, OfferResource, OfferResourceType>,
      public economy::IWorldOfferItems {
public:
    // Authoring checks of the template list; nothing to do in the game.
    void LogDuplicates() { LogDuplicatesInternal(); }
    void RemoveDuplicates() { RemoveDuplicatesInternal(); }

    bool CanCreateOffer(const economy::ResourceCollector& collector, OfferResourceType kind,
                        bool force) override {
        return OfferResource::CanCreate(collector, kind, force);
    }
    bool CreateOffer(OfferResourceType kind, settings::UpgradeType upgradeType, Vector3 position,
                     const std::string& placement) override {
        return OfferResource::Create(kind, upgradeType, position, placement) != nullptr;
    }

    using FactoryType = scene::TypedFactory<OfferResourceFactory, OfferResource, OfferResourceType>;
    WF_SERIALIZABLE_BASES(OfferResourceFactory, FactoryType)
};

// ---- the pickup actions ----

// The golden tool: shows the model of the offered tool and opens the golden tool offer screen.
class ToolOfferResourceAction : public BaseOfferResourceAction {
public:
    void Initialize(settings::UpgradeType upgradeType) override;
    void OnCollected() override;

    settings::UpgradeType UpgradeType() const { return _upgradeType; }
    std::vector<ToolViewContainer>& ViewContainers() { return _viewContainers; }

private:
    std::vector<ToolViewContainer> _viewContainers;
    settings::UpgradeType _upgradeType = settings::UpgradeType::None;

public:
    WF_SERIALIZABLE(ToolOfferResourceAction, WF_FIELD(_viewContainers))
};

// The gold offer asks for a bonus screen this game does not have: taking it has no effect.
class GoldOfferResourceAction : public BaseOfferResourceAction {
public:
    void Initialize(settings::UpgradeType) override {}
    void OnCollected() override;

public:
    WF_SERIALIZABLE(GoldOfferResourceAction)
};

// How a chest spills: amount units of the type as at most maxCount pickups, one every period seconds.
struct ChestSpill {
    settings::ResourceType type = settings::ResourceType::Money;
    int amount = 0;
    int maxCount = 0;
    float period = 0;
    scene::ResourceBehaviourType flags = scene::ResourceBehaviourType::Default;
};

// The chest: with _coinsOffer the save's chest set of money (multiplied when UseFactor, which the chest
// offer screen of a cave chest sets), else 10 units of the last worker resource the level has.
class ChestOfferResourceAction : public BaseOfferResourceAction, public caves::IChestOfferAction {
public:
    static constexpr const char* kPlacement = "chest_offer";
    static constexpr const char* kAnalyticsPlacement = "mission_chest";
    // The worker resources, in the order the resource chest looks for them.
    static const std::vector<settings::ResourceType>& ResourceTypes();

    // The coin spill of a chest set.
    static ChestSpill CoinSpill(const settings::ChestResourceSet& set, bool useFactor);
    // The resource spill: 10 units of the last of ResourceTypes the level has workers for, else Wood.
    static ChestSpill ResourceSpill(const std::vector<settings::ResourceType>& workerTypes);

    void Initialize(settings::UpgradeType) override {}
    void OnCollected() override;

    bool IsCoinsOffer() const override { return _coinsOffer; }
    bool UseFactor() const override { return _useFactor; }
    void SetUseFactor(bool value) override { _useFactor = value; }
    void SetCoinsOffer(bool value) { _coinsOffer = value; }

private:
    bool _coinsOffer = true;
    bool _useFactor = false;

public:
    WF_SERIALIZABLE(ChestOfferResourceAction, WF_FIELD(_coinsOffer))
};

// The home-product chest: a random home product still to be had, bought and dropped as its pick-up.
class HomeProductOfferResourceAction : public BaseOfferResourceAction {
public:
    static constexpr const char* kAnalyticsPlacement = "home_product__chest";

    void Initialize(settings::UpgradeType) override {}
    void OnCollected() override;

public:
    WF_SERIALIZABLE(HomeProductOfferResourceAction)
};

// The resource chest: each preset of the zone settings by its chance, a random amount in its range.
class ResourceChestResourceAction : public BaseOfferResourceAction {
public:
    static constexpr const char* kPlacement = "resource_chest";
    static constexpr float kPresetWait = 0.1f;

    Event<> Opened;

    void Initialize(settings::UpgradeType) override {}
    void OnCollected() override;

private:
    Ref<scene::Vfx> _vfx;

public:
    WF_SERIALIZABLE(ResourceChestResourceAction, WF_FIELD(_vfx))
};

}  // namespace wf::offers

extern template class wf::scene::FactoryBase<wf::offers::OfferResourceFactory,
                                             wf::offers::OfferResourceFactory::Product>;
extern template class wf::scene::TypedFactory<wf::offers::OfferResourceFactory,
                                              wf::offers::OfferResourceFactory::Product,
                                              wf::offers::OfferResourceFactory::Key>;
