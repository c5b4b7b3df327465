#pragma once
// The HUD during a play: each element action the session's HUD element scheduler starts, in the order it
// runs them; what the bag button reads whenever its counter changes (a full bag's highlighted total is
// named, since the console strips the colour) and each full-bag shake it starts. In detail (a play that
// watches "hud"): the HUD's groups as they show or hide, in their order, the level's resource counters the
// player sees with their amounts whenever they change (and, while the list scrolls, whether each one's
// outline shows, fades or is hidden at its place in the viewport), and, when play starts, which HUD buttons
// are on and why each other one is off. The ability button as it shows (with its ability) or goes, each time
// its charge is full, and each ability it fires. The timed-offer button once it has faded in (its offer, its
// 3D icon with or without the outline over it, or the chest picture, and the time left) and as it goes. The
// HUD's loading splash as it covers the screen (in which look), once it has faded in (after how long), as it
// uncovers the screen, and when it goes with its level while still covering it. In detail, too, the HUD's
// right column of buttons whenever what stands in it changes: its buttons top to bottom with their heights
// above the column's foot, a folded group with its members and whether they are open.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"
#include "tools/wrenfall/ObjectFeed.h"

namespace wf::ui {
class ElementsActionScheduler;
class HeroButton;
class InventoryUpgradeIndicator;
class NimboButton;
class SeasonPassButton;
class SplashTransition;
class UIElementsStackHandler;
class UIInventoryButton;
}  // namespace wf::ui
namespace wf::session {
class AbilityAttackButton;
class GameSession;
class LevelResourceCountersHandler;
}  // namespace wf::session

namespace wf::tools {

class HudWatch {
public:
    // Called once a frame while a play runs; follows the current session's scheduler.
    // appeared: the objects that appeared since the last call (every active one on the first call).
    void Watch(const FrameObjects& appeared);
    void Clear();
    void SetDetailed(bool detailed) { _detailed = detailed; }

private:
    void WatchBag();
    void WatchDetails(session::GameSession& session);
    void WatchCounterOutlines(const session::LevelResourceCountersHandler& handler);
    void WatchAbility(session::GameSession& session);
    void WatchTimedOffer(session::GameSession& session);
    void WatchButtonMarks(session::GameSession& session);
    void WatchSplash();
    void WatchColumn(session::GameSession& session);

    Ref<ui::ElementsActionScheduler> _scheduler;
    // The bag buttons that appeared: the button is asked for only while one may be found.
    InstanceNow<ui::UIInventoryButton> _bags;
    std::string _bagText;
    bool _bagFullShake = false;
    bool _detailed = false;
    std::string _groups;
    std::string _counters;
    std::string _counterTypes;
    std::string _counterOutlines;
    bool _running = false;
    EventConnection _connection;
    Ref<session::GameSession> _abilitySession;
    EventConnection _abilityUsed;
    // The session's ability button, searched again only when the hierarchy changed.
    Ref<session::AbilityAttackButton> _abilityButton;
    std::uint64_t _abilitySearchedAt = 0;
    bool _abilityShown = false;
    bool _abilityReady = false;
    bool _timedOfferShown = false;
    bool _heroBadge = false;
    bool _upgradeMark = false;
    // The parts of each HUD button that carry a mark, found again only when the buttons or the hierarchy
    // (GameObject::HierarchyVersion: a component attached or destroyed) changed.
    struct ButtonParts {
        ui::NimboButton* button = nullptr;
        Ref<ui::NimboButton> ref;
        const ui::HeroButton* hero = nullptr;
        const ui::InventoryUpgradeIndicator* indicator = nullptr;
        const ui::SeasonPassButton* pass = nullptr;
    };
    std::vector<ButtonParts> _buttonParts;
    std::uint64_t _buttonPartsVersion = 0;
    Ref<session::GameSession> _buttonsSession;
    static inline const std::string kNoIcon;
    std::string _passIcon;
    Ref<ui::SplashTransition> _splash;
    bool _splashVisible = false;
    bool _splashCovered = false;
    double _splashSince = 0;
    // The session's side stack, searched again only when the hierarchy changed.
    Ref<ui::UIElementsStackHandler> _column;
    std::uint64_t _columnSearchedAt = 0;
    std::string _columnText;
};

}  // namespace wf::tools
