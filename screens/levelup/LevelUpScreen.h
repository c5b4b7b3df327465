#pragma once
// The celebration of a new player level: the level number, how the hero's health and attack power grew,
// and the level's rewards. The tap that continues drops those rewards as pickups at the hero's feet; the
// player credits them by picking them up, the screen credits nothing. In a battle zone game time stands
// still while it is open; in an arena it waits until the arena's doors are open. Every tween runs on real
// time with the screen as id, so it animates while the game stands still. Main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/text/Text.h"
#include "screens/inventory/InventoryMaterials.h"
#include "settings/SettingsEnums.h"
#include "settings/ShopTypes.h"
#include "ui/screens/UIScreen.h"
#include "ui/widgets/SmallWidgets.h"

namespace wf::screens {

// One stat row: the stat's icon, its value before the level and its value now.
class StatView : public Component {
public:
    void Set(const std::string* icon, const std::string& oldValue, const std::string& newValue);
    // A line that is one text: the icon (when given) and the description; the upgrade value stays.
    void SetLine(const std::string* icon, const std::string& description);
    // The localization key of the stat's description, kept for the screens that refill the line.
    std::string DescriptionKey;
    std::string OldValueText() const { return _description ? _description->GetText() : std::string(); }
    std::string NewValueText() const { return _upgradeValue ? _upgradeValue->GetText() : std::string(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _icon;
    Ref<Text> _description;
    Ref<Text> _upgradeValue;

public:
    WF_SERIALIZABLE(StatView, WF_FIELD(_icon), WF_FIELD(_description), WF_FIELD(_upgradeValue))
};

struct LevelUpScreenResult {
    std::vector<settings::ResourcePrice> Rewards;
};

class LevelUpScreen : public ui::UIScreen<LevelUpScreen, ui::NoValue, LevelUpScreenResult> {
public:
    static constexpr std::string_view kTypeName = "Rewards.LevelUpScreen";
    static constexpr const char* kRewardPlacement = "lever_up_reward";
    static constexpr const char* kStatFormat = "{0:0.##}";
    static constexpr const char* kCountFormat = "x{0}";
    static constexpr const char* kRunesPrefix = "x";
    static constexpr float kBounceTime = 0.4f;
    static constexpr float kBounceScale = 1.1f;
    static constexpr float kShadeAlpha = 0.9f;
    static constexpr float kCloseTime = 0.2f;

    // The level's rewards as the cards show them: with more than two rune rewards the runes go together
    // into one counter (the sum of their amounts) and only the others get cards; otherwise every reward
    // gets a card and the counter stays 0.
    struct RewardLayout {
        std::vector<settings::ResourcePrice> Cards;
        int Runes = 0;
    };
    static RewardLayout LayOutRewards(const std::vector<settings::ResourcePrice>& rewards);
    // The rewards of a level, summed per type in the order each type first appears.
    static std::vector<settings::ResourcePrice> SumPerType(
        const std::vector<settings::ResourcePrice>& rewards);
    // A stat's value before the level: the value now less what the level added to its increment.
    static float OldStatValue(float newValue, float increment, float previousIncrement) {
        return newValue - (increment - previousIncrement);
    }

    // Closes with the level's rewards (the tap that continues).
    void Close() { Close(Result{_rewards}); }
    // The first close wins; fades out, then the framework closes.
    void Close(Result result) override;

    // ---- what the screen shows ----
    int Level() const { return _level; }
    std::string LevelText() const { return _levelText ? _levelText->GetText() : std::string(); }
    const std::vector<settings::ResourcePrice>& Rewards() const { return _rewards; }
    const std::vector<Ref<InventoryMaterialCard>>& Cards() const { return _cards; }
    const std::vector<Ref<StatView>>& Stats() const { return _stats; }
    ui::VisibleCounterView* RunesCounter() const { return _runesCounter.Get(); }
    Button* TouchBlocker() const { return _touchBlocker.Get(); }
    bool IsClosing() const { return _closing; }

protected:
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void MakeStats(int level);
    void MakeRewards(int level);
    void PrepareEntrance();
    void PlayEntrance();

    // ---- designer data ----
    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Button> _touchBlocker;
    Ref<Text> _levelText;
    Ref<Transform> _statsList;
    Ref<StatView> _statTemplate;
    Ref<Transform> _rewardsList;
    Ref<InventoryMaterialCard> _cardTemplate;
    Ref<ui::VisibleCounterView> _runesCounter;
    Ref<CanvasGroup> _levelUpPanel;
    Ref<Image> _leftBranch;
    Ref<Image> _rightBranch;
    Ref<Text> _levelUpText;
    Ref<Text> _rewardsText;
    Ref<Text> _tapToContinueText;

    // ---- runtime ----
    int _level = 0;
    std::vector<settings::ResourcePrice> _rewards;
    std::vector<Ref<StatView>> _stats;
    std::vector<Ref<InventoryMaterialCard>> _cards;
    float _tapToContinueAlpha = 1;
    bool _closing = false;
    SubscriptionId _blockerClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(LevelUpScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_canvasGroup),
                            WF_FIELD(_touchBlocker), WF_FIELD(_levelText), WF_FIELD(_statsList),
                            WF_FIELD(_statTemplate), WF_FIELD(_rewardsList), WF_FIELD(_cardTemplate),
                            WF_FIELD(_runesCounter), WF_FIELD(_levelUpPanel), WF_FIELD(_leftBranch),
                            WF_FIELD(_rightBranch), WF_FIELD(_levelUpText), WF_FIELD(_rewardsText),
                            WF_FIELD(_tapToContinueText))
};

// Where the screen opens and what happens around it: it asks the running level whether it is an arena
// or a battle zone, waits in an arena for the doors, and drops the rewards at the hero once it closed.
class ILevelUpPlace {
public:
    virtual ~ILevelUpPlace() = default;
    virtual bool IsArena() const = 0;
    virtual bool IsBattleZone() const = 0;
    // No cave generator counts as open doors.
    virtual bool AreDoorsOpen() const = 0;
    // Runs the routine on an object that lives as long as the level; nothing when there is none.
    virtual std::optional<RoutineHandle> StartRoutine(Routine routine) = 0;
    virtual void DropAtHero(settings::ResourceType type, int amount, const std::string& placement) = 0;
};

// The save's level change opens the screen through this: one screen at a time, one waiting screen per
// arena wait.
class LevelUpScreenOpener {
public:
    explicit LevelUpScreenOpener(std::shared_ptr<ILevelUpPlace> place) : _place(std::move(place)) {}

    void Show();
    bool IsWaitingForDoors() const { return _levelUpRoutine.IsRunning(); }

private:
    std::shared_ptr<ILevelUpPlace> _place;
    // The arena's wait for the doors. A routine that ended with its host (the level was left while the
    // doors were closed) counts as none, so the next arena still shows its level-up.
    RoutineHandle _levelUpRoutine;
};

// The running game's place: the location, the arena's cave generator, the game manager and the pickups.
std::shared_ptr<ILevelUpPlace> MakeGameLevelUpPlace();

}  // namespace wf::screens
