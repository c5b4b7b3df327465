#pragma once
// The HUD element step that pops a pass button in (the battle pass or the farm pass): it waits until the
// save has answered which season is active, hands the season and its settings to the showing callback,
// then holds the HUD queue for the delay and the duration (scaled time) before the next button.

#include <functional>
#include <memory>
#include <utility>

#include "engine/scene/Routine.h"
#include "ui/scheduler/ElementActionBase.h"
#include "ui/scheduler/ElementsActionScheduler.h"

namespace wf::session {

template <class TSeason, class TSettings>
class SeasonPassButtonShowingAction : public ui::ElementActionBase {
public:
    using ShowingCallback = std::function<void(TSeason*, const TSettings*)>;

    SeasonPassButtonShowingAction(int order, ShowingCallback showingCallback, float duration, float delay)
        : ElementActionBase(order),
          _showingCallback(std::move(showingCallback)),
          _duration(duration),
          _delay(delay) {}

    void Execute() override {
        ui::ElementsActionScheduler* scheduler = ActionScheduler();
        auto self = std::static_pointer_cast<SeasonPassButtonShowingAction>(shared_from_this());
        // Without a scheduler to run on, the action completes at once rather than holding the queue.
        if (!scheduler || !scheduler->StartRoutine(Run(std::move(self))).IsRunning()) SetCompleted();
    }

    void SetSeasonSynced() { _isSeasonSynced = true; }
    bool IsSeasonSynced() const { return _isSeasonSynced; }

    TSeason* PassSeason = nullptr;
    const TSettings* PassSeasonSettings = nullptr;

private:
    static Routine Run(std::shared_ptr<SeasonPassButtonShowingAction> self) {
        std::weak_ptr<SeasonPassButtonShowingAction> weak = self;
        WaitUntil synced([weak] {
            auto action = weak.lock();
            return !action || action->_isSeasonSynced;
        });
        co_await std::move(synced);
        if (self->_showingCallback) self->_showingCallback(self->PassSeason, self->PassSeasonSettings);
        co_await WaitForSeconds{self->_delay + self->_duration};
        self->SetCompleted();
    }

    ShowingCallback _showingCallback;
    float _duration = 0;
    float _delay = 0;
    bool _isSeasonSynced = false;
};

}  // namespace wf::session
