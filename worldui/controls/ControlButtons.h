#pragma once
// The world control buttons of the upgrade zones and the farm plots' grow skip, each a pooled product of
// a factory of its own placed under the HUD. Create takes a button from its factory (logged, none without
// one), sets its anchor and shows it.

#include <cstdint>

#include "economy/resources/TakeProduct.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "engine/ui/Image.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "scene/factories/TypedFactory.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "ui/rewards/ITicketRewardedVideoButton.h"
#include "worldui/controls/WorldControlButton.h"

namespace wf::creatures {
class SettlementWorkersHandler;
}

namespace wf::worldui {

// The button of an upgrade zone: a click raises Processed.
class UpgradeControlButton : public ClickControlButton<UpgradeControlButton, scene::FactoryProduct> {
public:
    using Base = ClickControlButton<UpgradeControlButton, scene::FactoryProduct>;
    static UpgradeControlButton* Create(Transform* anchor);

    WF_SERIALIZABLE_BASES(UpgradeControlButton, Base)
};

class UpgradeControlButtonFactory : public scene::Factory<UpgradeControlButtonFactory, UpgradeControlButton> {
public:
    using FactoryType = scene::Factory<UpgradeControlButtonFactory, UpgradeControlButton>;
    WF_SERIALIZABLE_BASES(UpgradeControlButtonFactory, FactoryType)
};

// The skip button of a growing farm plot: its ticket-or-video module reports each finished use (a ticket
// spent, or a video closed, watched to the end or not) through Processed(button, ticket used, video
// watched or ticket spent).
class GrowControlButton : public WorldControlButton<scene::FactoryProduct> {
public:
    using Base = WorldControlButton<scene::FactoryProduct>;
    static constexpr const char* kAdsPlacement = "ad_rewarded_skip_emitter_timer";
    static constexpr const char* kTicketPlacement = "skip_emitter_timer_ticket";

    static GrowControlButton* Create(Transform* anchor);

    Event<GrowControlButton&, bool, bool> Processed;

    // The common show, after giving the module its placements.
    void Show();
    ui::ITicketRewardedVideoButton* Module() const { return _button.Get(); }
    void SetModule(ui::ITicketRewardedVideoButton* module) { _button.Reset(module); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnTicketAdUseCompleted(bool isTicket, bool isWatched);

    Ref<ui::ITicketRewardedVideoButton> _button;
    EventConnection _completed;

public:
    WF_SERIALIZABLE_DERIVED(GrowControlButton, Base, WF_FIELD(_button))
};

class GrowControlButtonFactory : public scene::Factory<GrowControlButtonFactory, GrowControlButton> {
public:
    using FactoryType = scene::Factory<GrowControlButtonFactory, GrowControlButton>;
    WF_SERIALIZABLE_BASES(GrowControlButtonFactory, FactoryType)
};

// The button of a worker house's zone: the icon of the resource its worker gathers, or the unemployed icon
// while the house has no worker; a click raises Processed.
class WorkerControlButton : public ClickControlButton<WorkerControlButton, scene::FactoryProduct> {
public:
    using Base = ClickControlButton<WorkerControlButton, scene::FactoryProduct>;
    static WorkerControlButton* Create(creatures::SettlementWorkersHandler* handler, Transform* anchor);

    void Initialize(creatures::SettlementWorkersHandler* handler, Transform* anchor);
    creatures::SettlementWorkersHandler* Handler() const;
    Image* Icon() const { return _icon.Get(); }
    Image* UnemployedIcon() const { return _unemployedIcon.Get(); }
    // For templates built in code.
    void SetIcons(Image* icon, Image* unemployedIcon) {
        _icon.Reset(icon);
        _unemployedIcon.Reset(unemployedIcon);
    }

private:
    Ref<Image> _icon;
    Ref<Image> _unemployedIcon;
    Ref<Component> _handler;

public:
    WF_SERIALIZABLE_DERIVED(WorkerControlButton, Base, WF_FIELD(_icon), WF_FIELD(_unemployedIcon))
};

class WorkerControlButtonFactory : public scene::Factory<WorkerControlButtonFactory, WorkerControlButton> {
public:
    using FactoryType = scene::Factory<WorkerControlButtonFactory, WorkerControlButton>;
    WF_SERIALIZABLE_BASES(WorkerControlButtonFactory, FactoryType)
};

// The settlement buildings whose trigger leaves a button; also the key of each one's look.
enum class SettlementControlType : std::int32_t {
    Library = 0,
    Museum = 1,
    ResearchLab = 2,
    DailyShop = 3,
    Ascension = 4,
    Descension = 5,
    SpheresShop = 6,
    SpheresReborn = 7,
    SpheresMerge = 8,
    HealthPotionsShop = 9,
    OrbsShardsShop = 10,
};
WF_ENUM_NAMES(SettlementControlType, Library, Museum, ResearchLab, DailyShop, Ascension, Descension,
              SpheresShop, SpheresReborn, SpheresMerge, HealthPotionsShop, OrbsShardsShop)

// The button a settlement building's trigger shows over the building, one template object per building
// type; a click raises Processed.
class SettlementControlButton
    : public ClickControlButton<SettlementControlButton, scene::TypedFactoryProduct<SettlementControlType>> {
public:
    using ControlType = SettlementControlType;
    using Base =
        ClickControlButton<SettlementControlButton, scene::TypedFactoryProduct<SettlementControlType>>;
    static SettlementControlButton* Create(ControlType buttonType, Transform* anchor);

    WF_SERIALIZABLE_BASES(SettlementControlButton, scene::TypedFactoryProduct<SettlementControlType>, Base)
};

class SettlementControlButtonFactory
    : public scene::TypedFactory<SettlementControlButtonFactory, SettlementControlButton,
                                 SettlementControlType> {
public:
    using FactoryType =
        scene::TypedFactory<SettlementControlButtonFactory, SettlementControlButton, SettlementControlType>;
    WF_SERIALIZABLE_BASES(SettlementControlButtonFactory, FactoryType)
};

}  // namespace wf::worldui
