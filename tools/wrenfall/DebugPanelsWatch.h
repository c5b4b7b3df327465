#pragma once
// Tells the debug panels as the tester sees them: the panels opening, what their cheats change (the bag's
// resources, the upgrade unlocked; the items are the equipment watcher's), the god-mode buttons' state and
// colour, the pick-ups made at the drop source, the hero warped to the marked point and the frame-rate
// label, and the level chosen in the level selector. Beside them it tells the HUD's health-potion button:
// shown or hidden with its count, its flare starting and stopping, and each potion drunk with the hero's
// health after it. It only watches.

#include <optional>
#include <string>
#include <vector>

#include "creatures/combat/HealButton.h"
#include "devconsole/debugtools/CheatPanels.h"
#include "devconsole/debugtools/DebugTools.h"
#include "devconsole/debugtools/UIEnumSelector.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "settings/MissionTypes.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::tools {

class DebugPanelsWatch final {
public:
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    void Follow(devconsole::UIResourceController& panels);
    void Poll();
    void TellDrops(const FrameObjects& appeared);
    void FollowHeal(const FrameObjects& appeared);
    void PollHeal();

    std::vector<Ref<devconsole::UIResourceController>> _candidates;
    Ref<devconsole::UIResourceController> _panels;
    std::vector<Ref<devconsole::GodModeButton>> _godButtons;
    std::vector<std::optional<bool>> _godShown;
    std::vector<Ref<devconsole::DropSource>> _sources;
    Ref<devconsole::FPSDisplay> _fps;
    bool _fpsShown = false;
    bool _fpsRead = false;
    std::optional<Vector3> _heroAt;
    Ref<devconsole::UILevelSelector> _levels;
    std::string _levelShown;
    std::vector<EventConnection> _connections;

    Ref<creatures::HealButton> _heal;
    std::optional<bool> _healShown;
    std::string _healCounter;
    bool _healFlaring = false;
    EventConnection _healDrunk;
};

}  // namespace wf::tools
