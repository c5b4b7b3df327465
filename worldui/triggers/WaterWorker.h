#pragma once
// The water worker: a worker that gathers for the player for a bought while. Walking up to the idle
// worker opens the hire screen (a ticket or a rewarded video, or a resource price, each buying the
// designer's minutes); closing it without a hire leaves a floating button over the worker that opens it
// again while the hero stays near. A hire adds its minutes to the worker's saved activity time, which the
// worker's own behaviour reads. The zone takes no enter as a screen for a moment after it is switched on:
// a hero already standing there when the level loads gets the button, not the screen. With the feature off
// the whole worker switches off. Main thread only.

#include <string_view>

#include "creatures/ai/AIResourceCollector.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "screens/quests/QuestScreen.h"
#include "services/text/LocalizedTextModule.h"
#include "session/player/PlayerCharacter.h"
#include "travel/TicketRewardedVideoButtonModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/prices/ResourceButtonModule.h"
#include "ui/screens/UIScreen.h"
#include "worldui/controls/WorldControlButton.h"

namespace wf::worldui {

class WaterWorkerButton;

struct WaterWorkerScreenResult {
    // Minutes bought; 0 when nothing was.
    float Time = 0;
};

class WaterWorkerScreenTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
public:
    // The worker's carried storage id: the key of its activity time in the save.
    std::string Id() const;
    // No activity time left and the worker is not working.
    bool Idle() const;
    Transform* Anchor() { return _anchor ? _anchor.Get() : &GetTransform(); }

    // Hides the button and opens the hire screen unless one is open.
    void ShowScreen();
    // Closes an open hire screen (nothing is bought).
    void HideScreen();
    virtual void ShowButton();
    // The screen's answer: a hire adds its minutes, else the button comes back while the hero is inside.
    void OnScreenClosed(const WaterWorkerScreenResult& result);

    bool ScreenLocked() const { return _screenLocked; }
    WaterWorkerButton* Button() const { return _button.Get(); }
    // Designer data for a zone built in code.
    void SetCollector(creatures::AIResourceCollector* collector) { _collector.Reset(collector); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    void OnEndInteraction(session::PlayerCharacter& hero) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine Unlock();
    void HideButton();

    Ref<Transform> _anchor;
    Ref<creatures::AIResourceCollector> _collector;
    Ref<WaterWorkerButton> _button;
    bool _screenLocked = true;
    bool _hasPlayer = false;

public:
    WF_SERIALIZABLE(WaterWorkerScreenTrigger, WF_FIELD(_anchor), WF_FIELD(_collector))
};

// The floating button over the worker, at the zone's anchor; a press opens the hire screen again.
class WaterWorkerButton : public WorldControlButton<scene::FactoryProduct> {
public:
    using Base = WorldControlButton<scene::FactoryProduct>;

    // A button from the level's factory for the zone, popping in; null (logged) without a factory.
    static WaterWorkerButton* Create(WaterWorkerScreenTrigger& trigger);
    // The shared hide, after letting the zone go.
    void HideAndDestroy();
    // The press handler (named as the AFK raid button's, whose shape it shares): the zone's ShowScreen.
    void ShowAfkRaidScreen();
    WaterWorkerScreenTrigger* Trigger() const { return _trigger.Get(); }
    ui::NimboButton* PressButton() const { return _button.Get(); }
    void SetParts(CanvasGroup* group, ui::NimboButton* button) {
        SetGroup(group);
        _button.Reset(button);
    }

protected:
    void OnDestroy() override;

private:
    Ref<ui::NimboButton> _button;
    Ref<WaterWorkerScreenTrigger> _trigger;
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE_DERIVED(WaterWorkerButton, Base, WF_FIELD(_button))
};

class WaterWorkerButtonFactory : public scene::Factory<WaterWorkerButtonFactory, WaterWorkerButton> {
public:
    using FactoryType = scene::Factory<WaterWorkerButtonFactory, WaterWorkerButton>;
    WF_SERIALIZABLE_BASES(WaterWorkerButtonFactory, FactoryType)
};

class WaterWorkerScreen : public ui::UIScreen<WaterWorkerScreen, ui::NoValue, WaterWorkerScreenResult>,
                          public screens::IGameplayScreen {
public:
    using Result = WaterWorkerScreenResult;
    static constexpr std::string_view kTypeName = "WaterWorker.WaterWorkerScreen";
    static constexpr const char* Placement = "GetWaterWorker";
    static constexpr const char* AdsPlacement = "ad_rewarded_water_worker";
    static constexpr const char* NotEnoughSource = "Water_worker";
    static constexpr float kShowTime = 0.3f;
    static constexpr float kHideTime = 0.2f;

    // Closes with nothing bought.
    void Close() { Close(Result{}); }
    void Close(Result result) override;
    void CloseWithoutResult() override { Close(); }
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

    // The ticket-or-video module's report and the price's payment.
    void OnTicketAdUseCompleted(bool isTicket, bool isWatched);
    void OnPricePaid();

    bool PanelInteractable() const { return _canvasGroup && _canvasGroup->Interactable(); }
    bool IsClosing() const { return _closing; }
    session::travel::TicketRewardedVideoButtonModule* VideoModule() const {
        return _ticketRewardedVideoButtonModule.Get();
    }
    ui::ResourceButtonModule* PriceModule() const { return _priceButtonModule.Get(); }
    ui::NimboButton* CloseButton() const { return _closeButton.Get(); }
    ui::NimboButton* TouchBlocker() const { return _touchBlocker.Get(); }
    // The minutes a video and a payment hire the worker for, as the screen writes them.
    services::LocalizedTextModule* RewardedTimeText() const { return _rewardedTimeText.Get(); }
    services::LocalizedTextModule* PriceTimeText() const { return _priceTimeText.Get(); }

protected:
    void Awake() override;
    void OnLoaded(ui::NoValue parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Hire(float minutes);

    Ref<CanvasGroup> _canvasGroup;
    Ref<session::travel::TicketRewardedVideoButtonModule> _ticketRewardedVideoButtonModule;
    Ref<ui::ResourceButtonModule> _priceButtonModule;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<services::LocalizedTextModule> _rewardedTimeText;
    Ref<services::LocalizedTextModule> _priceTimeText;
    Ref<Transform> _model;
    SubscriptionId _completed = 0;
    std::vector<EventConnection> _connections;
    std::vector<std::pair<Ref<ui::NimboButton>, SubscriptionId>> _clicks;
    bool _closing = false;

public:
    WF_SERIALIZABLE_DERIVED(WaterWorkerScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup),
                            WF_FIELD(_ticketRewardedVideoButtonModule), WF_FIELD(_priceButtonModule),
                            WF_FIELD(_closeButton), WF_FIELD(_touchBlocker), WF_FIELD(_rewardedTimeText),
                            WF_FIELD(_priceTimeText), WF_FIELD(_model))
};

// Switches its object (the worker, its zone and its children) on only while the feature is enabled.
class UnlockableWaterWorker : public Component {
protected:
    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(UnlockableWaterWorker)
};

}  // namespace wf::worldui

extern template class wf::scene::FactoryBase<wf::worldui::WaterWorkerButtonFactory,
                                             wf::worldui::WaterWorkerButtonFactory::Product>;
