#pragma once
// The raid hub's two small shops: health potions, which the hero drinks in raids, and orb shards, which
// pay for the sphere reborn. Each offers a pack for a rewarded video (or a ticket) on a cooldown and a
// small and a big pack for a resource price; the potion packs never cool down, while every shard offer
// has a cooldown of its own, kept in the save so it survives closing the shop. A pack the player cannot
// pay opens the store at the section of the missing resource. What is bought goes whole into the hero's
// bag, past its capacity too: the player has paid (or watched) already. Main thread only.
//
// The panel takes input only once the three offers have bounced in; back and the touch blocker close
// the shop while it does, and closing fades it out before the base close.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "settings/SettingsEnums.h"
#include "settings/ShopTypes.h"
#include "ui/buttons/NimboButton.h"
#include "ui/prices/BuySomethingControl.h"
#include "ui/screens/UIScreen.h"

namespace wf::progression {

// One offer of a raid shop as the control is set up with it.
struct RaidShopOffer {
    int Quantity = 0;
    // The price of a pack; unused by the video offer.
    settings::ResourcePrice Price;
    // The ads placement of the video, the payment placement of a pack.
    std::string Placement;
    // The ticket placement of the video; unused by a pack.
    std::string TicketPlacement;
    std::string SlotName;
    // 0: no cooldown.
    float Cooldown = 0;
    ui::BuySomethingControl::GetTime GetTime;
    ui::BuySomethingControl::SetTime SetTime;
};

// The three offers of a shop and where their goods go.
struct RaidShopOffers {
    settings::ResourceType Goods = settings::ResourceType::None;
    // The store's source when a pack cannot be paid.
    std::string NotEnoughSource;
    RaidShopOffer Video;
    RaidShopOffer SmallPack;
    RaidShopOffer BigPack;
};

// What both shops share: the offers' set-up and bindings, the bag credit and the panel's animations.
template <class TScreen>
class RaidShopScreen : public ui::UIScreen<TScreen, ui::NoValue, ui::NoValue> {
    using Base = ui::UIScreen<TScreen, ui::NoValue, ui::NoValue>;

public:
    static constexpr const char* kPlayerStorage = "PlayerStorage";
    static constexpr const char* kCreditPlacement = "shop_purchase";
    static constexpr float kShadeAlpha = 0.6f;
    static constexpr float kShadeInTime = 0.3f;
    static constexpr float kBounceTime = 0.4f;
    static constexpr float kBounceScale = 1.1f;
    static constexpr float kBounceStep = 0.1f;
    static constexpr float kHideTime = 0.2f;

    void Close() { Close(ui::NoValue{}); }
    void Close(ui::NoValue result) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void AnimateInPreparation();
    void AnimateIn();
    // A pack the player cannot pay: the store at the missing resource's section.
    void OnNotEnoughResources(settings::ResourceType type, int missing);

    ui::BuySomethingControl* RewardedOffer() const { return _buyRewarded.Get(); }
    ui::BuySomethingControl* SmallPack() const { return _buySmallPack.Get(); }
    ui::BuySomethingControl* BigPack() const { return _buyBigPack.Get(); }
    ui::NimboButton* TouchBlocker() const { return _touchBlocker.Get(); }
    bool PanelInteractable() const { return _canvasGroup && _canvasGroup->Interactable(); }
    bool IsClosing() const { return _closing; }

    // Raised after goods were credited: (type, count, slot).
    Event<settings::ResourceType, int, const std::string&> Credited;

protected:
    void OnLoaded(ui::NoValue parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

    // This shop's offers, read from the designer settings and the save.
    virtual RaidShopOffers Offers() const = 0;
    // The shop's analytics of a purchase, after the credit.
    virtual void TrackBought(const std::string& slotName, int count) = 0;
    // After the base hook of the load.
    virtual void Opened() {}

    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<ui::BuySomethingControl> _buyRewarded;
    Ref<ui::BuySomethingControl> _buySmallPack;
    Ref<ui::BuySomethingControl> _buyBigPack;

    // Any offer's Bought: the goods into the bag, then the analytics.
    void OnBought(int count, const std::string& slotName);

private:
    void KillTweens();
    std::vector<ui::BuySomethingControl*> Controls() const;

    RaidShopOffers _offers;
    SubscriptionId _blockerClick = 0;
    std::vector<EventConnection> _connections;
    bool _closing = false;
};

class RaidHealShopScreen : public RaidShopScreen<RaidHealShopScreen> {
public:
    static constexpr std::string_view kTypeName = "Arena.RaidHealShopScreen";
    static constexpr const char* kNotEnoughSource = "health_potion_shop";

    // The potions bought: the controls' Bought.
    void OnHealthPotionsBought(int count, const std::string& slotName);

protected:
    RaidShopOffers Offers() const override;
    void TrackBought(const std::string& slotName, int count) override;

public:
    WF_SERIALIZABLE_DERIVED(RaidHealShopScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_canvasGroup),
                            WF_FIELD(_touchBlocker), WF_FIELD(_buyRewarded), WF_FIELD(_buySmallPack),
                            WF_FIELD(_buyBigPack))
};

class RaidOrbsShardsShopScreen : public RaidShopScreen<RaidOrbsShardsShopScreen> {
public:
    static constexpr std::string_view kTypeName = "Arena.RaidOrbsShardsShopScreen";
    static constexpr const char* kNotEnoughSource = "orbs_shards_shop";

    // The shards bought: the controls' Bought.
    void OnOrbsShardsBought(int count, const std::string& slotName);

protected:
    RaidShopOffers Offers() const override;
    void TrackBought(const std::string& slotName, int count) override;
    void Opened() override;

public:
    WF_SERIALIZABLE_DERIVED(RaidOrbsShardsShopScreen, ui::UIScreenBase, WF_FIELD(_shade),
                            WF_FIELD(_canvasGroup), WF_FIELD(_touchBlocker), WF_FIELD(_buyRewarded),
                            WF_FIELD(_buySmallPack), WF_FIELD(_buyBigPack))
};

}  // namespace wf::progression
