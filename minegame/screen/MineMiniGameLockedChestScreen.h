#pragma once
// The ancient chest dug out of the shaft: unlocked by its price, else by a rewarded video (or a ticket),
// else for free, as its designer record says; its content is drawn when the screen opens. Opened, the chest
// grows and plays its opening animation; when the animation reaches its event a flash reveals the loot
// screen, and the screen closes with what was won, which the field credits.
// Closed before, it answers nothing. A chest whose reward chest would give nothing offers no way to open
// it, so nothing is paid for an empty chest.

#include <map>
#include <string_view>
#include <vector>

#include "app/lark/AnimationEventInvokers.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "settings/MineMiniGameSettings.h"
#include "travel/TicketRewardedVideoButtonModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/prices/ResourceButtonModule.h"
#include "ui/screens/UIScreen.h"

namespace wf::minegame {

class MineMiniGameChestScreens;

class MineMiniGameLockedChestScreen
    : public ui::UIScreen<MineMiniGameLockedChestScreen, settings::SpecialContentChest,
                          std::vector<settings::ResourceSet>> {
public:
    static constexpr std::string_view kTypeName = "MineMiniGame.MineMiniGameLockedChestScreen";
    static constexpr const char* Placement = "mineminigame_locked_chest";

    enum class UnlockWay { None, Price, Video, Free };

    // Chooses the one way to unlock and draws the content.
    void Prepare(const settings::SpecialContentChest& chest);
    UnlockWay Way() const { return _way; }
    const std::map<settings::ResourceType, int>& Reward() const { return _reward; }
    // The unlock was paid or watched (or free): the chest opens and the reward follows.
    void OpenChest();
    // The step the chest's opening animation raises at its event: what was won, the flash, the loot.
    void OnChestAnimationEvent();
    // The chest's animator, disabled until the chest opens, and what raises its animation's event.
    void SetChestAnimation(Animator* animator, lark::AnimationEventInvoker* invoker);
    bool IsChestAnimating() const { return _chestAnimator && _chestAnimator->IsEnabled(); }
    // The loot screen is shown through these; the game's unless set here.
    void SetChestScreens(MineMiniGameChestScreens* screens) { _chestScreens = screens; }
    // The answer the screen closes with, once the reward step ran.
    const std::vector<settings::ResourceSet>* Won() const { return _wonReady ? &_won : nullptr; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine OpenRoutine();
    Routine RewardRoutine();
    Routine CloseRoutine(std::vector<settings::ResourceSet> result);
    void Finish(std::vector<settings::ResourceSet> result);

    Ref<ui::NimboButton> _closeButton;
    Ref<CanvasGroup> _buttonsGroup;
    Ref<ui::ResourceButtonModule> _priceButtonModule;
    Ref<session::travel::TicketRewardedVideoButtonModule> _ticketRewardedVideoButtonModule;
    Ref<ui::NimboButton> _getButton;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _shade;
    Ref<Animator> _chestAnimator;
    Ref<lark::AnimationEventInvoker> _chestAnimationEventInvoker;
    Ref<CanvasGroup> _chestSceneCanvas;
    Ref<Image> _flash;

    MineMiniGameChestScreens* _chestScreens = nullptr;
    std::map<settings::ResourceType, int> _reward;
    std::vector<settings::ResourceSet> _won;
    bool _wonReady = false;
    UnlockWay _way = UnlockWay::None;
    bool _opening = false;
    bool _rewarding = false;
    std::vector<EventConnection> _connections;
    EventConnection _chestAnimationEvent;

public:
    WF_SERIALIZABLE_DERIVED(MineMiniGameLockedChestScreen, ui::UIScreenBase, WF_FIELD(_closeButton),
                            WF_FIELD(_buttonsGroup), WF_FIELD(_priceButtonModule),
                            WF_FIELD(_ticketRewardedVideoButtonModule), WF_FIELD(_getButton),
                            WF_FIELD(_canvasGroup), WF_FIELD(_shade), WF_FIELD(_chestAnimator),
                            WF_FIELD(_chestAnimationEventInvoker), WF_FIELD(_chestSceneCanvas),
                            WF_FIELD(_flash))
};

}  // namespace wf::minegame
