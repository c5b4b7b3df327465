/*
 * Runs the two pet offer screens and the opener through which the pet triggers reach them. Each
 * screen hooks up its buttons in Awake, fills its view from the input in OnLoaded, and turns a
 * click or a finished video into a result passed to Close. Close lets one result through, and the
 * opener's callback hands it to whoever asked for the offer. A flag shared between the opener and
 * those callbacks tells whether an offer is open. OnDestroy undoes the subscriptions made in
 * Awake.
 */
#include "screens/pets/PetScreen.h"

#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SavePetMembers.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::screens {

void PetScreen::Awake() {
    // The returned ids are kept because OnDestroy needs them to remove handlers that capture this.
    // An id of 0 means that nothing was hooked up.
    if (_getFreeButton) _getFreeClick = _getFreeButton->AddOnClick([this] { GetFreePet(); });
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { Close(); });
    if (_ticketRewardedVideoButtonModule) {
        _ticketRewardedVideoButtonModule->Initialize(kAdsPlacement, kTicketPlacement);
        _ticketAdUse = _ticketRewardedVideoButtonModule->TicketAdUseCompleted.Subscribe(
            [this](bool isTicket, bool isWatched) { OnTicketAdUseCompleted(isTicket, isWatched); });
    }
}

void PetScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    _input = parameters;
    // The free button and the video or ticket button exclude each other: FreePet shows the first
    // and hides the second, and the other way round.
    if (_getFreeButton) _getFreeButton->GetGameObject().SetActive(_input.FreePet);
    if (_ticketRewardedVideoButtonModule)
        _ticketRewardedVideoButtonModule->GetGameObject().SetActive(!_input.FreePet);
    // The key is changed only when a pet is already ridden; otherwise the title keeps the key it
    // had.
    if (_title && _input.HasPet) _title->SetKey(kHasPetTitleKey, true);
    if (_timerRoot) _timerRoot->SetActive(_input.HasTimer);
    if (_timeText && _input.HasTimer) {
        // The minutes are copied into the formatter, so it does not depend on this screen's input
        // when the text is written again later.
        const int minutes = _input.Time;
        _timeText->SetFormatter([minutes](services::CultureRef culture, const std::string& format) {
            try {
                return Format(culture ? *culture : CultureInfo::Invariant(), format, minutes);
            } catch (const FormatException& error) {
                // A text with a bad placeholder is logged and shown unformatted, so one faulty
                // translation does not stop the screen from loading.
                Debug::LogError("PetScreen: the time text \"" + format + "\": " + error.what());
                return format;
            }
        });
        _timeText->UpdateView(true);
    }
    SetInteractable(true);
}

void PetScreen::OnTicketAdUseCompleted(bool, bool isWatched) {
    // Ticket and video count alike; only isWatched decides. When it is false the screen stays open
    // and can be tried again.
    if (isWatched) Close(Result{true});
}

std::string PetScreen::TimeText(const std::string& format) const {
    if (!_timeText || !_timeText->Formatter()) return std::string();
    // The empty culture reference makes the formatter fall back to the invariant culture. With 30
    // minutes, "stays {0} min" becomes "stays 30 min".
    return _timeText->Formatter()(services::CultureRef{}, format);
}

void PetScreen::GetFreePet() {
    // Checked before the save is touched, so a click that arrives while the screen is already
    // closing with another result does not use up the free pet.
    if (_closing) return;
    if (auto pets = storage::SaveGroup<storage::SavePetMembers>()) pets->SetFreePetWasGotten(true);
    Close(Result{true});
}

void PetScreen::Close(Result result) {
    // The handle is tested before the flag is set: a call without a handle leaves _closing false,
    // so a later Close can still succeed.
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    UIScreen::Close(result);
}

void PetScreen::OnDestroy() {
    if (_getFreeButton && _getFreeClick) _getFreeButton->RemoveOnClick(_getFreeClick);
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    if (_ticketRewardedVideoButtonModule && _ticketAdUse)
        _ticketRewardedVideoButtonModule->TicketAdUseCompleted.Unsubscribe(_ticketAdUse);
    UIScreen::OnDestroy();
}

void PetScreensOpener::ShowPetScreen(const equipment::PetScreenInput& input, std::function<void(bool)> done) {
    // The callback holds its own share of the flag and not the opener itself, so it may still run
    // after the opener is gone. The flag is raised before Show, so that a result or an exception
    // coming from within Show can lower it again.
    std::shared_ptr<bool> open = _open;
    *open = true;
    try {
        PetScreen::Show(input, [open, done = std::move(done)](PetScreenResult result) {
            *open = false;
            // The flag is already lowered here, so done sees IsAnyOpen() as false and may open the
            // next offer.
            if (done) done(result.PetWasGotten);
        });
    } catch (const std::exception& e) {
        *open = false;
        // A failure to show ends here: it is logged and the flag lowered, but this handler does
        // not call done.
        Debug::LogError(std::string("PetScreen: ") + e.what() + "; the pet is not offered.");
    }
}

void PetScreensOpener::ShowPetVipScreen(const equipment::PetVipScreenInput& input,
                                        std::function<void(equipment::PetAction)> done) {
    // Uses the same flag as the ordinary screen, so IsAnyOpen() answers for both kinds.
    std::shared_ptr<bool> open = _open;
    *open = true;
    try {
        PetVipScreen::Show(input, [open, done = std::move(done)](PetVipScreenResult result) {
            *open = false;
            if (done) done(result.Action);
        });
    } catch (const std::exception& e) {
        *open = false;
        Debug::LogError(std::string("PetVipScreen: ") + e.what() + "; the pet is not offered.");
    }
}

void PetScreensOpener::CloseOpenScreens() {
    // The plain Close passes the default result, so the waiting callbacks still run, with
    // PetWasGotten false or with DoNothing.
    if (PetScreen* screen = ui::UIScreenLayout::FindScreen<PetScreen>()) screen->Close();
    if (PetVipScreen* screen = ui::UIScreenLayout::FindScreen<PetVipScreen>()) screen->Close();
}

// ---- the subscriber's pet screen ----

void PetVipScreen::Awake() {
    if (_getButton) _getClick = _getButton->AddOnClick([this] { OnGetButtonClicked(); });
    if (_takeoffButton) _takeoffClick = _takeoffButton->AddOnClick([this] { OnTakeOffButtonClicked(); });
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { Close(); });
    if (_ticketRewardedVideoButtonModule) {
        // The ordinary screen's placements are used here too, so changing those constants affects
        // both screens.
        _ticketRewardedVideoButtonModule->Initialize(PetScreen::kAdsPlacement, PetScreen::kTicketPlacement);
        _ticketAdUse = _ticketRewardedVideoButtonModule->TicketAdUseCompleted.Subscribe(
            [this](bool isTicket, bool isWatched) { OnTicketAdUseCompleted(isTicket, isWatched); });
    }
}

void PetVipScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    _input = parameters;
    if (_skillText) {
        _skillText->SetFormatter([](services::CultureRef culture, const std::string& format) {
            try {
                // The skill value carries colour markup and goes in as the argument, so
                // translations need only a {0}.
                return Format(culture ? *culture : CultureInfo::Invariant(), format,
                              std::string(kSkillValue));
            } catch (const FormatException& error) {
                Debug::LogError("PetVipScreen: the skill text \"" + format + "\": " + error.what());
                return format;
            }
        });
        _skillText->UpdateView(true);
    }
    if (_getButton) _getButton->GetGameObject().SetActive(_input.FreePet);
    if (_ticketRewardedVideoButtonModule)
        _ticketRewardedVideoButtonModule->GetGameObject().SetActive(!_input.FreePet);
    if (_titleText && _input.HasPet) _titleText->SetKey(PetScreen::kHasPetTitleKey, true);
    SetInteractable(true);
}

std::string PetVipScreen::SkillText(const std::string& format) const {
    if (!_skillText || !_skillText->Formatter()) return std::string();
    return _skillText->Formatter()(services::CultureRef{}, format);
}

void PetVipScreen::OnTicketAdUseCompleted(bool, bool isWatched) {
    if (isWatched) GetPet();
}

void PetVipScreen::GetPet() {
    // Both the get button and a watched video end here. The screen only reports the action; unlike
    // GetFreePet, it writes nothing to the save.
    Close(Result{equipment::PetAction::Get});
}

void PetVipScreen::OnTakeOffButtonClicked() {
    Close(Result{equipment::PetAction::TakeOff});
}

void PetVipScreen::Close(Result result) {
    if (_closing || !ScreenHandle()) return;
    // Set before the base Close, so a second click or a late video result during closing is
    // dropped and the first action stands.
    _closing = true;
    UIScreen::Close(result);
}

void PetVipScreen::OnDestroy() {
    if (_getButton && _getClick) _getButton->RemoveOnClick(_getClick);
    if (_takeoffButton && _takeoffClick) _takeoffButton->RemoveOnClick(_takeoffClick);
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    if (_ticketRewardedVideoButtonModule && _ticketAdUse)
        _ticketRewardedVideoButtonModule->TicketAdUseCompleted.Unsubscribe(_ticketAdUse);
    UIScreen::OnDestroy();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::PetScreen, "PetScreen");
WF_COMPONENT(wf::screens::PetVipScreen, "PetVipScreen");
