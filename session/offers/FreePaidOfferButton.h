#pragma once
// The HUD's free-or-paid offer button and the element action that brings it in, and the time text the
// button and the offer's popup share.
// - FreePaidOfferButton: the look of the HUD's free-or-paid button while an offer session runs: the style's
//   widget icon, the entry's two header lines, the time left (shown under one day) and a badge while the
//   next card to take is free. It reads the save's current session every second, so after the session is
//   replaced it follows the new one; without a session it shows nothing and does not fail.
// - FreePaidButtonButtonShowingAction: one step of the HUD's elements queue: runs its callback (the play
//   session activates the button) and holds the queue for its duration.

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/TimeSpan.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "services/text/LocalizedTextModule.h"
#include "ui/badges/ButtonWithBadge.h"
#include "ui/badges/NotificationBadge.h"
#include "ui/buttons/NimboButton.h"
#include "ui/scheduler/ElementActionBase.h"

namespace wf::storage {
class FreePaidSessionData;
}

namespace wf::session {

// The offer's time text: "mm:ss" under one hour, "hh:mm" under one day ("00:00" once over), else the
// localized days-and-hours text of daysHoursKey with the whole days as {0} and the remaining hours as {1}.
std::string FreePaidTimeText(TimeSpan left, const std::string& daysHoursKey);
// The settings' days-and-hours key ("free_paid_time_format_key" without settings).
std::string FreePaidTimeLeftKey();
// The save's current free-or-paid session; null without a save or a session.
storage::FreePaidSessionData* CurrentFreePaidSession();

class FreePaidButtonButtonShowingAction : public ui::ElementActionBase {
public:
    FreePaidButtonButtonShowingAction(int order, std::function<void()> showingCallback, float duration);

    void Execute() override;
    float Duration() const { return _duration; }

private:
    static Routine CompleteAfter(std::shared_ptr<FreePaidButtonButtonShowingAction> self, float seconds);

    std::function<void()> _showingCallback;
    float _duration;
};

class FreePaidOfferButton : public ui::ButtonWithBadgeExtended {
public:
    // The badge follows whether the next card to take is free.
    void OnOfferUpdate();
    // Shows the time left of the save's session now.
    void RefreshTime();

    bool TimerShown() const;
    const std::string& TimeText() const;
    std::string HeaderKey() const { return _headerText ? _headerText->Key() : std::string(); }
    std::string HeaderBottomKey() const { return _headerBottom ? _headerBottom->Key() : std::string(); }
    bool BadgeShown() const { return _badgeShown; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine TimerRoutine();
    void StopTimer();

    Ref<Image> _icon;
    Ref<Text> _timeLeftValue;
    Ref<services::LocalizedTextModule> _headerText;
    Ref<services::LocalizedTextModule> _headerBottom;
    Ref<GameObject> _timerRoot;

    RoutineHandle _timer;
    EventConnection _updated;
    bool _badgeShown = false;

public:
    WF_SERIALIZABLE_DERIVED(FreePaidOfferButton, ui::ButtonWithBadgeExtended, WF_FIELD(_icon),
                            WF_FIELD(_timeLeftValue), WF_FIELD(_headerText), WF_FIELD(_headerBottom),
                            WF_FIELD(_timerRoot))
};

}  // namespace wf::session
