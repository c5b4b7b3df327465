#pragma once
// The pet offer a waiting pet opens: the pet's free button (the first pet, when the settings give it) or
// a rewarded video or a ticket take the pet; the close button and walking away leave it. Taking it closes
// with PetWasGotten true. The VIP pet screen is not built yet.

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

    // The first close wins.
    void Close(Result result) override;
    void Close() { Close(Result{}); }
    // The free button: the free pet is used up and the pet taken.
    void TakeFreePet();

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
    Ref<ui::NimboButton> _freeButton;
    Ref<session::travel::TicketRewardedVideoButtonModule> _getButton;
    Ref<ui::NimboButton> _closeButton;
    Ref<services::LocalizedTextModule> _timeText;
    Ref<GameObject> _timerRoot;

    equipment::PetScreenInput _input;
    bool _closing = false;
    SubscriptionId _freeClick = 0;
    SubscriptionId _closeClick = 0;
    SubscriptionId _ticketAdUse = 0;

public:
    WF_SERIALIZABLE_DERIVED(PetScreen, ui::UIScreenBase, WF_FIELD(_freeButton), WF_FIELD(_getButton),
                            WF_FIELD(_closeButton), WF_FIELD(_timeText), WF_FIELD(_timerRoot))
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
