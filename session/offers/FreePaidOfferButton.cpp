/*
 * Drives the offer button from the save's current session, looked up afresh on each use. Enabling
 * the button applies the style's icon and the entry's titles, then starts a one-second loop that
 * rewrites the time text, while the badge follows OnOfferUpdated. Disabling or destroying it ends
 * both the loop and the subscription. The showing action is separate: it runs its callback and
 * then holds the elements queue until its wait is over.
 */
#include "session/offers/FreePaidOfferButton.h"

#include <array>
#include <memory>

#include "app/lark/TimeSpanExtensions.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "services/localization/LocalizationService.h"
#include "settings/FreePaidOfferSettings.h"
#include "settings/GameSettings.h"
#include "storage/save/OfferRecords.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveOfferMembers.h"
#include "ui/scheduler/ElementsActionScheduler.h"

namespace wf::session {

namespace {

constexpr float kTimerPeriod = 1.0f;

// Null until the game settings exist; both users of it test for that.
const settings::FreePaidOfferSettingsData* FreePaidSettings() {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    return settings ? &settings->FreePaidOfferSettings() : nullptr;
}

}  // namespace

// With 59 min 30 s left the text is "59:30" and with 5 h 20 min it is "05:20". At 1 day 2 h the
// localized text gets 1 and 2. A key without a translation is returned as it is.
std::string FreePaidTimeText(TimeSpan left, const std::string& daysHoursKey) {
    if (left.Days() < 1) return left.TotalHours() < 1 ? lark::ToMMSS(left) : lark::ToHHMM(left);
    services::LocalizationService& texts = services::LocalizationService::Instance();
    if (!texts.HasLocalizedString(daysHoursKey)) return daysHoursKey;
    const std::array<FormatArg, 2> arguments{FormatArg(left.Days()), FormatArg(left.Hours())};
    return texts.GetLocalizedString(daysHoursKey, arguments);
}

std::string FreePaidTimeLeftKey() {
    const settings::FreePaidOfferSettingsData* settings = FreePaidSettings();
    return settings ? settings->TimeLeftOfferKey() : std::string("free_paid_time_format_key");
}

// The pointer shares no ownership, and the save may replace its session, so ask again at each use
// instead of keeping it.
storage::FreePaidSessionData* CurrentFreePaidSession() {
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    return offers ? offers->FreePaidOfferSessionData().get() : nullptr;
}

// ---- the showing action ----

FreePaidButtonButtonShowingAction::FreePaidButtonButtonShowingAction(int order,
                                                                     std::function<void()> showingCallback,
                                                                     float duration)
    : ElementActionBase(order), _showingCallback(std::move(showingCallback)), _duration(duration) {}

void FreePaidButtonButtonShowingAction::Execute() {
    if (_showingCallback) _showingCallback();
    ui::ElementsActionScheduler* scheduler = ActionScheduler();
    // The waiting routine holds this reference, so the action is still there to be completed even
    // if the queue drops its own.
    auto self = std::static_pointer_cast<FreePaidButtonButtonShowingAction>(shared_from_this());
    // Without a scheduler to wait on, the action completes at once rather than holding the queue.
    if (!scheduler || !scheduler->StartRoutine(CompleteAfter(std::move(self), _duration)).IsRunning())
        SetCompleted();
}

// Static with the owner passed by value: the coroutine frame copies its parameters, whereas a
// member coroutine would hold only a bare this.
Routine FreePaidButtonButtonShowingAction::CompleteAfter(
    std::shared_ptr<FreePaidButtonButtonShowingAction> self, float seconds) {
    co_await WaitForSeconds{seconds};
    self->SetCompleted();
}

// ---- the button ----

void FreePaidOfferButton::OnEnable() {
    storage::FreePaidSessionData* session = CurrentFreePaidSession();
    const settings::FreePaidOfferSettingsData* settings = FreePaidSettings();
    if (session && settings && _icon)
        if (const settings::FreePaidOfferGraphicsStyle* style =
                settings->CardsColors(session->CardsColorsPreset()))
            _icon->SetSprite(style->WidgetIcon().empty() ? nullptr : Sprite::Named(style->WidgetIcon()));
    // Ends a loop left from an earlier enable, so that two never refresh the text side by side.
    StopTimer();
    if (session && session->IsActive()) _timer = StartRoutine(TimerRoutine());
    if (const settings::FreePaidOfferEntry* entry = session ? session->OfferEntry() : nullptr) {
        if (_headerText) _headerText->SetKey(entry->WidgetTitleKey());
        if (_headerBottom) _headerBottom->SetKey(entry->WidgetBottomTitleKey());
    }
    OnOfferUpdate();
    // The handler holds a bare this, so the connection has to be cut before the button goes;
    // OnDisable and OnDestroy both do it.
    _updated = storage::FreePaidSessionData::OnOfferUpdated.Connect([this] { OnOfferUpdate(); });
    // Without an active session no loop was started, and this single call is what sets the time.
    RefreshTime();
}

void FreePaidOfferButton::OnDisable() {
    _updated.Disconnect();
    StopTimer();
}

void FreePaidOfferButton::OnDestroy() {
    _updated.Disconnect();
    StopTimer();
}

void FreePaidOfferButton::StopTimer() {
    StopRoutine(_timer);
    // An empty handle is fine to stop again: the first OnEnable does just that.
    _timer = RoutineHandle();
}

void FreePaidOfferButton::OnOfferUpdate() {
    storage::FreePaidSessionData* session = CurrentFreePaidSession();
    _badgeShown = session && session->IsCurrentCardFree();
    SetBadgeActive(_badgeShown, true);
}

void FreePaidOfferButton::RefreshTime() {
    storage::FreePaidSessionData* session = CurrentFreePaidSession();
    // No session (the last offer ended while the button showed): no time to tell.
    if (!session) {
        if (_timerRoot) _timerRoot->SetActive(false);
        return;
    }
    const TimeSpan left = session->TimeLeft();
    // The text is written even while its root is hidden: at 1 day 3 h the root is off but TimeText
    // already gives the days text.
    if (_timerRoot) _timerRoot->SetActive(left.Days() < 1);
    if (_timeLeftValue) _timeLeftValue->SetText(FreePaidTimeText(left, FreePaidTimeLeftKey()));
}

bool FreePaidOfferButton::TimerShown() const {
    return _timerRoot && _timerRoot->ActiveSelf();
}

const std::string& FreePaidOfferButton::TimeText() const {
    // Static because the method returns a reference, which must stay valid when there is no text
    // to read from.
    static const std::string none;
    return _timeLeftValue ? _timeLeftValue->GetText() : none;
}

Routine FreePaidOfferButton::TimerRoutine() {
    while (true) {
        // Refreshes before waiting, so the time is right from the start. The loop has no end of
        // its own; StopTimer ends it.
        RefreshTime();
        co_await WaitForSeconds{kTimerPeriod};
    }
}

}  // namespace wf::session

WF_COMPONENT(wf::session::FreePaidOfferButton, "FreePaidOfferButton");
