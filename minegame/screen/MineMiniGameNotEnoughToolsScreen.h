#pragma once
// Offered when the player reaches for a mine tool none of which is held: one row per exchange rate the
// designer gives that tool (a price, or a rewarded video or ticket) and the mine's real-money pack. What
// is got is credited to "PlayerStorage" at once (forced, placement "MineMiniGameBuyToolsScreen"), a
// display-only flight carries it to the open mine's tool button, and the screen closes. A failed purchase,
// an unwatched video or a missing price changes nothing and leaves the screen open.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/receivers/ResourceIndicator.h"
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "settings/MineMiniGameSettings.h"
#include "store/purchase/PurchaseProductButtonModule.h"
#include "travel/TicketRewardedVideoButtonModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/prices/ResourceButtonModule.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {
class IProduct;
}
namespace wf::storage {
class GameSaveData;
}

namespace wf::minegame {

// One exchange row: how many tools it gives, and its price or its video button.
class MineMiniGameToolExhcangeView : public Component {
public:
    static constexpr const char* AdsPlacement = "ad_rewarded_mine_mini_game_get_tools";

    // Fills the row; a success first credits the tools to the save, then runs whatever the screen added.
    void Initialize(settings::ResourceType tool, const settings::MineMiniGameExchangeRate& rate,
                    std::shared_ptr<storage::GameSaveData> save);
    std::string CountText() const { return _countText; }
    bool ShowsPrice() const { return _showsPrice; }
    ui::ResourceButtonModule* PriceModule() const { return _priceButtonModule.Get(); }
    session::travel::TicketRewardedVideoButtonModule* VideoModule() const {
        return _ticketRewardedVideoButtonModule.Get();
    }
    // The price was paid, or the video watched (or a ticket spent).
    void OnSuccess();

    Event<> SuccessPurchase;

protected:
    void Start() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _toolIcon;
    Ref<Text> _toolsCountText;
    Ref<GameObject> _buyButton;
    Ref<GameObject> _rewardButton;
    Ref<ui::ResourceButtonModule> _priceButtonModule;
    Ref<session::travel::TicketRewardedVideoButtonModule> _ticketRewardedVideoButtonModule;
    settings::ResourceType _tool = settings::ResourceType::None;
    int _count = 0;
    std::shared_ptr<storage::GameSaveData> _save;
    std::string _countText;
    bool _showsPrice = false;
    bool _subscribed = false;
    EventConnection _credit;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE(MineMiniGameToolExhcangeView, WF_FIELD(_toolIcon), WF_FIELD(_toolsCountText),
                    WF_FIELD(_buyButton), WF_FIELD(_rewardButton), WF_FIELD(_priceButtonModule),
                    WF_FIELD(_ticketRewardedVideoButtonModule))
};

struct MineMiniGameNotEnoughToolsParameters {
    settings::ResourceType ToolType = settings::ResourceType::None;
};

class MineMiniGameNotEnoughToolsScreen
    : public ui::UIScreen<MineMiniGameNotEnoughToolsScreen, MineMiniGameNotEnoughToolsParameters> {
public:
    static constexpr std::string_view kTypeName = "MineMiniGame.MineMiniGameNotEnoughToolsScreen";
    static constexpr const char* PLACEMENT = "MineMiniGameBuyToolsScreen";

    static void Show(settings::ResourceType tool);

    // Builds the rows of the tool's rates and the pack's rewards.
    void Build(const Parameters& parameters);
    const std::vector<Ref<MineMiniGameToolExhcangeView>>& Rows() const { return _rows; }
    const std::vector<settings::ResourceSet>& PackRewards() const { return _rewards; }
    // The pack's purchase ended.
    void OnPackPurchased(const store::PurchaseProductResult& result);
    bool IsClosing() const { return _closing; }
    // The save credited; the game's unless set here.
    void SetSave(std::shared_ptr<storage::GameSaveData> save) { _save = std::move(save); }
    // Scene content set up in code.
    void SetRowTemplate(MineMiniGameToolExhcangeView* row, GameObject* parent) {
        _exchangeViewTemplate.Reset(row);
        _exhcangeViewsParent.Reset(parent);
    }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::shared_ptr<storage::GameSaveData> Save() const;
    void OnExchangeComplete(int count);
    // Display-only flights of the sets to the open mine's tool buttons of their types.
    void FlyToButtons(const std::vector<settings::ResourceSet>& sets);
    void CloseScreen();
    Routine CloseRoutine();

    Ref<ui::NimboButton> _closeButton;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _shade;
    Ref<Image> _toolIcon;
    Ref<MineMiniGameToolExhcangeView> _exchangeViewTemplate;
    Ref<GameObject> _exhcangeViewsParent;
    Ref<store::PurchaseProductButtonModule> _iapButton;
    Ref<economy::ResourceIndicator> _resourceIndicatorTemplate;
    Ref<GameObject> _resourceOffersParent;
    Parameters _parameters;
    std::shared_ptr<storage::GameSaveData> _save;
    std::string _iapProductId;
    std::vector<settings::ResourceSet> _rewards;
    std::vector<std::shared_ptr<screens::IProduct>> _products;
    std::vector<Ref<MineMiniGameToolExhcangeView>> _rows;
    std::vector<EventConnection> _connections;
    bool _closing = false;

public:
    WF_SERIALIZABLE_DERIVED(MineMiniGameNotEnoughToolsScreen, ui::UIScreenBase, WF_FIELD(_closeButton),
                            WF_FIELD(_canvasGroup), WF_FIELD(_shade), WF_FIELD(_toolIcon),
                            WF_FIELD(_exchangeViewTemplate), WF_FIELD(_exhcangeViewsParent),
                            WF_FIELD(_iapButton), WF_FIELD(_resourceIndicatorTemplate),
                            WF_FIELD(_resourceOffersParent))
};

}  // namespace wf::minegame
