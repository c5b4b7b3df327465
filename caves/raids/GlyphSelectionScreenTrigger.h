#pragma once
// The arena portal's volume: the hero walking in opens the glyph selection screen when no other screen is
// open. A confirmed screen shows the arena interstitial and then starts an arena: the dungeon selection
// screen when dungeon selection is available; else, with the designer's dungeon selection switch on, the
// first arena of the list; else the arena of the save's arena level index (a seeded random one when the
// index lies beyond the list). Each way out stores the portal's return point as where the hero comes back,
// then reports leaving the island. Main thread only.

#include <memory>
#include <string>
#include <utility>

#include "caves/dungeons/DungeonData.h"
#include "caves/raids/ResourceHintResult.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "services/haptics/IHapticService.h"
#include "session/player/PlayerCharacter.h"
#include "travel/BaseGate.h"

namespace wf::caves {

struct GlyphSelectionResult;

class GlyphSelectionScreenTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
public:
    static constexpr const char* InterstitialPlacement = "ad_interstitial_arena_in";

    // The level change and the ad go through the gates' services unless set here.
    void SetServices(session::travel::IGateServices* services) { _services = services; }
    // The dungeon selection: the game's unless set here.
    void SetDungeonSelection(IDungeonSelection* selection) { _selection = selection; }
    IDungeonSelection& DungeonSelection() const;
    // Counts the visit of the first arena when the designer switch sends every entry there.
    void SetVisitCounter(DungeonVisitCounter* counter) { _visitCounter.Reset(counter); }
    // What turns the screen's hint answer into a look at the place; without one the answer is dropped.
    void SetHintProcessor(std::shared_ptr<IHintResultProcessor> processor) { _hints = std::move(processor); }
    // The screen's answer.
    void OnScreenClosed(const GlyphSelectionResult& result);

protected:
    void OnBeginInteraction(session::PlayerCharacter& hero) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    session::travel::IGateServices& Services() const;
    void EnterArena();
    // The designer switch sends every portal entry to the first arena of the list; its visit is counted.
    // The arena's scene, or empty when the list has none.
    std::string LoadFirstArena();

    services::HapticFeedbackType _hapticFeedbackType = services::HapticFeedbackType::HeavyImpact;
    Ref<Transform> _returnPoint;
    Ref<DungeonVisitCounter> _visitCounter;
    session::travel::IGateServices* _services = nullptr;
    IDungeonSelection* _selection = nullptr;
    std::shared_ptr<IHintResultProcessor> _hints;

public:
    WF_SERIALIZABLE(GlyphSelectionScreenTrigger, WF_FIELD(_hapticFeedbackType), WF_FIELD(_returnPoint),
                    WF_FIELD(_visitCounter))
};

}  // namespace wf::caves
