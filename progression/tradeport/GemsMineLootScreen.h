#pragma once
// The gems a time skip at a mine has just handed to the hero, on the reveal screens' base: one card per
// gem type, starting at 0, and one flying icon per gem that leaves the mine's icon on the upgrade screen
// and adds 1 to its card when it lands; the frame fades in after the first flights. A tap, once every card
// has started its bounce, lands the icons still flying, sends them on to the backpack and closes the
// screen. The opener has already credited the gems; the screen only shows them. The flights follow the
// game's time, the frame real time. Main thread only.

#include <map>
#include <string_view>
#include <vector>

#include "economy/receivers/ResourceIndicator.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "events/GameEventStorePreviewScreen.h"
#include "settings/SettingsEnums.h"

namespace wf::progression {

struct GemsMineLootScreenParameters : events::RewardRevealParameters {
    GemsMineLootScreenParameters() { IsRewardsEnabled = true; }
    // The world point the gem icons start from.
    Vector2 MineIconPosition;
    std::map<settings::ResourceType, int> Resources;
};

class GemsMineLootScreen;
using GemsMineRevealScreen =
    events::GameEventRewardRevealScreen<GemsMineLootScreen, GemsMineLootScreenParameters>;

class GemsMineLootScreen final : public GemsMineRevealScreen {
public:
    static constexpr std::string_view kTypeName = "Rewards.GemsMineLootScreen";
    static constexpr float kFirstIconDelay = 0.2f;
    static constexpr float kIconStep = 0.2f;
    static constexpr float kFlightTime = 0.4f;
    static constexpr float kFrameDelay = 0.6f;
    static constexpr float kLeaveDelay = 0.1f;
    static constexpr float kLeaveTypeStep = 0.05f;

    // Sends the icons to the backpack, then closes.
    void Close() override;
    // The gem cards, in the order of the resources.
    const std::vector<Ref<economy::LootResourceIndicator>>& ResourceCards() const { return _resourceCards; }
    int FlyingIcons() const;
    // The closing flight has started.
    bool IsLeaving() const { return _leaving; }

protected:
    void OnDestroy() override;
    void InitializeRewardElements(const GemsMineLootScreenParameters& parameters) override;
    void ShowElements() override;

private:
    Ref<Transform> _root;
    Ref<Transform> _backpackPoint;

    std::vector<Ref<economy::LootResourceIndicator>> _resourceCards;
    std::map<settings::ResourceType, Ref<economy::LootResourceIndicator>> _resourceIndicators;
    std::map<settings::ResourceType, std::vector<Ref<Image>>> _floatingIcons;
    bool _leaving = false;

public:
    WF_SERIALIZABLE_DERIVED(GemsMineLootScreen, GemsMineRevealScreen, WF_FIELD(_root),
                            WF_FIELD(_backpackPoint))
};

}  // namespace wf::progression
