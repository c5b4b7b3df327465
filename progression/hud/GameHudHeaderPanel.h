#pragma once
// The HUD's header: the island's flag and the counters of money, gems, tickets and scrolls. Screens that
// must not hide the counters (the store, an item's bundle offer) raise it above themselves through the
// HUD manager; raises stack, so the header drops only when the last one is withdrawn. Main thread only.

#include <string>

#include "economy/receivers/ResourceCounter.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Canvas.h"
#include "progression/hud/LevelProgressBar.h"
#include "session/hud/GameHudManager.h"
#include "travel/Flag.h"

namespace wf::progression {

class GameHudHeaderPanel : public Component, public session::IHudHeader {
public:
    // The island whose flag a header with a location name shows.
    static constexpr const char* kMainIsland = "Level";
    static constexpr int kDefaultOnTopSorting = session::GameHudManager::kDefaultHeaderOnTopSorting;

    // Redraws the flag of the current island, or of the main island when the header names a location.
    void ConfigureLevelFlag();
    // Binds the counters and the flag to the save in place (on waking, or after a cloud save was applied).
    void ReinitGameSave();

    // ---- session::IHudHeader ----
    void SetOnTop(bool onTop) override;
    int OnTopSorting() const override { return _onTopSorting; }
    void SetShown(bool shown) override;

    int OpenRaiseRequests() const { return _topSortingCounter; }
    // The island whose flag the header shows; empty without a save.
    std::string FlagIsland() const;

    // For HUDs built in code; designers set the fields.
    void SetParts(Canvas* childCanvas, session::travel::Flag* flag,
                  economy::HeaderResourceCountersController* counters, int defaultSorting, int onTopSorting) {
        _childCanvas.Reset(childCanvas);
        _levelFlag.Reset(flag);
        _headerResourceCountersController.Reset(counters);
        _defaultSorting = defaultSorting;
        _onTopSorting = onTopSorting;
    }
    void SetLocationName(std::string name) { locationName = std::move(name); }
    void SetLevelProgressBar(LevelProgressBar* bar) { _levelProgressBar.Reset(bar); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool _initializeOnAwake = true;
    Ref<session::travel::Flag> _levelFlag;
    std::string locationName;
    Ref<economy::HeaderResourceCountersController> _headerResourceCountersController;
    Ref<Canvas> _childCanvas;
    // The island level bar: redrawn from the save before the counters.
    Ref<LevelProgressBar> _levelProgressBar;
    int _defaultSorting = 0;
    int _onTopSorting = kDefaultOnTopSorting;
    int _topSortingCounter = 0;
    session::GameHudManager* _joined = nullptr;
    // The save's flag event: an edited flag shows on the header at once.
    EventConnection _flagUpdated;

public:
    WF_SERIALIZABLE(GameHudHeaderPanel, WF_FIELD(_initializeOnAwake), WF_FIELD(_levelFlag),
                    WF_FIELD(locationName), WF_FIELD(_headerResourceCountersController),
                    WF_FIELD(_childCanvas), WF_FIELD(_defaultSorting), WF_FIELD(_onTopSorting),
                    WF_FIELD(_levelProgressBar))
};

}  // namespace wf::progression
