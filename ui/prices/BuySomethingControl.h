#pragma once
// A shop slot selling a small pack of goods ("x5") for either a resource price or a rewarded video (which
// can also spend a ticket), optionally with a cooldown after each purchase during which the slot shows a
// countdown and blocks its button. The caller keeps the last purchase's time, so the cooldown survives
// closing the screen; it is measured on the device clock. The control reports a purchase with Bought and a
// failed resource payment with NotEnoughResources; the screen grants the goods. Each initialisation adds
// its subscriptions again, so a control is meant to be initialised once.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "settings/SettingsEnums.h"
#include "ui/core/INimboUi.h"
#include "ui/prices/ResourceButtonModule.h"
#include "ui/rewards/ITicketRewardedVideoButton.h"

namespace wf::ui {

class BuySomethingControl : public Component, public INimboUi {
public:
    using GetTime = std::function<DateTime()>;
    using SetTime = std::function<void(DateTime)>;

    void InitAsRewardedVideo(int quantity, float rewardCooldown, GetTime getRewardedTime,
                             SetTime setRewardedTime, const std::string& adsPlacement,
                             const std::string& ticketPlacement, const std::string& slotName);
    void InitAsResourcePrice(int quantity, settings::ResourceType resource, int resourceAmount,
                             const std::string& placement, const std::string& slotName, float rewardCooldown,
                             GetTime getRewardedTime, SetTime setRewardedTime);
    void SetQuantity(int quantity);
    bool HasCooldown() const { return _rewardCooldown > 0 && _getRewardedTime && _setRewardedTime; }
    bool IsCoolingDown() const { return _timerRoutine.IsRunning(); }

    // (quantity, slot name)
    Event<int, const std::string&> Bought;
    // (type, missing amount)
    Event<settings::ResourceType, int> NotEnoughResources;

    float alpha() const override { return _canvasGroup ? _canvasGroup->Alpha() : 0.0f; }
    void SetAlpha(float value) override {
        if (_canvasGroup) _canvasGroup->SetAlpha(value);
    }
    Transform* transform() const override { return &GetTransform(); }

    // Designer data for a control built in code.
    void SetViews(CanvasGroup* group, wf::Text* quantity, ResourceButtonModule* resourceButton,
                  ITicketRewardedVideoButton* rewardedVideoButton,
                  std::vector<Ref<GameObject>> availableRoots, GameObject* unavailableRoot,
                  wf::Text* timerText, GameObject* blocker);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetupCooldown(float rewardCooldown, GetTime getRewardedTime, SetTime setRewardedTime);
    void UpdateState();
    Routine TimerRoutine();
    void OnTicketAdUseCompleted(bool isTicket, bool isWatched);
    void OnResourcePaid();
    void Purchased(bool startCooldown);

    Ref<CanvasGroup> _canvasGroup;
    Ref<wf::Text> _quantity;
    Ref<ResourceButtonModule> _resourceButton;
    Ref<ITicketRewardedVideoButton> _rewardedVideoButton;
    std::vector<Ref<GameObject>> _rewardedVideoAvailableRoot;
    Ref<GameObject> _rewardedVideoUnavailableRoot;
    Ref<wf::Text> _timerText;
    Ref<GameObject> _rewardedButtonBlocker;

    int _goodsAmount = 0;
    std::string _slotName;
    settings::ResourceType _resource = settings::ResourceType::None;
    int _resourceAmount = 0;
    RoutineHandle _timerRoutine;
    DateTime _timerEnd;
    float _rewardCooldown = 0;
    GetTime _getRewardedTime;
    SetTime _setRewardedTime;

public:
    WF_SERIALIZABLE(BuySomethingControl, WF_FIELD(_canvasGroup), WF_FIELD(_quantity),
                    WF_FIELD(_resourceButton), WF_FIELD(_rewardedVideoButton),
                    WF_FIELD(_rewardedVideoAvailableRoot), WF_FIELD(_rewardedVideoUnavailableRoot),
                    WF_FIELD(_timerText), WF_FIELD(_rewardedButtonBlocker))
};

}  // namespace wf::ui
