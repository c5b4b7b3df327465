#pragma once
// The arena portal's volume. The hero walking in, while no glyph screen is open, feels the portal's
// vibration and, when no screen at all is open, gets the glyph selection screen under the transit shadow,
// with the game view in its full-screen mode until the screen starts closing. A confirmed screen shows the
// arena interstitial and, once it has ended (watched or not), starts an arena: the dungeon selection
// screen when dungeon selection is available; else, with the designer's dungeon selection switch on, the
// first arena of the list, counted as a visit; else the arena of the save's arena level index (a seeded
// random one when the index lies beyond the list). Each way stores the portal's return point as the
// hero's position on the island, so that the way back does not land inside the portal, and reports the
// island exit. Main thread only.

#include "caves/dungeons/DungeonData.h"
#include "economy/harvest/ResourceCollector.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "services/haptics/IHapticService.h"

namespace wf::caves {
struct GlyphSelectionResult;
}
namespace wf::session::travel {
class IGateServices;
}

namespace wf::worldui {

class GlyphSelectionScreenTrigger : public economy::ResourceCollectorTrigger {
public:
    static constexpr const char* InterstitialPlacement = "ad_interstitial_arena_in";
    static constexpr const char* IslandExitEvent = "island_exit";

    // A glyph selection screen is open.
    static bool IsScreenOpened();

    void OnBeginInteraction(economy::ResourceCollector& collector) override;
    // The screen's answer.
    void OnScreenClosed(const caves::GlyphSelectionResult& result);

    // The ad and the level change go through the gates' services unless set here.
    void SetServices(session::travel::IGateServices* services) { _services = services; }
    Transform* ReturnPoint() const { return _returnPoint.Get(); }

protected:
    virtual void OpenScreen();
    bool WantsFrameCallbacks() const override { return false; }

private:
    session::travel::IGateServices& Services() const;
    void EnterArena();
    void LoadFirstArena();
    void LoadSavedArena();
    void StoreReturnPoint() const;

    services::HapticFeedbackType _hapticFeedbackType = services::HapticFeedbackType::HeavyImpact;
    Ref<Transform> _returnPoint;
    Ref<caves::DungeonVisitCounter> _visitCounter;
    session::travel::IGateServices* _services = nullptr;

public:
    WF_SERIALIZABLE_DERIVED(GlyphSelectionScreenTrigger, economy::ResourceCollectorTrigger,
                            WF_FIELD(_hapticFeedbackType), WF_FIELD(_returnPoint), WF_FIELD(_visitCounter))
};

}  // namespace wf::worldui
