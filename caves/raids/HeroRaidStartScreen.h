#pragma once
// The hero raid portal: its confirmation screen, which shows the raid's number and the recommended hero
// level and answers whether the player entered (it starts and charges nothing), and the portal's trigger,
// which opens it and, on an entry, starts the raid: an arena in the SpecialRaid enemy level mode seeded by
// the save's special arena level index. Main thread only.

#include <memory>
#include <string_view>
#include <utility>

#include "caves/raids/ResourceHintResult.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "services/haptics/IHapticService.h"
#include "services/text/LocalizedTextModule.h"
#include "session/player/PlayerCharacter.h"
#include "travel/BaseGate.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::caves {

// The hero raid information screen, which belongs to a higher layer: the start screen's scene names a
// component that implements it (or code sets one), and the information button opens it on top.
class IHeroRaidInfoScreen {
public:
    virtual ~IHeroRaidInfoScreen() = default;
    virtual void Show() = 0;
};

struct HeroRaidStartInput {
    // The raid's number as shown (the save's index + 1).
    int Level = 0;
};

struct HeroRaidStartResult {
    bool IsEntered = false;
    ResourceHintResult HintResult = ResourceHintResult::None;
    friend bool operator==(const HeroRaidStartResult&, const HeroRaidStartResult&) = default;
};

class HeroRaidStartScreen
    : public ui::UIScreen<HeroRaidStartScreen, std::shared_ptr<HeroRaidStartInput>, HeroRaidStartResult> {
public:
    using Input = HeroRaidStartInput;
    using Result = HeroRaidStartResult;
    static constexpr std::string_view kTypeName = "Arena.HeroRaidStartScreen";
    static constexpr float ShowTime = 0.2f;
    static constexpr float ShadeAlpha = 0.8f;

    using UIScreen::Show;
    static void Show(int level, ResultCallback callback = {}) {
        UIScreen::Show(std::make_shared<Input>(Input{level}), std::move(callback));
    }

    // Closes as not entered.
    void Close() { Close(Result{}); }
    void Close(Result result) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void OnStartButtonPressed() { Close(Result{true, ResourceHintResult::None}); }
    void OnInfoButtonPressed();
    void SetHeroRaidInfoScreen(IHeroRaidInfoScreen* screen) { _infoScreen = screen; }

    int Level() const { return _levelValue; }
    wf::Text* LevelNumber() const { return _levelNumber.Get(); }
    wf::Text* RecommendationLevel() const { return _recomendationLevel.Get(); }
    services::LocalizedTextModule* Caption() const { return _level.Get(); }
    ui::NimboButton* StartButton() const { return _startButton.Get(); }
    ui::NimboButton* InfoButton() const { return _infoButton.Get(); }
    ui::NimboButton* CloseButton() const { return _closeButton.Get(); }
    ui::NimboButton* TouchBlocker() const { return _touchBlocker.Get(); }
    CanvasGroup* Panel() const { return _canvasGroup.Get(); }

protected:
    void Awake() override;
    void OnLoaded(std::shared_ptr<Input> input) override;
    void OnDestroy() override;

private:
    void PlayOpening();

    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _shade;
    Ref<services::LocalizedTextModule> _level;
    Ref<wf::Text> _levelNumber;
    Ref<wf::Text> _recomendationLevel;
    Ref<ui::NimboButton> _startButton;
    Ref<ui::NimboButton> _infoButton;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<CanvasGroup> _iconCrown;
    Ref<CanvasGroup> _captionCanvas;
    Ref<CanvasGroup> _levelCanvas;
    Ref<CanvasGroup> _levelNumberCanvas;
    Ref<CanvasGroup> _tokenCounter;
    Ref<CanvasGroup> _recomendationLevelCanvas;
    Ref<CanvasGroup> _startButtonCanvas;
    Ref<CanvasGroup> _infoButtonCanvas;
    Ref<CanvasGroup> _closeButtonCanvas;

    Ref<Component> _heroRaidInfoScreen;
    IHeroRaidInfoScreen* _infoScreen = nullptr;

    int _levelValue = 0;
    bool _closing = false;
    std::vector<std::pair<Ref<ui::NimboButton>, SubscriptionId>> _clicks;

public:
    WF_SERIALIZABLE_DERIVED(HeroRaidStartScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup), WF_FIELD(_shade),
                            WF_FIELD(_level), WF_FIELD(_levelNumber), WF_FIELD(_recomendationLevel),
                            WF_FIELD(_startButton), WF_FIELD(_infoButton), WF_FIELD(_closeButton),
                            WF_FIELD(_touchBlocker), WF_FIELD(_iconCrown), WF_FIELD(_captionCanvas),
                            WF_FIELD(_levelCanvas), WF_FIELD(_levelNumberCanvas), WF_FIELD(_tokenCounter),
                            WF_FIELD(_recomendationLevelCanvas), WF_FIELD(_startButtonCanvas),
                            WF_FIELD(_infoButtonCanvas), WF_FIELD(_closeButtonCanvas),
                            WF_FIELD(_heroRaidInfoScreen))
};

// The hero raid portal's volume: the hero walking in opens the start screen when no other screen is open.
class HeroRaidPortalEnteringScreenTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
public:
    static constexpr const char* InterstitialPlacement = "ad_interstitial_special_arena_in";

    // The level change and the ad go through the gates' services unless set here.
    void SetServices(session::travel::IGateServices* services) { _services = services; }
    // What turns the screen's hint answer into a look at the place; without one the answer is dropped.
    void SetHintProcessor(std::shared_ptr<IHintResultProcessor> processor) { _hints = std::move(processor); }
    // The raid's number as the start screen shows it: the save's special arena level index + 1.
    static int RaidNumber();
    // Shows the interstitial, then stores the portal's return point as where the hero comes back, restarts
    // on the raid's arena and reports leaving the island.
    void StartRaid();

protected:
    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    session::travel::IGateServices& Services() const;

    services::HapticFeedbackType _hapticFeedbackType = services::HapticFeedbackType::HeavyImpact;
    Ref<Transform> _returnPoint;
    session::travel::IGateServices* _services = nullptr;
    std::shared_ptr<IHintResultProcessor> _hints;

public:
    WF_SERIALIZABLE(HeroRaidPortalEnteringScreenTrigger, WF_FIELD(_hapticFeedbackType),
                    WF_FIELD(_returnPoint))
};

}  // namespace wf::caves
