#pragma once
// The reward button of the pass tracks and the season countdown they show.
//
// PassScreenSlotButton shows one reward cell of the designer data (a resource amount, a reward chest, an
// equipment item, a backpack or an outfit item) and whether it is Locked, Active (claimable) or Claimed.
// A press on an Active button claims it: the button turns Claimed, then the owning row's take-reward
// action runs (which marks the season and grants through GetReward), then RewardClaimed. A press on a
// Locked or Claimed button only shows a short message. The passes differ by four texts and the lock rule,
// which the subclasses give. Every animation runs on unscaled time, so it moves while the game is paused.
//
// PassSeasonTimer counts down to the season's end on the device's clock (not the trusted one): the days
// and hours left, refreshed every frame, ending on zero days and zero hours.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "caves/LootLogger.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "settings/MissionTypes.h"
#include "settings/PassSettings.h"
#include "settings/ShopTypes.h"
#include "ui/animation/Shadow.h"
#include "ui/buttons/NimboButton.h"
#include "ui/images/RoundedRectImage.h"
#include "ui/values/UIIntTextValue.h"

namespace wf::ui {
class IAlertsService;
class SkinnedCounter;
}  // namespace wf::ui

namespace wf::events {

enum class SlotButtonState : std::int32_t { None = 0, Active = 1, Claimed = 2, Locked = 3 };
enum class LootType : std::int32_t {
    Resource = 0,
    RewardChest = 1,
    Equipment = 2,
    Backpack = 3,
    WardrobeItem = 4
};

std::string_view ToString(SlotButtonState state);

// Whose outfit an outfit reward is: the hero's, the princess's or shared.
class OutfitOwnerIconSelector : public Component {
public:
    void UpdateIcon(settings::WardrobeCharacterType type);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _heroTypeIcon;
    Ref<Image> _princessTypeIcon;
    Ref<Image> _bothTypesIcon;

public:
    WF_SERIALIZABLE(OutfitOwnerIconSelector, WF_FIELD(_heroTypeIcon), WF_FIELD(_princessTypeIcon),
                    WF_FIELD(_bothTypesIcon))
};

class PassScreenSlotButton : public Component {
public:
    static constexpr const char* RewardAlreadyClaimedKey = "reward_already_claimed_key";
    static constexpr const char* RewardsTitleKey = "season_rewards_key";
    static constexpr const char* kPlayerStorage = "PlayerStorage";
    static constexpr float kMessageSeconds = 0.8f;

    // The body colours of a reward kind.
    class Skin {
    public:
        Skin() = default;
        Skin(Color side, Color top, Color outline, Color glow, Color raysColor)
            : _side(side), _top(top), _outline(outline), _glow(glow), _raysColor(raysColor) {}
        explicit Skin(settings::ItemRarity rarity);
        Color Side() const { return _side; }
        Color Top() const { return _top; }
        Color Outline() const { return _outline; }
        Color Glow() const { return _glow; }
        Color RaysColor() const { return _raysColor; }

    private:
        Color _side = Color::white;
        Color _top = Color::white;
        Color _outline = Color::white;
        Color _glow = Color::white;
        Color _raysColor = Color::white;

    public:
        WF_SERIALIZABLE(Skin, WF_FIELD(_side), WF_FIELD(_top), WF_FIELD(_outline), WF_FIELD(_glow),
                        WF_FIELD(_raysColor))
    };

    // The pass's colours for a button.
    struct SlotButtonColorScheme {
        Color topColor0 = Color::white;
        Color topColor1 = Color::white;
        Color sideColor0 = Color::white;
        Color glowColor = Color(0, 0, 0, 0);
    };

    using TakeReward = std::function<void(PassScreenSlotButton&)>;

    // ---- what a pass gives ----
    virtual std::string RewardReceivedAnalyticsEvent() const = 0;
    virtual std::string ResourceReceivedPlacement() const = 0;
    virtual std::string NotAvailableKey() const = 0;
    virtual std::string BuyPremKey() const = 0;
    virtual bool IsLockActive() const { return _state == SlotButtonState::Locked; }

    void Initialize(const settings::PremiumPassEntryCell& cell, int index, int rewardIndex,
                    bool availableReward, bool isReached, bool isPremium, bool isRewardTaken,
                    TakeReward takeReward, const std::optional<SlotButtonColorScheme>& colorScheme,
                    const settings::PremiumPassEntryCell& defaultReward);

    SlotButtonState State() const { return _state; }
    void SetState(SlotButtonState value);
    void SetIsReached(bool isReached);
    void UnlockImmediate();
    void Unlock(float delay, float duration);
    void SyncBounceAnimation();
    void PlayClaimAnimation();
    void StopClaimAnimation();
    void KillTweens();
    // The press of the button.
    void OnPressed();

    // Credits the reward of the button's cell to "PlayerStorage" (forced) and answers what the loot
    // screen shows of it.
    static caves::LootScreenParameters GrantReward(const PassScreenSlotButton& slotButton);
    // Grants, then shows the loot screen (the given one, or the game's).
    static void GetReward(const PassScreenSlotButton& slotButton, caves::ILootScreen* lootScreen = nullptr);

    Event<PassScreenSlotButton&> RewardClaimed;

    const settings::PremiumPassEntryCell& Cell() const { return _cell; }
    int Index() const { return _index; }
    int RewardIndex() const { return _rewardIndex; }
    events::LootType LootType() const { return _lootType; }
    bool IsPremium() const { return _isPremium; }
    void SetIsPremium(bool value) { _isPremium = value; }
    bool IsReached() const { return _isReached; }
    Transform* BouncingElement() const { return _root ? &_root->GetTransform() : nullptr; }
    ui::NimboButton* Button() const { return _button.Get(); }
    // The localization key of the last message a press showed (empty before one).
    const std::string& LastMessageKey() const { return _lastMessageKey; }
    // How many messages presses have shown.
    int MessagesShown() const { return _messagesShown; }
    // The rays object behind the reward, when this button drives its rays; none otherwise.
    const GameObject* ShiningRays() const { return _isShiningRaysEnabled ? _shiningRays.Get() : nullptr; }
    bool IsClaimAnimationPlaying() const { return _claimAnimating; }
    void SetAlerts(ui::IAlertsService* alerts) { _alerts = alerts; }
    // Designer data for a button built in code.
    void SetViews(ui::NimboButton* button, GameObject* lock, GameObject* shade, Text* claimedText,
                  CanvasGroup* claimBadge) {
        _button.Reset(button);
        _lock.Reset(lock);
        _shade.Reset(shade);
        _claimedText.Reset(claimedText);
        _claimBadge.Reset(claimBadge);
    }
    GameObject* LockObject() const { return _lock.Get(); }
    GameObject* ShadeObject() const { return _shade.Get(); }
    GameObject* BadgeObject() const { return _claimBadge ? &_claimBadge->GetGameObject() : nullptr; }
    void SetLootScreen(caves::ILootScreen* lootScreen) { _lootScreen = lootScreen; }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void ApplySkin(const Skin& skin);
    void ApplyColorScheme(const SlotButtonColorScheme& scheme);
    void RefreshRays();
    void ShowMessage(const std::string& key);

    Ref<ui::NimboButton> _button;
    Ref<Image> _rewardIcon;
    Ref<OutfitOwnerIconSelector> _outfitOwnerIconSelector;
    Ref<ui::UIIntTextValue> _amountText;
    Ref<Text> _claimedText;
    Ref<GameObject> _shade;
    Ref<GameObject> _lock;
    Ref<ui::RoundedRectImage> _side;
    Ref<ui::RoundedRectImage> _top;
    Ref<ui::RoundedRectImage> _top2;
    Ref<Image> _shine;
    bool _isShiningRaysEnabled = false;
    Ref<GameObject> _shiningRays;
    bool _isRewardBouncing = false;
    Ref<CanvasGroup> _root;
    Ref<CanvasGroup> _claimBadge;
    Ref<ui::Shadow> _baseOutline;
    Ref<ui::Shadow> _secondOutline;
    Skin _princessOutfitSkin;
    Ref<RectTransform> _fxRoot;
    Ref<RectTransform> _fxFlare;

    settings::PremiumPassEntryCell _cell;
    int _index = 0;
    int _rewardIndex = 0;
    events::LootType _lootType = events::LootType::Resource;
    bool _isPremium = false;
    float _claimBadgeY = 0;
    SlotButtonState _state = SlotButtonState::None;
    bool _isReached = false;
    bool _claimAnimating = false;
    TakeReward _takeReward;
    std::optional<Sequence> _bouncingTween;
    std::string _lastMessageKey;
    int _messagesShown = 0;
    ui::IAlertsService* _alerts = nullptr;
    caves::ILootScreen* _lootScreen = nullptr;

public:
    WF_SERIALIZABLE(PassScreenSlotButton, WF_FIELD(_button), WF_FIELD(_rewardIcon),
                    WF_FIELD(_outfitOwnerIconSelector), WF_FIELD(_amountText), WF_FIELD(_claimedText),
                    WF_FIELD(_shade), WF_FIELD(_lock), WF_FIELD(_side), WF_FIELD(_top), WF_FIELD(_top2),
                    WF_FIELD(_shine), WF_FIELD(_isShiningRaysEnabled), WF_FIELD(_shiningRays),
                    WF_FIELD(_isRewardBouncing), WF_FIELD(_root), WF_FIELD(_claimBadge),
                    WF_FIELD(_baseOutline), WF_FIELD(_secondOutline), WF_FIELD(_princessOutfitSkin),
                    WF_FIELD(_fxRoot), WF_FIELD(_fxFlare))
};

class BattlePassScreenSlotButton final : public PassScreenSlotButton {
public:
    std::string RewardReceivedAnalyticsEvent() const override { return "season_get_rewards"; }
    std::string ResourceReceivedPlacement() const override { return "battle_pass_slot"; }
    std::string NotAvailableKey() const override { return "active_day_not_reached_key"; }
    std::string BuyPremKey() const override { return "farm_pass_unlock_key"; }

    WF_SERIALIZABLE_DERIVED(BattlePassScreenSlotButton, PassScreenSlotButton)
};

// A reward button of the mission passes (the farm pass and the game events' pass): their texts, and a
// premium reward that shows its lock only while the premium is not bought.
class MissionPassSlotButton : public PassScreenSlotButton {
public:
    static constexpr const char* RewardEventName = "fp_season_get_rewards";

    std::string RewardReceivedAnalyticsEvent() const override { return RewardEventName; }
    std::string ResourceReceivedPlacement() const override { return "farm_pass_slot"; }
    std::string NotAvailableKey() const override { return "complete_fp_missions_key"; }
    std::string BuyPremKey() const override { return "buy_season_pass_first_key"; }
    bool IsLockActive() const override {
        return PassScreenSlotButton::IsLockActive() && IsPremium() && !IsPremiumPurchased();
    }

protected:
    // Whether the pass this button belongs to has its premium bought; false while it is not known.
    virtual bool IsPremiumPurchased() const = 0;

public:
    WF_SERIALIZABLE_DERIVED(MissionPassSlotButton, PassScreenSlotButton)
};

class PassSeasonTimer : public Component {
public:
    void InitializeTimer(DateTime startTime, int daysDuration);
    // Starts the countdown unless one runs already.
    void StartTimerUpdate();
    bool IsCounting() const { return _timerRoutine.IsRunning(); }
    std::string Text() const { return _leftTime ? _leftTime->GetText() : std::string(); }
    // Designer data for a timer built in code.
    void SetText(wf::Text* leftTime) { _leftTime.Reset(leftTime); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine Countdown();

    Ref<wf::Text> _leftTime;
    DateTime _startTime;
    int _daysDuration = 0;
    RoutineHandle _timerRoutine;

public:
    WF_SERIALIZABLE(PassSeasonTimer, WF_FIELD(_leftTime))
};

// The level number of a pass track slot taking its active skin: punched to 1.2 and back on unscaled time,
// or at once.
inline constexpr float kNumberPunchScale = 1.2f;
void PlayNumberSlotActive(ui::SkinnedCounter& numberSlot);
void ShowNumberSlotActive(ui::SkinnedCounter& numberSlot);

}  // namespace wf::events
