#pragma once
// The upgrade screen: one row per upgradable property of the island (the hero's power, health and bag,
// tools, factory capacities). Each row shows the level, the value now and after the next level, the XP
// the next level grants and a price button; buying raises the level in the save, grants the XP (to the
// mission's tutorial XP for the upgrade the mission asks for) and lifts a "LV {0}" number from the icon.
// Cheap Money levels may also be had for a ticket or a rewarded video. A timed money reward button sits
// on the screen, which supplies the amount it pays. Main thread only.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "screens/quests/QuestScreen.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/SettingsEnums.h"
#include "settings/UpgradeSettings.h"
#include "ui/buttons/CurrencyButtonModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/images/RoundedRectImage.h"
#include "ui/prices/PriceViews.h"
#include "ui/prices/ResourceSetButtonModule.h"
#include "ui/rewards/RewardTimers.h"
#include "ui/screens/UIScreen.h"

namespace wf::session::travel {
class TicketRewardedVideoButtonModule;
}

namespace wf::progression {

// Colours a price button by whether the saved currency covers its cost.
class CurrencyButtonView : public Component {
public:
    void Init(int currencyType, int cost);
    bool IsActive() const { return _isActive; }
    // Refreshes the colours only when the value changes.
    void SetIsActive(bool active);
    void UpdateView();
    int Cost() const { return _cost; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::RoundedRectImage> _view;
    Ref<ui::RoundedRectImage> _back;
    Ref<ui::RoundedRectImage> _back2;
    std::string _activeViewSprite;
    Color _activeBackColor = Color::white;
    Color _activeBack2Color = Color::white;
    Color _activeFrontColor = Color::white;
    std::string _inactiveViewSprite;
    Color _inactiveBackColor = Color::white;
    Color _inactiveBack2Color = Color::white;
    Color _inactiveFrontColor = Color::white;
    int _currencyType = 0;
    int _cost = 0;
    bool _isActive = true;
    EventConnection _currency;

public:
    WF_SERIALIZABLE(CurrencyButtonView, WF_FIELD(_view), WF_FIELD(_back), WF_FIELD(_back2),
                    WF_FIELD(_activeViewSprite), WF_FIELD(_activeBackColor), WF_FIELD(_activeBack2Color),
                    WF_FIELD(_activeFrontColor), WF_FIELD(_inactiveViewSprite), WF_FIELD(_inactiveBackColor),
                    WF_FIELD(_inactiveBack2Color), WF_FIELD(_inactiveFrontColor), WF_FIELD(_currencyType))
};

class UpgradeScreen;

// One row of the upgrade screen (and of the factories' one-row popup).
class UpgradeElement : public scene::FactoryProduct {
public:
    static constexpr const char* Placement = "UpgradeSkill";
    static constexpr const char* kInterstitialPlacement = "ad_interstitial_upgrade_item";
    static constexpr const char* kRewardedPlacement = "ad_rewarded_upgrade_skill";
    static constexpr const char* kNotEnoughSource = "Upgrade";
    static constexpr const char* kLevelFormat = "LV {0}";
    static constexpr float kFlyingNumberRise = 10.0f;

    // A row from the factory of the loaded scenes, initialised; none (logged) without a factory.
    static UpgradeElement* Create(settings::UpgradeType type);

    void Initialize(settings::UpgradeType type);
    void UpdateShade();
    void UpdateBack();
    void UpdateButtons();
    void UpdateView();
    // Raises the level by one and grants its XP (see the header).
    void AddLevel();
    void AddLevelAndUpdateButtons();
    void ShowTutorialTip();

    settings::UpgradeType Type() const { return _type; }
    bool IsShadeEnable() const { return _isShadeEnable; }
    void SetIsShadeEnable(bool value);
    settings::IUpgradeDescriptor* Descriptor() const { return _upgradeDescriptor; }

    // What the row shows, for the screen and the play's watcher.
    bool ShowsTwoButtons() const;
    bool ShowsSingleButton() const;
    bool ShowsDisabledButton() const;
    std::string LevelText() const;
    std::string DescriptionText() const;
    std::string XpText() const;
    ui::ResourceSetButtonModule* PriceButton() const { return _resourceSetButtonModule.Get(); }
    ui::CurrencyButtonModule* MoneyButton() const { return _currencyButtonModule2.Get(); }
    CurrencyButtonView* MoneyButtonView() const { return _moneyButtonView2.Get(); }
    session::travel::TicketRewardedVideoButtonModule* TicketButton() const;

    // A level was bought (after the buttons were brought up to date): the level it reached.
    Event<UpgradeElement&, int> LevelAdded;
    Event<UpgradeElement*, bool> NotEnoughShown;
    Event<UpgradeElement*, bool> NotEnoughHid;

    // The paid purchase (the price was taken): the interstitial, then the level.
    void OnPaidPurchase();
    // The ticket-or-video button reported.
    void OnTicketAdUseCompleted(bool isTicket, bool isWatched);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SubscribeButtons();
    void StopTutorialZoom();
    void InstallFormatters();
    void OnResourceNotEnough(settings::ResourceType type, int count);
    void OnMoneyNotEnough(int missing);
    bool IsTutorialType() const;

    Ref<Image> _icon;
    Ref<services::LocalizedTextModule> _levelText;
    Ref<services::LocalizedTextModule> _nameText;
    Ref<services::LocalizedTextModule> _description;
    Ref<services::LocalizedTextModule> _xpValue;
    Ref<ui::ResourceSetButtonView> _resourceSetButtonView;
    Ref<ui::ResourceSetButtonModule> _resourceSetButtonModule;
    Ref<GameObject> _disabledButton;
    Ref<GameObject> _twoButtonsBase;
    Ref<CurrencyButtonView> _moneyButtonView2;
    Ref<ui::CurrencyButtonModule> _currencyButtonModule2;
    Ref<ui::ITicketRewardedVideoButton> _ticketRewardedVideoButtonModule;
    Ref<GameObject> _shade;
    Ref<ui::RoundedRectImage> _back;
    Ref<ui::RoundedRectImage> _front;
    Color _backColor = Color::white;
    Color _tutorialBackColor = Color::white;
    Color _frontColor = Color::white;
    Color _tutorialFrontColor = Color::white;
    Ref<Transform> _tutorialZoom;

    settings::IUpgradeDescriptor* _upgradeDescriptor = nullptr;
    settings::UpgradeType _type = settings::UpgradeType::None;
    bool _isShadeEnable = false;
    bool _buttonsSubscribed = false;
    std::vector<EventConnection> _descriptorConnections;
    std::vector<EventConnection> _buttonConnections;
    SubscriptionId _ticketCompleted = 0;
    Ref<ui::ITicketRewardedVideoButton> _ticketSubscribed;

public:
    WF_SERIALIZABLE(UpgradeElement, WF_FIELD(_icon), WF_FIELD(_levelText), WF_FIELD(_nameText),
                    WF_FIELD(_description), WF_FIELD(_xpValue), WF_FIELD(_resourceSetButtonView),
                    WF_FIELD(_resourceSetButtonModule), WF_FIELD(_disabledButton), WF_FIELD(_twoButtonsBase),
                    WF_FIELD(_moneyButtonView2), WF_FIELD(_currencyButtonModule2),
                    WF_FIELD(_ticketRewardedVideoButtonModule), WF_FIELD(_shade), WF_FIELD(_back),
                    WF_FIELD(_front), WF_FIELD(_backColor), WF_FIELD(_tutorialBackColor),
                    WF_FIELD(_frontColor), WF_FIELD(_tutorialFrontColor), WF_FIELD(_tutorialZoom))
};

class UpgradeElementFactory : public scene::Factory<UpgradeElementFactory, UpgradeElement> {
public:
    using FactoryType = scene::Factory<UpgradeElementFactory, UpgradeElement>;
    WF_SERIALIZABLE_BASES(UpgradeElementFactory, FactoryType)
};

struct UpgradeScreenParameters {
    std::vector<settings::UpgradeType> Upgrades;
};

class UpgradeScreen : public ui::UIScreen<UpgradeScreen, UpgradeScreenParameters>,
                      public screens::IGameplayScreen,
                      public ui::IUpgradeRewardButtonHandler {
public:
    static constexpr std::string_view kTypeName = "Upgrade.UpgradeScreen";
    static constexpr const char* kRewardAdsPlacement = "ad_rewarded_timer_upgrade_screen";
    static constexpr const char* kRewardTicketPlacement = "UpgradeScreen";
    static constexpr const char* kRewardSourcePlacement = "upgrade_screen_reward_button";
    static constexpr float kOpenTime = 0.3f;
    static constexpr float kShadeAlpha = 0.6f;
    static constexpr float kTipDelay = 0.1f;

    void Close() { Close(ui::NoValue{}); }
    void Close(ui::NoValue result) override;
    void CloseWithoutResult() override { Close(); }
    void OnCloseButtonClicked() { Close(); }
    void OnTouchBlockerClicked();
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

    int GetRewardButtonValue() override;

    void UpdateLockedViews();
    void ScrollToElement(settings::UpgradeType type);
    float GetScrollPosition(settings::UpgradeType type) const;
    void HideScreenContent();
    void ShowScreenContent();
    void AnimateInPreparation();
    void AnimateIn(std::function<void()> callback);
    void AnimateOut(std::function<void()> callback);

    const std::vector<Ref<UpgradeElement>>& Elements() const { return _elements; }
    UpgradeElement* ElementOf(settings::UpgradeType type) const;
    bool IsContentHidden() const { return _contentHidden; }

protected:
    void Awake() override;
    void OnLoaded(UpgradeScreenParameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine ScrollToTutorialElement();
    void OnNotEnoughShown(UpgradeElement* row, bool flag);
    void OnNotEnoughHid(UpgradeElement* row, bool flag);

    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<ScrollRect> _scroll;
    Ref<RectTransform> _grid;
    float _rowPitch = 200;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::TimerRewardedButton> _timerRewardedButton;
    Ref<ui::NimboButton> _touchBlocker;
    std::vector<Ref<UpgradeElement>> _elements;
    UpgradeScreenParameters _parameters;
    Vector2 _scrollContentOffset{};
    std::vector<EventConnection> _connections;
    std::vector<EventConnection> _rowConnections;
    EventConnection _upgradeApplied;
    bool _closing = false;
    bool _contentHidden = false;

public:
    WF_SERIALIZABLE_DERIVED(UpgradeScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_canvasGroup),
                            WF_FIELD(_scroll), WF_FIELD(_grid), WF_FIELD(_rowPitch), WF_FIELD(_closeButton),
                            WF_FIELD(_timerRewardedButton), WF_FIELD(_touchBlocker))
};

// A standalone view of several upgrade types' values and levels, refreshed on their upgrades; it tells
// when every one of them is unlocked (level 1 or more).
class UpgradeDescriptorCollection {
public:
    // Works once: a second call with types set does nothing.
    void Initialize(const std::vector<settings::UpgradeType>& upgrades);
    void Subscribe();
    void Unsubscribe();
    void UpdateValues();
    float GetValue(settings::UpgradeType type) const;
    int GetLevel(settings::UpgradeType type) const;
    void ForEachUpgrade(const std::function<void(settings::UpgradeType)>& action) const;
    bool Initialized() const { return _initialized; }
    bool UpgradesWasUnlocked() const { return _upgradesWasUnlocked; }

    Event<> UpgradesUnlocked;

private:
    void Refresh(settings::UpgradeType type);

    std::vector<settings::UpgradeType> _upgrades;
    std::map<settings::UpgradeType, settings::IUpgradeDescriptor*> _descriptors;
    std::map<settings::UpgradeType, float> _values;
    std::map<settings::UpgradeType, int> _levels;
    std::map<settings::UpgradeType, EventConnection> _updaters;
    bool _initialized = false;
    bool _upgradesWasUnlocked = false;
};

}  // namespace wf::progression

extern template class wf::scene::FactoryBase<wf::progression::UpgradeElementFactory,
                                             wf::progression::UpgradeElementFactory::Product>;
