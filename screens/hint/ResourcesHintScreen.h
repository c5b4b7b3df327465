#pragma once
// Where a missing resource can be found: one card per kind of source the island has for it (a tree, a
// factory, a mine, a ship, the store, ...), shown by the designer's card list in its order and ranked by
// its card groups (of a group only the first shown card stays). A tap on a card closes the screen with
// that card's kind, which the not-enough flow turns into a camera move or the store; closing without a
// choice gives None. With exactly one card shown the screen does not wait: it closes at once with it.
// Cards lie in two rows (2 + 2 for four, else up to 3 in the first row). Once the player's progress allows
// it, a buy card sells the missing amount for Gold (within the designer's gems limit); paid, the resource is
// credited past the bag's limit and the screen closes.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/ResourceViewSettings.h"
#include "settings/SettingsEnums.h"
#include "ui/buttons/NimboButton.h"
#include "ui/prices/ResourceButtonModule.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

using HintType = settings::ResourcesHintType;

struct ResourcesHintInput {
    settings::ResourceType Resource = settings::ResourceType::None;
    int RequiredCount = 0;
    // Who needs it; the analytics source.
    std::string ReceiverId;
    // Whether the store card may show.
    bool ShowStore = false;
};

struct ResourcesHintResult {
    HintType Hint = HintType::None;
};

class ResourcesHintScreen
    : public ui::UIScreen<ResourcesHintScreen, ResourcesHintInput, std::optional<ResourcesHintResult>> {
public:
    static constexpr std::string_view kTypeName = "Hints.ResourcesHintScreen";
    static constexpr const char* PLACEMENT = "resourceHintScreen";
    static constexpr float kShowTime = 0.3f;
    static constexpr float kHideTime = 0.2f;
    static constexpr float kShadeAlpha = 0.6f;
    static constexpr const char* kMainIslandKey = "main_island_key";
    static constexpr const char* kShipKey = "ship_key";

    struct CardData {
        HintType _cardType = HintType::None;
        Ref<ui::NimboButton> _button;
        Ref<RectTransform> _cardView;
        Ref<Image> _resourceIcon;
        bool IsCardActive() const { return _cardView && _cardView->GetGameObject().ActiveInHierarchy(); }
        WF_SERIALIZABLE(CardData, WF_FIELD(_cardType), WF_FIELD(_button), WF_FIELD(_cardView),
                        WF_FIELD(_resourceIcon))
    };
    struct CardsGroup {
        std::vector<HintType> _cardTypes;
        WF_SERIALIZABLE(CardsGroup, WF_FIELD(_cardTypes))
    };

    // The not-enough flow's answer to the buy card's own shortage of Gold: true (a source was shown) closes
    // this screen.
    void OnHintInvoked(bool needToClose);
    // The Gold the buy card asks; 0 while it is hidden.
    int BuyResourcePrice() const { return _buyResourcePrice; }
    ui::ResourceButtonModule* BuyButton() const { return _buyResourceCardPriceButtonModule.Get(); }

    // Closes with None (animated).
    void CloseWithoutChoice() { Close(ResourcesHintResult{HintType::None}); }
    void Close(std::optional<ResourcesHintResult> result) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

    const ResourcesHintInput& Input() const { return _parameters; }
    // The kinds whose cards show, in the card list's order.
    std::vector<HintType> ShownCards() const;
    bool IsClosing() const { return _closing; }

    // Whether a source of the kind is shown for the resource: the designer's location hints, the island's
    // sources (Nearest) and the player's progress.
    static bool IsCardShown(HintType type, const ResourcesHintInput& input);
    // How many of the shown cards lie in the first row: two of four (two and two), else up to three; the
    // rest go to the second row, which shows only then.
    static std::size_t FirstRowCardCount(std::size_t cards) {
        return cards == 4 ? 2 : std::min<std::size_t>(cards, 3);
    }

protected:
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetupBuyResourceCard();
    void OnBought();
    void SetupCards();
    void ApplyGroups();
    // The card of a factory, emitter or mine shows the icon of the source's upgrade zone, else of the
    // animal its factory makes; otherwise its template's icon stays.
    void TrySetUpgradeControlHandlerIcon(Transform& source, CardData& card);
    void SetCardsParent();
    void AnimateIn();

    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<ui::NimboButton> _closeButton;
    Ref<Image> _resourceIcon;
    Ref<RectTransform> _firstLineCardsParent;
    Ref<RectTransform> _secondLineCardsParent;
    Ref<RectTransform> _buyCardView;
    Ref<ui::ResourceButtonModule> _buyResourceCardPriceButtonModule;
    Ref<Text> _buyResourceCardCountText;
    Ref<Image> _buyCardResourceIcon;
    std::vector<CardData> _cardsData;
    std::vector<CardsGroup> _cardGroups;
    std::shared_ptr<Sprite> _scrollsSprite;
    std::shared_ptr<Sprite> _gemsSprite;
    std::shared_ptr<Sprite> _shipSprite;
    std::shared_ptr<Sprite> _portalSprite;
    Ref<services::LocalizedTextModule> _levelCardTitle;

    ResourcesHintInput _parameters;
    int _buyResourcePrice = 0;
    SubscriptionId _bought = 0;
    SubscriptionId _goldShort = 0;
    std::vector<std::pair<Ref<ui::NimboButton>, SubscriptionId>> _clicks;
    bool _closing = false;

public:
    WF_SERIALIZABLE_DERIVED(ResourcesHintScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_canvasGroup),
                            WF_FIELD(_touchBlocker), WF_FIELD(_closeButton), WF_FIELD(_resourceIcon),
                            WF_FIELD(_firstLineCardsParent), WF_FIELD(_secondLineCardsParent),
                            WF_FIELD(_buyCardView), WF_FIELD(_buyResourceCardPriceButtonModule),
                            WF_FIELD(_buyResourceCardCountText), WF_FIELD(_buyCardResourceIcon),
                            WF_FIELD(_cardsData), WF_FIELD(_cardGroups), WF_FIELD(_scrollsSprite),
                            WF_FIELD(_gemsSprite), WF_FIELD(_shipSprite), WF_FIELD(_portalSprite),
                            WF_FIELD(_levelCardTitle))
};

}  // namespace wf::screens
