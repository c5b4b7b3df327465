#pragma once
// The composition root's wiring: how the upper layers answer the hooks of the layers below them (enemy
// respawns and attacker names, the economy's views and pick-up drops, the missions' level hooks, the
// revive screen, the gameplay camera the world-anchored HUD items project with) and the animation state
// behaviours. Called once by the start-up before the game manager starts; safe to call again (the same
// answers are installed). First it checks the component registry: std::logic_error naming each component
// name (or type) registered twice.

#include <memory>
#include <vector>

#include "devconsole/eventlog/GameEventLog.h"
#include "engine/core/Event.h"

namespace wf::screens {
class ShellScreensOpener;
}

namespace wf::app {

// What the wiring hands its caller to keep: the shell's opener the HUDs were handed, for the cloud saves
// made later in the start-up, the connections that hand the levels' objects their collaborators as the
// levels load (the trade port's berths their screens), and the gameplay event log the game's entries go
// to; all live while the wiring is kept.
struct GameWiring {
    std::shared_ptr<screens::ShellScreensOpener> shellScreens;
    std::vector<EventConnection> connections;
    std::unique_ptr<devconsole::GameEventLogger> eventLog;
};

[[nodiscard]] GameWiring WireGame();

// Makes the game's settings type the type the designer settings asset is read as. Called before the
// engine's first start phase: the start-up logger reads its settings from the asset there, and an asset
// already read as the game's type is the one the game then uses, read once.
void RegisterDesignerSettings();

}  // namespace wf::app
