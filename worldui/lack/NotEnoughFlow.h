#pragma once
// What the game does when the player lacks a resource: an alert, the store, a quest or harbour hint, or the
// resources hint screen, whose chosen source turns the gameplay camera to the nearest such place on the
// island (Nearest). The flow is installed once as the game's settings::NotEnough; every caller of the
// layers below reaches it through settings::NotEnough::Something. What it shows and moves goes through
// INotEnoughOutlets, so the rules can be run without screens. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "settings/NotEnough.h"
#include "settings/QuestSettings.h"
#include "settings/ResourceViewSettings.h"
#include "settings/SettingsEnums.h"

namespace wf {
class Transform;
}

namespace wf::worldui {

using HintType = settings::ResourcesHintType;

// What the resources hint screen is opened with.
struct ResourcesHintRequest {
    settings::ResourceType Resource = settings::ResourceType::None;
    int RequiredCount = 0;
    std::string ReceiverId;
    bool ShowStore = false;
};

// What the quest info screen is opened with.
struct QuestInfoRequest {
    std::string TitleKey;
    std::string DescriptionKey;
    std::optional<settings::QuestMissionDescriptor> QuestDescriptor;
};

// The screens, alerts, store and camera the flow uses.
class INotEnoughOutlets {
public:
    // The chosen hint; none when the screen closed without a result.
    using HintDone = std::function<void(std::optional<HintType>)>;
    // Whether the player asked for the search; none when the screen closed without a result.
    using SearchDone = std::function<void(std::optional<bool>)>;
    using Callback = std::function<void()>;

    virtual ~INotEnoughOutlets() = default;
    virtual void ShowResourcesHint(const ResourcesHintRequest& request, HintDone done) = 0;
    virtual void ShowQuestInfo(const QuestInfoRequest& request, SearchDone done) = 0;
    virtual void ShowHarbourInfo(SearchDone done) = 0;
    virtual void ShowAlert(const std::string& key, float seconds) = 0;
    virtual bool HasGameSession() const = 0;
    // Opens the store with the source, initiator Game, at the bank container (empty: no snap).
    virtual void ShowStore(const std::string& source, const std::string& containerId) = 0;
    // The camera flies to the target; focused once it arrived, finished once it is back.
    virtual void FocusCamera(Transform& target, float seconds, Callback focused, Callback finished) = 0;
    // Highlights the quest task card.
    virtual void FocusQuestCard() = 0;
};

// The outlets of the running game: the framework's screens, the alerts service, the play session's
// store and the gameplay camera.
std::shared_ptr<INotEnoughOutlets> MakeGameNotEnoughOutlets();

// Made as a shared object: a screen or camera answer that comes after the flow was replaced does nothing.
class NotEnoughFlow final : public settings::INotEnoughFlow,
                            public std::enable_shared_from_this<NotEnoughFlow> {
public:
    using Callback = std::function<void(bool)>;

    static constexpr float kAlertSeconds = 0.8f;
    static constexpr const char* kResourcesKey = "not_enough_resources_key";
    static constexpr const char* kMoneyKey = "not_enough_money_key";
    static constexpr const char* kProgressKey = "not_enough_progress_key";
    static constexpr const char* kQuestCaptionKey = "quest_info_screen_caption_2";
    static constexpr const char* kQuestDescriptionKey = "quest_info_screen_description_2";
    static constexpr const char* kStoreSource = "not_enough";
    static constexpr const char* kTradingPortProduct = "TradingPortPurchase";
    static constexpr const char* kTradingPortBlueprint = "TradingPort";

    explicit NotEnoughFlow(std::shared_ptr<INotEnoughOutlets> outlets);

    // The hint type the player picked on the hints screen (None when closed without a choice), raised
    // before the flow acts on it.
    Event<HintType> OnShowResourceSource;
    Event<> OnFocusStart;
    Event<> OnFocusFinished;

    // The saved store flag, the designer's store switch and the kit's purchases are all on.
    static bool CanShowStore();
    // The store's bank container for a resource ("coins", "gems", "scrolls", "tickets"), empty for others.
    static std::string StoreContainer(settings::ResourceType type);

    void Resources();
    void Money();
    void DisplayShopOnValidSection(settings::ResourceType type, const std::string& source);
    // The plain reaction.
    void Something(settings::ResourceType type, int count, const std::string& source,
                   HintCallback hintCallback) override;
    // The reaction of the upgrade rows: a trade-port reward goes to the harbour, a resource whose factory is
    // locked by a quest's blueprint to that quest; pre announces such a hint, post that it is gone.
    void Something(settings::ResourceType type, int count, Callback preCallback, Callback postCallback,
                   const std::string& source, Callback callback);
    // The resources hint screen for the missing count; Gold and Scroll without a store to offer get the
    // progress alert instead. The picked hint is announced, then the camera goes to its source.
    void ShowAdvancedHint(settings::ResourceType type, int count, const std::string& receiverId,
                          Callback callback, bool showStore);
    // The camera to the source of the hint (the store for Store); callback learns whether there was one.
    void FocusOn(HintType hintType, settings::ResourceType type, Callback callback);
    void FocusOnObject(Transform* target);
    // The source a hint type points to, none when the island has none.
    static Transform* SourceOf(HintType hintType, settings::ResourceType type);
    // By the current location: the trade-ship focus point, the raid ship, the gate home or a ship.
    static Transform* TradeShipFocus();

private:
    void TradingPortHint(Callback postCallback);
    void QuestHint(const std::string& productId, Callback postCallback);
    void ShowQuestInfoFor(std::optional<settings::QuestMissionDescriptor> quest, Callback postCallback);
    void QuestFocus(const std::optional<settings::QuestMissionDescriptor>& quest, std::function<void()> next);

    std::shared_ptr<INotEnoughOutlets> _outlets;
};

// The installed flow, or null.
NotEnoughFlow* CurrentNotEnoughFlow();

}  // namespace wf::worldui
