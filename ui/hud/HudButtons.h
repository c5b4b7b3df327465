#pragma once
// The level HUD's buttons that tell the player something is new:
// - StoreButton: a badge and a flare while any store section has new products; its look follows the
//   running game event (the first look whose event id matches, else the default look).
// - SeasonPassButton: the icon of the pass tier the player owns.
// - HeroButton: a badge while new equipment or backpacks wait to be seen.
// - InventoryUpgradeIndicator: a mark shown while a worn item can be levelled up, checked every second
//   of game time after a change of the bag or of what is worn.
// None of them opens a screen: the screens that open from them hold the click handlers.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "settings/SettingsEnums.h"
#include "ui/badges/ButtonWithBadge.h"
#include "ui/effects/UIFlareFx.h"
#include "ui/hud/IGameEventsState.h"

namespace wf {
class GameObject;
class Image;
class Sprite;
}  // namespace wf

namespace wf::storage {
class BattlePassSeason;
class GameSaveData;
}  // namespace wf::storage

namespace wf::ui {

class StoreButton : public Component {
public:
    // A look of the button for one game event.
    struct StyleData {
        std::string _eventId;
        Ref<GameObject> _styleObejct;

        const std::string& EventId() const { return _eventId; }
        void SetActive(bool active) const;

        WF_SERIALIZABLE(StyleData, WF_FIELD(_eventId), WF_FIELD(_styleObejct))
    };

    // Nothing when unchanged; otherwise switches the badge (animated or at once).
    void SetBadgeActive(bool active, bool animated);
    bool IsBadgeActive() const { return _isBadgeActive; }
    // Shows the look of the event (a blank id: the default look).
    void SetEventStyle(const std::string& eventId);
    // The event whose look shows; empty for the default look.
    const std::string& ShownEventStyle() const { return _shownEventStyle; }
    // The daily products changed: the new product's icon pops up at the button (a type of None shows
    // nothing, nor does a game whose settings switch the popup off), then the badge follows the news.
    void OnDailyProductsUpdated(settings::ResourceType type);
    // Shows the wood icon at the button, for trying the popup by hand.
    void ShowResourceIconPopup();
    // The popups to show the daily product's icon with: a component that implements IResourceIconPopups
    // (none: the popups the loaded scenes hold, the level HUD's).
    void SetIconPopups(Component* popups) { _iconPopups.Reset(popups); }

    // Where the running game events the look follows are found, asked each time (the game session hands
    // over the game manager's controller, which may not exist yet or any more); none, or a null answer:
    // the default look only. Given while enabled, the button listens at once.
    using GameEventsSource = std::function<IGameEventsState*()>;
    void SetGameEvents(GameEventsSource events);

    // Designer data for a button built in code (before it first wakes).
    void SetFlareFx(UIFlareFx* flare) { _flareFx.Reset(flare); }
    void Setup(ButtonWithBadgeExtended* button, StyleData defaultStyle, std::vector<StyleData> eventStyles);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void ListenToGameEvents();
    void RefreshBadge(bool animated);
    void ShowIconPopup(settings::ResourceType type);

    Ref<ButtonWithBadgeExtended> _button;
    // Swept while the badge shows.
    Ref<UIFlareFx> _flareFx;
    StyleData _defaultStyle;
    std::vector<StyleData> _eventStyles;
    // True at creation, so the first enable without news hides the badge.
    bool _isBadgeActive = true;
    // The component that shows the icon popups (an IResourceIconPopups); none: the loaded scenes' popups.
    Ref<Component> _iconPopups;
    std::weak_ptr<storage::GameSaveData> _save;
    EventConnection _dailyConnection;
    EventConnection _newProductsConnection;
    IGameEventsState* GameEvents() const { return _gameEvents ? _gameEvents() : nullptr; }

    GameEventsSource _gameEvents;
    std::string _shownEventStyle;
    EventConnection _eventStartedConnection;
    EventConnection _eventCompletedConnection;

public:
    WF_SERIALIZABLE(StoreButton, WF_FIELD(_button), WF_FIELD(_flareFx), WF_FIELD(_defaultStyle),
                    WF_FIELD(_eventStyles), WF_FIELD(_iconPopups))
};

class SeasonPassButton : public ButtonWithBadge {
public:
    // Nothing without a season; else the icon of the highest tier bought.
    void UpdateView(const storage::BattlePassSeason* season);

    void Setup(Image* icon, std::shared_ptr<Sprite> freePass, std::shared_ptr<Sprite> premiumPass,
               std::shared_ptr<Sprite> superPremiumPass);
    Image* Icon() const { return _icon.Get(); }

private:
    Ref<Image> _icon;
    std::shared_ptr<Sprite> _spriteFreePass;
    std::shared_ptr<Sprite> _spritePremiumPass;
    std::shared_ptr<Sprite> _spriteSuperPremiumPass;

public:
    WF_SERIALIZABLE_DERIVED(SeasonPassButton, ButtonWithBadge, WF_FIELD(_icon), WF_FIELD(_spriteFreePass),
                            WF_FIELD(_spritePremiumPass), WF_FIELD(_spriteSuperPremiumPass))
};

// Whether the backpacks' badge should show, as the hero button hears it. The backpacks manager, above the
// UI, implements it and hands itself to the level's hero buttons while it is enabled.
class IBackpacksNotifications {
public:
    virtual ~IBackpacksNotifications() = default;
    // Raised with whether the badge should show.
    virtual Event<bool>& BackpacksNotificationEvent() = 0;
    virtual bool HaveBackpacksInterest() const = 0;
};

class HeroButton : public ButtonWithBadge {
public:
    static constexpr float kFirstRefreshDelay = 1.0f;

    // The backpacks' badge state to follow (none: no backpack news); followed while the button is enabled.
    void SetBackpacks(IBackpacksNotifications* backpacks);

    int NewEquipmentItemsCount() const { return _newEquipmentItemsCount; }
    bool HaveNewBackpacks() const { return _haveNewBackpacks; }
    void UpdateState(int newEquipmentItemsCount, bool haveNewBackpacks);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine InitRoutine();

    RoutineHandle _initRoutine;
    int _newEquipmentItemsCount = 0;
    bool _haveNewBackpacks = false;
    void FollowBackpacks();

    std::weak_ptr<storage::GameSaveData> _save;
    EventConnection _countConnection;
    EventConnection _backpacksConnection;
    IBackpacksNotifications* _backpacks = nullptr;

public:
    WF_SERIALIZABLE_DERIVED(HeroButton, ButtonWithBadge)
};

class InventoryUpgradeIndicator : public Component {
public:
    static constexpr float kPollPeriod = 1.0f;

    bool IsDirty() const { return _isDirty; }
    void Setup(GameObject* upgradeIndicator);
    // The mark shown while an equipped item can be levelled up.
    GameObject* UpgradeIndicator() const { return _upgradeIndicator.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine UpdateRoutine();
    void Refresh();

    Ref<GameObject> _upgradeIndicator;
    RoutineHandle _updateRoutine;
    bool _isDirty = true;
    std::weak_ptr<storage::GameSaveData> _save;
    SubscriptionId _storageSubscription = 0;
    EventConnection _equippedConnection;

public:
    WF_SERIALIZABLE(InventoryUpgradeIndicator, WF_FIELD(_upgradeIndicator))
};

}  // namespace wf::ui
