#pragma once
// The sell shop: one row per resource of the designers' sell rates that the hero carries at least one
// batch of, each with a slider of how much to sell and a sell button, and a sell-all button behind a
// confirmation the player can switch off until the game restarts. The black market pays the batch price
// divided by its factor. Selling everything closes the screen half a second after the last sale; every
// close goes through the shop's out interstitial. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/text/Text.h"
#include "scene/factories/TypedFactory.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "screens/quests/QuestScreen.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/SettingsEnums.h"
#include "ui/buttons/NimboButton.h"
#include "ui/controls/NimboToggle.h"
#include "ui/screens/UIScreen.h"

namespace wf::progression {

// The closing of the shop and exchange screens: the out interstitial when an ads service is there, then
// the close; without one the close comes at once (nothing waits for a report that never comes).
void CloseThroughInterstitial(const std::string& placement, std::function<void()> close);

enum class ShopElementType : std::int32_t { ResourceShop = 0, ShellShop = 1 };
WF_ENUM_NAMES(ShopElementType, ResourceShop, ShellShop)

class ShopElement : public scene::TypedFactoryProduct<ShopElementType> {
public:
    static constexpr const char* Placement = "shop_screen_convert";

    static ShopElement* Create(ShopElementType type, settings::ResourceType resourceType, int value,
                               settings::ResourceType moneyType, float rate, Transform* parent,
                               bool isCrossEnable);

    void Initialize(ShopElementType type, settings::ResourceType resourceType, int value,
                    settings::ResourceType moneyType, float rate, bool isCrossEnable);
    // A single sale (the sell button).
    void Sell() { Sell(false); }
    void Sell(bool sellShopAll);
    int ValueToSell() const;
    int MoneyToAdd() const;
    bool IsSold() const { return _isSold; }
    bool IsCrossEnable() const { return _isCrossEnable; }
    void UpdateView();

    settings::ResourceType ResourceType() const { return _resourceType; }
    int Offered() const { return _valueToSell; }
    float Rate() const { return _rate; }
    Slider* GetSlider() const { return _slider.Get(); }
    std::string SellText() const { return _sellValue ? _sellValue->GetText() : std::string(); }
    std::string BuyText() const { return _buyValue ? _buyValue->GetText() : std::string(); }

    Event<ShopElement&> ResourceWasSold;
    // A sale: the amount taken from the bag and the money it brought.
    Event<ShopElement&, int, int> Sold;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void ResetSlider();

    Ref<Image> _sellIcon;
    Ref<Image> _buyIcon;
    Ref<Text> _sellValue;
    Ref<Text> _buyValue;
    Ref<GameObject> _arrow;
    Ref<GameObject> _cross;
    Ref<ui::NimboButton> _button;
    Ref<Slider> _slider;
    Ref<Image> _sliderActiveBack;
    settings::ResourceType _resourceType = settings::ResourceType::None;
    settings::ResourceType _moneyType = settings::ResourceType::None;
    int _valueToSell = 0;
    float _rate = 1;
    bool _isSold = false;
    bool _isCrossEnable = false;
    std::vector<EventConnection> _connections;

public:
    using ProductBase = scene::TypedFactoryProduct<ShopElementType>;
    WF_SERIALIZABLE_DERIVED(ShopElement, ProductBase, WF_FIELD(_sellIcon), WF_FIELD(_buyIcon),
                            WF_FIELD(_sellValue), WF_FIELD(_buyValue), WF_FIELD(_arrow), WF_FIELD(_cross),
                            WF_FIELD(_button), WF_FIELD(_slider), WF_FIELD(_sliderActiveBack))
};

class ShopElementFactory : public scene::TypedFactory<ShopElementFactory, ShopElement, ShopElementType> {};

struct ShopScreenParameters {
    bool IsBlackMarket = false;
};

class ShopScreen : public ui::UIScreen<ShopScreen, ShopScreenParameters>, public screens::IGameplayScreen {
public:
    static constexpr std::string_view kTypeName = "Shop.ShopScreen";
    static constexpr const char* CloseButtonId = "ShopScreen.CloseButtonId";
    static constexpr const char* kOutInterstitial = "ad_interstitial_shop_screen_out";
    static constexpr float kAllSoldDelay = 0.5f;
    static constexpr float kOpenTime = 0.3f;
    static constexpr float kShadeAlpha = 0.6f;

    // The closing path with the interstitial; only the first call does anything.
    void Close();
    void Close(ui::NoValue result) override;
    void CloseWithoutResult() override { Close(); }
    void OnCloseButtonClicked() { Close(); }
    void OnTouchBlockerClicked();
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

    void OnSellAllClicked();
    void SellAll();
    void CheckAllItemsSold();
    void ResourceWasSold(ShopElement& row);

    const std::vector<Ref<ShopElement>>& Elements() const { return _shopElements; }
    bool IsBlackMarket() const { return _parameters.IsBlackMarket; }
    bool CloseWasCalled() const { return _closeWasCalled; }

protected:
    void Awake() override;
    void OnLoaded(ShopScreenParameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _sellAll;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<services::LocalizedTextModule> _captureText;
    Ref<GameObject> _whiteMarketInfo;
    Ref<GameObject> _blackMarketInfo;
    std::vector<Ref<ShopElement>> _shopElements;
    bool _closeWasCalled = false;
    bool _closing = false;
    ShopScreenParameters _parameters;
    std::vector<EventConnection> _connections;
    std::vector<EventConnection> _rowConnections;

public:
    WF_SERIALIZABLE_DERIVED(ShopScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_canvasGroup),
                            WF_FIELD(_closeButton), WF_FIELD(_sellAll), WF_FIELD(_touchBlocker),
                            WF_FIELD(_captureText), WF_FIELD(_whiteMarketInfo), WF_FIELD(_blackMarketInfo))
};

enum class ConfirmType : std::int32_t { MarketSell = 0 };

struct ConfirmExchangeInput {
    ConfirmType Type = ConfirmType::MarketSell;
};

struct ConfirmExchangeResult {
    bool Confirm = false;
};

class ConfirmExchangeScreen
    : public ui::UIScreen<ConfirmExchangeScreen, ConfirmExchangeInput, ConfirmExchangeResult> {
public:
    static constexpr std::string_view kTypeName = "Shop.ConfirmExchangeScreen";
    static constexpr float kCloseTime = 0.2f;

    // Process-wide, never saved: once ticked, the sell-all button sells without asking until restart.
    static bool DontShowConfirmPopup;

    void Close(ConfirmExchangeResult result) override;
    void Answer(bool confirm) { Close(ConfirmExchangeResult{confirm}); }

protected:
    void Awake() override;
    void OnLoaded(ConfirmExchangeInput parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _confirmButton;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboToggle> _dontShowConfirmPopupToggle;
    Ref<ui::NimboButton> _touchBlocker;
    ConfirmExchangeInput _parameters;
    bool _closing = false;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE_DERIVED(ConfirmExchangeScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_canvasGroup),
                            WF_FIELD(_confirmButton), WF_FIELD(_closeButton),
                            WF_FIELD(_dontShowConfirmPopupToggle), WF_FIELD(_touchBlocker))
};

}  // namespace wf::progression

extern template class wf::scene::FactoryBase<wf::progression::ShopElementFactory,
                                             wf::progression::ShopElement>;
extern template class wf::scene::TypedFactory<wf::progression::ShopElementFactory,
                                              wf::progression::ShopElement, wf::progression::ShopElementType>;
