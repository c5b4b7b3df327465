/*
 * Puts the session's component types into the component registry under their type names, after the
 * engine's UI components. The whole pass runs at most once per process, guarded by a local flag.
 * The set covers the manager and session themselves, the session's scheduler, counters and
 * joystick, and the location's music and focus points.
 */
#include "session/manager/RegisterSessionManagerComponents.h"

#include "engine/scene/SceneDocument.h"
#include "engine/ui/UIComponents.h"
#include "session/hud/LevelResourceCountersHandler.h"
#include "session/input/Joystick.h"
#include "session/location/LocationFocusPoint.h"
#include "session/location/LocationMusic.h"
#include "session/manager/GameManager.h"
#include "session/manager/GameSession.h"
#include "session/scheduler/GameSessionActionScheduler.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::GameManager);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::GameSession);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::GameSessionActionScheduler);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::LevelResourceCountersHandler);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::Joystick);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::LocationMusic);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::LocationFocusPoint);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::ResourceFactoryFocusPoint);
WF_EXTERN_COMPONENT_REGISTRATION(wf::session::TradeShipFocusPoint);

namespace wf::session {

void RegisterSessionManagerComponents() {
    static bool registered = false;
    // The flag is set before the registrations, so a nested call returns here too. A later call
    // adds nothing, even if entries have left the registry in the meantime.
    if (registered) return;
    registered = true;
    RegisterUiComponents();
    ComponentRegistry::Register<GameManager>(GameManager::kTypeName);
    ComponentRegistry::Register<GameSession>(GameSession::kTypeName);
    // The session template carries these companions; registering again replaces an entry with the same.
    ComponentRegistry::Register<GameSessionActionScheduler>("GameSessionActionScheduler");
    // This name and the scheduler's are literals, with no kTypeName behind them here; if documents
    // come to use another name, the string has to be changed by hand.
    ComponentRegistry::Register<LevelResourceCountersHandler>("LevelResourceCountersHandler");
    ComponentRegistry::Register<Joystick>(Joystick::kTypeName);
    ComponentRegistry::Register<LocationMusic>(LocationMusic::kTypeName);
    ComponentRegistry::Register<LocationFocusPoint>(LocationFocusPoint::kTypeName);
    ComponentRegistry::Register<ResourceFactoryFocusPoint>(ResourceFactoryFocusPoint::kTypeName);
    ComponentRegistry::Register<TradeShipFocusPoint>(TradeShipFocusPoint::kTypeName);
}

}  // namespace wf::session
