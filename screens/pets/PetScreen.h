#pragma once
// The pet offers a waiting pet opens. The ordinary one: the pet's free button (the first pet, when the
// settings give it) or a rewarded video or a ticket take the pet; the close button and walking away leave
// it; taking it closes with PetWasGotten true. A subscriber's one: the get button (free by the settings'
// rule for subscribers) or the video take the pet, the take-off button takes the current pet off. With a
// pet already ridden, both say so in their title.

#include <memory>
#include <string_view>

#include "engine/serialization/Describe.h"
#include "equipment/pets/CharacterPetTrigger.h"
#include "services/text/LocalizedTextModule.h"
#include "travel/TicketRewardedVideoButtonModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

struct PetScreenResult {
    bool PetWasGotten = false;
};

class PetScreen : public ui::UIScreen<PetScreen, equipment::PetScreenInput, PetScreenResult> {
public:
    static constexpr std::string_view kTypeName = "Pets.PetScreen";
    static constexpr const char* kAdsPlacement = "ad_rewarded_get_pet";
    static constexpr const char* kTicketPlacement = "GetPet";
    static constexpr const char* kHasPetTitleKey = "has_pet_screen_title_key";

    // The first close wins.
    void Close(Result result) override;
    void Close() { Close(Result{}); }
    // The free button: the free pet is used up and the pet taken.
    void GetFreePet();

    // A watched video or a spent ticket takes the pet; a video left early changes nothing.
    void OnTicketAdUseCompleted(bool isTicket, bool isWatched);

    const equipment::PetScreenInput& Input() const { return _input; }
    // The time text as the offer writes it into `format` (empty without a time text or a timer).
    std::string TimeText(const std::string& format) const;
    bool IsClosing() const { return _closing; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::NimboButton> _getFreeButton;
    Ref<session::travel::TicketRewardedVideoButtonModule> _ticketRewardedVideoButtonModule;
    Ref<ui::NimboButton> _closeButton;
    Ref<services::LocalizedTextModule> _title;
    Ref<services::LocalizedTextModule> _timeText;
    Ref<GameObject> _timerRoot;

    equipment::PetScreenInput _input;
    bool _closing = false;
    SubscriptionId _getFreeClick = 0;
    SubscriptionId _closeClick = 0;
    SubscriptionId _ticketAdUse = 0;

public:
    WF_SERIALIZABLE_DERIVED(PetScreen, ui::UIScreenBase, WF_FIELD(_getFreeButton),
                            WF_FIELD(_ticketRewardedVideoButtonModule), WF_FIELD(_closeButton),
                            WF_FIELD(_title), WF_FIELD(_timeText), WF_FIELD(_timerRoot))
};

struct PetVipScreenResult {
    equipment::PetAction Action = equipment::PetAction::DoNothing;
};

class PetVipScreen : public ui::UIScreen<PetVipScreen, equipment::PetVipScreenInput, PetVipScreenResult> {
public:
    static constexpr std::string_view kTypeName = "Pets.PetVipScreen";
    // What the subscription gives, put into the skill text.
    static constexpr const char* kSkillValue = "<color=#fff000>x2</color>";

    // The first close wins; the plain close leaves the pet (DoNothing).
    void Close(Result result) override;
    void Close() { Close(Result{}); }
    void GetPet();
    void OnGetButtonClicked() { GetPet(); }
    void OnTakeOffButtonClicked();
    // A watched video or a spent ticket takes the pet; a video left early changes nothing.
    void OnTicketAdUseCompleted(bool isTicket, bool isWatched);

    const equipment::PetVipScreenInput& Input() const { return _input; }
    services::LocalizedTextModule* TitleText() const { return _titleText.Get(); }
    // The skill text as the screen writes it into `format` (empty without a skill text).
    std::string SkillText(const std::string& format) const;
    bool IsClosing() const { return _closing; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<services::LocalizedTextModule> _titleText;
    Ref<services::LocalizedTextModule> _skillText;
    Ref<ui::NimboButton> _getButton;
    Ref<ui::NimboButton> _takeoffButton;
    Ref<ui::NimboButton> _closeButton;
    Ref<session::travel::TicketRewardedVideoButtonModule> _ticketRewardedVideoButtonModule;

    equipment::PetVipScreenInput _input;
    bool _closing = false;
    SubscriptionId _getClick = 0;
    SubscriptionId _takeoffClick = 0;
    SubscriptionId _closeClick = 0;
    SubscriptionId _ticketAdUse = 0;

public:
    WF_SERIALIZABLE_DERIVED(PetVipScreen, ui::UIScreenBase, WF_FIELD(_titleText), WF_FIELD(_skillText),
                            WF_FIELD(_getButton), WF_FIELD(_takeoffButton), WF_FIELD(_closeButton),
                            WF_FIELD(_ticketRewardedVideoButtonModule))
};

// The pet triggers' way to the pet screens, installed by the composition root.
class PetScreensOpener : public equipment::IPetScreens {
public:
    bool IsAnyOpen() const override { return *_open; }
    void ShowPetScreen(const equipment::PetScreenInput& input, std::function<void(bool)> done) override;
    void ShowPetVipScreen(const equipment::PetVipScreenInput& input,
                          std::function<void(equipment::PetAction)> done) override;
    void CloseOpenScreens() override;

private:
    std::shared_ptr<bool> _open = std::make_shared<bool>(false);
};

}  // namespace wf::screens
