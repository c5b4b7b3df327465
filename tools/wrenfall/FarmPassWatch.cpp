/*
 * Turns the state of the open farm pass screen into play lines by comparing it, frame by frame,
 * with what it showed before. Each part of the screen is boiled down to a short text or a counter,
 * and a line is told when that differs from the stored one. Watch finds the screen and picks the
 * step: a first full report that also stores the baseline, or a comparison against it. The stored
 * button and row lists rely on both steps walking the slots and rows in the same order.
 */
#include "tools/wrenfall/FarmPassWatch.h"

#include <string>

#include "events/farmpass/FarmPassScreen.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/PlayLine.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::tools {

namespace {

const char* const kTiers[] = {"free", "premium"};

// The rewards tab is asked first, so it wins should both be active.
std::string TabOf(const events::FarmPassScreen& screen) {
    return screen.RewardsTab().IsActive() ? "rewards" : screen.MissionsTab().IsActive() ? "missions" : "none";
}

// Stage and points share one text, so a change in either tells both again, for example "stage 3,
// 40/100 points".
std::string StageOf(const events::FarmPassScreen& screen) {
    const ui::ProgressBarNumbered* bar = screen.PointsBar();
    return "stage " + screen.StageText() + ", " +
           (bar ? std::to_string(bar->NumberedValue()) + "/" + std::to_string(bar->MaxValue()) : "?") +
           " points";
}

// The first state that holds wins: reward taken, then completed, then progress. An unfinished
// premium mission at 3 of 10 with its lock shown reads "premium", its ID, then "3/10, locked".
std::string RowOf(const events::PassMissionView& row) {
    const storage::ActivePassMission* mission = row.Mission();
    if (!mission) return "?";
    std::string state = mission->RewardWasTaken() ? "reward taken"
                        : mission->IsCompleted()  ? "done, reward " + row.RewardText()
                                                  : std::to_string(mission->Progress()) + "/" +
                                                       std::to_string(mission->Mission().Target());
    if (row.IsLockedGroupShown()) state += ", locked";
    return std::string(mission->IsPremium() ? "premium " : "") + mission->ID() + " " + state;
}

// A negative bar value is raised to 0, so -1 of 5 reads "0/5".
std::string BonusOf(const events::FarmPassScreen& screen) {
    const events::FarmPassScreenBonusSlot* bonus = screen.BonusSlot();
    if (!bonus) return "no bonus chest";
    const ui::ProgressBarNumbered* bar = bonus->ProgressBar();
    return "the bonus chest at " +
           (bar ? std::to_string(std::max(0, bar->NumberedValue())) + "/" + std::to_string(bar->MaxValue())
                : std::string("?")) +
           (bonus->IsRewardAvailable() ? ", to take" : "");
}

}  // namespace

void FarmPassWatch::Clear() {
    _screen.Reset();
    _shown = false;
    _states.clear();
    _messages.clear();
    _rows.clear();
}

// Refills every stored text and list, so that Follow has a baseline on the next frame and tells
// only later changes.
void FarmPassWatch::Opened(events::FarmPassScreen& screen) {
    _screen.Reset(&screen);
    _states.clear();
    _messages.clear();
    _rows.clear();
    _tab = TabOf(screen);
    _stage = StageOf(screen);
    _bonus = BonusOf(screen);
    std::string stages;
    int number = 0;
    for (const Ref<events::FarmPassScreenSlot>& slot : screen.Slots()) {
        ++number;
        if (!slot) continue;
        int tier = 0;
        std::string buttons;
        for (const Ref<events::FarmPassScreenSlotButton>& button : slot->Buttons()) {
            // A null button still takes an entry, because Follow steps its index past null buttons
            // too; without it each later button would be compared with its neighbour's state. A
            // null slot adds nothing in either method.
            const std::string state = button ? std::string(events::ToString(button->State())) : "?";
            _states.push_back(state);
            _messages.push_back(button ? button->MessagesShown() : 0);
            if (button && button->IsLockActive())
                buttons += std::string(" ") + kTiers[tier % 2] + " " + state + " (lock)";
            else
                buttons += std::string(" ") + kTiers[tier % 2] + " " + state;
            ++tier;
        }
        // Only the first two positions go into the line, though the buttons of the later slots are
        // stored as well.
        if (number <= 2) stages += "; stage " + std::to_string(number) + ":" + buttons;
    }
    std::string rows;
    for (const Ref<events::PassMissionView>& row : screen.Rows()) {
        _rows.push_back(row ? RowOf(*row) : "?");
        rows += (rows.empty() ? "" : ", ") + _rows.back();
    }
    const events::FarmPassStatusCell* cell = screen.StatusCell();
    Tell("Farm pass: the screen opens on season " + screen.SeasonID() + " at its " + _tab + " tab, " +
         _stage + stages + "; missions: " + rows + "; " + _bonus + "; the premium cell " +
         (cell && cell->IsPurchaseButtonShown() ? "sells " + cell->ProductId() : std::string("is hidden")));
}

void FarmPassWatch::Follow(events::FarmPassScreen& screen) {
    const std::string tab = TabOf(screen);
    if (tab != _tab) Tell("Farm pass: the " + tab + " tab shows");
    _tab = tab;
    const std::string stage = StageOf(screen);
    if (stage != _stage) Tell("Farm pass: " + stage);
    _stage = stage;
    std::size_t at = 0;
    int number = 0;
    for (const Ref<events::FarmPassScreenSlot>& slot : screen.Slots()) {
        ++number;
        if (!slot) continue;
        int tier = 0;
        for (const Ref<events::FarmPassScreenSlotButton>& button : slot->Buttons()) {
            // Buttons beyond the stored list have no earlier state to compare with and are passed
            // over. States and messages were filled in pairs, so one bound serves both.
            if (button && at < _states.size()) {
                const std::string name =
                    "stage " + std::to_string(number) + " " + kTiers[tier % 2] + " reward";
                const std::string state(events::ToString(button->State()));
                if (state != _states[at]) Tell("Farm pass: the " + name + " turns " + state);
                _states[at] = state;
                // The counter is compared rather than the text, so a second press showing the same
                // message is told again.
                if (button->MessagesShown() != _messages[at])
                    Tell("Farm pass: the " + name + " says \"" + Localized(button->LastMessageKey()) + "\"");
                _messages[at] = button->MessagesShown();
            }
            ++at;
            ++tier;
        }
    }
    // Rows are matched by position, so another mission taking a row's place is told as a change of
    // that row.
    for (std::size_t i = 0; i < screen.Rows().size() && i < _rows.size(); ++i) {
        const Ref<events::PassMissionView>& row = screen.Rows()[i];
        const std::string state = row ? RowOf(*row) : "?";
        if (state != _rows[i]) Tell("Farm pass: mission " + std::to_string(i + 1) + " " + state);
        _rows[i] = state;
    }
    const std::string bonus = BonusOf(screen);
    if (bonus != _bonus) Tell("Farm pass: " + bonus);
    _bonus = bonus;
}

void FarmPassWatch::Watch() {
    events::FarmPassScreen* screen = FindScreen<events::FarmPassScreen>();
    // Until the screen has both a handle and slots neither branch runs, so no baseline is taken
    // from an unfilled page. The pointer test keeps the full report to once per opening.
    if (screen && screen != _screen.Get() && screen->ScreenHandle() && !screen->Slots().empty())
        Opened(*screen);
    else if (screen && screen == _screen.Get())
        Follow(*screen);
    if (!screen && _shown) {
        Tell("Farm pass: the screen closes");
        // Forgetting the screen lets the same object get a full report when it opens again.
        _screen.Reset();
    }
    _shown = screen != nullptr;
}

}  // namespace wf::tools
