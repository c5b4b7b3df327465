#pragma once
// The dungeon selection screen: every arena level of the settings as an entry of the carousel, then the
// random entry. An unlocked entry is entered with the enter button; a locked one can be entered at once by
// paying the skip price, which falls as its cooldown runs out. Entering records how the dungeon was chosen
// and hands the arena to the dungeon selector, which counts the visit and restarts the game on it; the
// reload's splash closes the screen. Opened without parameters by the arena portal. Main thread only.

#include <string_view>
#include <vector>

#include "caves/dungeons/DungeonCarousel.h"
#include "caves/dungeons/DungeonData.h"
#include "caves/dungeons/DungeonSelectionAnalytics.h"
#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "ui/buttons/NimboButton.h"
#include "ui/prices/ResourceButtonModule.h"
#include "ui/screens/UIScreen.h"

namespace wf::caves {

class DungeonSelectionScreen : public ui::UIScreen<DungeonSelectionScreen> {
public:
    static constexpr std::string_view kTypeName = "Arena.DungeonSelectionScreen";
    static constexpr const char* Placement = "dungeon_hub_timer_skip";
    static constexpr int DefaultResourceAmount = 50;
    static constexpr int RandomEnemyCount = 5;

    // Dungeon selection is switched on and its unlock mission done (an empty one counts as done).
    static bool DungeonSelectionAvailable();

    void EnterDungeon(bool isSkipped);
    void SelectPreviousElement();
    void SelectNextElement();
    void UpdateButtonsState();
    void SubscribeToTimer();
    void OnAnyDungeonUnlocked(DungeonPreview& preview);
    void OnActivePreviewTimerTick(int maxTime, int currentTime);
    int GetResourceAmountByTime(int currentTime) const;
    void SetButtonInteractableState(bool state);
    void SetupDungeonPreviews();
    void AddRandomDungeon();
    void SetupDungeonOrder();
    void OnTransitSplashFullCover();
    void Close() { Close(ui::NoValue{}); }
    void Close(ui::NoValue result) override;

    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

    const std::vector<DungeonPreviewModel>& DungeonModels() const { return _dungeonModels; }
    bool IsSetUp() const { return _setUp; }
    ui::ResourceButtonModule* EnterResourceModule() const { return _enterResourceModule.Get(); }
    ui::NimboButton* EnterButton() const { return _btnEnterDungeon.Get(); }
    ui::NimboButton* PayButton() const { return _btnEnterForResource.Get(); }
    DungeonPreviewAdapter* PreviewScroll() const { return _previewScroll.Get(); }
    DungeonSelector* Selector() const { return _dungeonSelector.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine StartUp();
    void UnsubscribeFromTimer();

    Ref<UiElementSwipe> _scrollSwipe;
    Ref<ui::NimboButton> _btnLeft;
    Ref<ui::NimboButton> _btnRight;
    Ref<ui::NimboButton> _btnEnterDungeon;
    Ref<ui::NimboButton> _btnEnterForResource;
    Ref<DungeonSelector> _dungeonSelector;
    Ref<ui::NimboButton> _btnClose;
    Ref<DungeonDataProvider> _dataProvider;
    Ref<DungeonPreviewAdapter> _previewScroll;
    Ref<SettingHelper> _settingHelper;
    Ref<ui::ResourceButtonModule> _enterResourceModule;
    std::vector<DungeonPreviewModel> _dungeonModels;

    std::vector<EventConnection> _connections;
    EventConnection _timerTick;
    EventConnection _anyUnlocked;
    EventConnection _splashCover;
    bool _setUp = false;
    bool _closing = false;

public:
    WF_SERIALIZABLE_DERIVED(DungeonSelectionScreen, ui::UIScreenBase, WF_FIELD(_scrollSwipe),
                            WF_FIELD(_btnLeft), WF_FIELD(_btnRight), WF_FIELD(_btnEnterDungeon),
                            WF_FIELD(_btnEnterForResource), WF_FIELD(_dungeonSelector), WF_FIELD(_btnClose),
                            WF_FIELD(_dataProvider), WF_FIELD(_previewScroll), WF_FIELD(_settingHelper))
};

}  // namespace wf::caves
