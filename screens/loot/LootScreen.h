#pragma once
// What the player has just received, as a grid of cards: equipment items, backpacks, outfit items,
// building skins and resources, in that order. Whoever opens the screen has already credited what it
// shows; the screen credits only its bonus loot. When the opener allows it and the designer settings
// enable it, a rewarded video (or a ticket) opens a bonus chest whose random resources go into the
// player's storage at once and then replace the first loot on the screen, once per screen. A tap
// anywhere closes it, accepted once every card has bounced in. Every tween runs on real time with the
// screen as id, so it animates while the game stands still. Main thread.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "caves/LootLogger.h"
#include "economy/receivers/ResourceIndicator.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/text/Text.h"
#include "equipment/EquipmentItemCard.h"
#include "screens/hero/RewardCards.h"
#include "screens/inventory/InventoryBackpacks.h"
#include "settings/ArenaSettings.h"
#include "travel/TicketRewardedVideoButtonModule.h"
#include "ui/scenes3d/LootChest.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

class LootScreen : public ui::UIScreen<LootScreen, caves::LootScreenParameters, ui::NoValue> {
public:
    static constexpr std::string_view kTypeName = "Rewards.LootScreen";
    static constexpr const char* kAdsPlacement = "ad_rewarded_arena_bonus_loot";
    static constexpr const char* kTicketPlacement = "ArenaBonusLoot";
    static constexpr const char* kBonusPlacement = "LootBonus";
    static constexpr const char* kBonusTitleKey = "loot_bonus_key";
    static constexpr const char* kPlayerStorage = "PlayerStorage";
    static constexpr float kCardStep = 0.1f;
    static constexpr float kHintDelay = 0.7f;
    static constexpr float kFadeTime = 0.4f;
    // How long the bonus chest may take to open its lid before the screen goes on without it.
    static constexpr float kChestOpenTimeout = 3.0f;

    // The bonus counts of a bonus setup's loot, in its order: a RuneUnspecified entry becomes a random
    // rune set of its drawn count (each picked rune with its count), any other entry its drawn count. A
    // later write of a type replaces the earlier count; nothing is summed.
    static std::vector<std::pair<settings::ResourceType, int>> BonusCounts(
        const std::vector<settings::LootData>& loot,
        const std::function<std::map<settings::ResourceType, int>(int)>& randomRunes);

    // Builds the cards and plays the intro; the bonus loot shows through it too.
    void Init(const Parameters& parameters);
    // The touch blocker's click: no more taps, and the screen closes.
    void InvokeClosing();
    // The bonus button's answer; a video not watched to the end changes nothing.
    void OnBonusLootUseCompleted(bool isTicket, bool isRewardGained);
    // The bonus chest's lid is open: the flash covers the chest and the bonus loot takes the first's place.
    // Once per screen.
    void OnLootChestOpened();

    // ---- what the screen shows ----
    const std::vector<Ref<Transform>>& Items() const { return _items; }
    bool IsBonusButtonShown() const { return _bonusShown; }
    bool IsBonusTaken() const { return _bonusTaken; }
    std::string TitleText() const { return _title ? _title->GetText() : std::string(); }
    Button* TouchBlocker() const { return _touchBlocker.Get(); }
    Text* Hint() const { return _tapToContinue.Get(); }
    session::travel::TicketRewardedVideoButtonModule* BonusButton() const {
        return _bonusLootButtonModule.Get();
    }
    ui::LootChest* Chest() const { return _lootChest.Get(); }

protected:
    void OnLoaded(Parameters parameters) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void ClearItems();
    template <class T>
    T* MakeCard(T* source);
    void PlayIntro(bool animatedRoot);
    void GenerateReward();

    // ---- designer data ----
    Ref<CanvasGroup> _canvasGroup;
    Ref<Button> _touchBlocker;
    Ref<Transform> _root;
    Ref<Text> _title;
    Ref<Transform> _grid;
    Ref<Text> _tapToContinue;
    Ref<session::travel::TicketRewardedVideoButtonModule> _bonusLootButtonModule;
    Ref<GameObject> _baseUiLayer;
    Ref<Image> _flash;
    Ref<Image> _shade;
    Ref<equipment::EquipmentItemCard> _equipmentItemCardSource;
    Ref<BackpackCard> _backpackCardSource;
    Ref<WardrobeItemCard> _wardrobeItemCardSource;
    Ref<BuildingSkinCard> _buildingSkinCardSource;
    Ref<economy::LootResourceIndicator> _resourceCardSource;
    Ref<ui::LootChest> _lootChestSource;

    // ---- runtime ----
    std::vector<Ref<Transform>> _items;
    Ref<ui::LootChest> _lootChest;
    float _hintAlpha = 1;
    bool _hintAlphaKept = false;
    bool _bonusShown = false;
    bool _bonusTaken = false;
    bool _chestOpened = false;
    bool _closing = false;
    SubscriptionId _blockerClick = 0;
    SubscriptionId _bonusUse = 0;

public:
    WF_SERIALIZABLE_DERIVED(LootScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup), WF_FIELD(_touchBlocker),
                            WF_FIELD(_root), WF_FIELD(_title), WF_FIELD(_grid), WF_FIELD(_tapToContinue),
                            WF_FIELD(_bonusLootButtonModule), WF_FIELD(_baseUiLayer), WF_FIELD(_flash),
                            WF_FIELD(_shade), WF_FIELD(_equipmentItemCardSource),
                            WF_FIELD(_backpackCardSource), WF_FIELD(_wardrobeItemCardSource),
                            WF_FIELD(_buildingSkinCardSource), WF_FIELD(_resourceCardSource),
                            WF_FIELD(_lootChestSource))
};

// The loot screen as the arena's loot log and the idle raid's claim open it: closed runs once the
// screen has closed (or at once when it cannot open).
class LootScreenOpener : public caves::ILootScreen {
public:
    void Show(const caves::LootScreenParameters& parameters, std::function<void()> closed) override;
};

}  // namespace wf::screens
