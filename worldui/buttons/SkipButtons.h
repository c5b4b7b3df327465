#pragma once
// The skip zone beside a shut cave gate and its floating button. The gate arms the zone while its
// cool-down runs (what a skip does, the rewarded-video and ticket placements) and disarms it when the
// cool-down ends. While armed, the hero walking in gets a pooled button over the zone's anchor: a spent
// ticket or a video watched to the end skips once, then the button goes and the zone disarms. A zone armed
// while the hero already stands in it shows its button on the next enter; a zone armed without a video
// placement never shows one.
//
// The button is a world control button: it pops in, follows its anchor and pops out as they all do.
// Main thread only.

#include <functional>
#include <string>

#include "economy/harvest/ResourceCollector.h"
#include "engine/core/Event.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "travel/BaseGate.h"
#include "travel/TicketRewardedVideoButtonModule.h"
#include "worldui/controls/WorldControlButton.h"

namespace wf::worldui {

class ISkipButtonHandler {
public:
    virtual ~ISkipButtonHandler() = default;
    virtual void Skip() = 0;
};

class SkipButton : public WorldControlButton<scene::FactoryProduct> {
public:
    using Base = WorldControlButton<scene::FactoryProduct>;

    // A button from the level's skip-button factory, initialised and popping in; null (logged) without a
    // factory.
    static SkipButton* Create(ISkipButtonHandler* handler, const std::string& adsPlacement,
                              const std::string& ticketPlacement, Transform* anchor);
    void Initialize(ISkipButtonHandler* handler, const std::string& adsPlacement,
                    const std::string& ticketPlacement, Transform* anchor);
    // The shared hide, which first lets the zone go: a reused button skips for its new zone only.
    void HideAndDestroy();

    session::travel::TicketRewardedVideoButtonModule* Module() const {
        return _ticketRewardedVideoButtonModule.Get();
    }
    // Designer data for a button built in code.
    void SetParts(CanvasGroup* group, session::travel::TicketRewardedVideoButtonModule* module) {
        SetGroup(group);
        _ticketRewardedVideoButtonModule.Reset(module);
    }
    // The module's report: a ticket spent or a video watched to the end skips, once per report.
    void OnTicketAdUseCompleted(bool isTicket, bool isWatched);

protected:
    void OnDestroy() override;

private:
    Ref<session::travel::TicketRewardedVideoButtonModule> _ticketRewardedVideoButtonModule;
    ISkipButtonHandler* _handler = nullptr;
    // One subscription per button object, kept while it is pooled and reused.
    SubscriptionId _completed = 0;

public:
    WF_SERIALIZABLE_DERIVED(SkipButton, Base, WF_FIELD(_ticketRewardedVideoButtonModule))
};

class SkipButtonFactory : public scene::Factory<SkipButtonFactory, SkipButton> {
public:
    using FactoryType = scene::Factory<SkipButtonFactory, SkipButton>;
    WF_SERIALIZABLE_BASES(SkipButtonFactory, FactoryType)
};

class SkipButtonHandler : public economy::ResourceCollectorTrigger,
                          public ISkipButtonHandler,
                          public session::travel::ISkipTimerZone {
public:
    // Arms the zone; shows nothing by itself.
    void Initialize(std::function<void()> skipAction, const std::string& adsPlacement,
                    const std::string& ticketPlacement) override;
    // Hides the button and disarms the zone.
    void Deinitialize() override;
    // Runs the action, hides the button and disarms the zone. The action stays until the next Initialize.
    void Skip() override;
    virtual void ShowButton();

    Transform* Anchor() { return _anchor ? _anchor.Get() : &GetTransform(); }
    bool IsArmed() const { return _isInitialized; }
    SkipButton* ShownButton() const { return _skipButton.Get(); }

protected:
    void OnBeginInteraction(economy::ResourceCollector& collector) override;
    void OnEndInteraction(economy::ResourceCollector& collector) override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void HideButton();

    Ref<Transform> _anchor;
    Ref<SkipButton> _skipButton;
    std::string _adsPlacement;
    std::string _ticketPlacement;
    bool _isInitialized = false;
    std::function<void()> _skipAction;

public:
    WF_SERIALIZABLE_DERIVED(SkipButtonHandler, economy::ResourceCollectorTrigger, WF_FIELD(_anchor))
};

}  // namespace wf::worldui

extern template class wf::scene::FactoryBase<wf::worldui::SkipButtonFactory,
                                             wf::worldui::SkipButtonFactory::Product>;
