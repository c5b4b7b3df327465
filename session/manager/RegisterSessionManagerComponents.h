#pragma once
// Registers the component types of the game manager and the play session that scene documents name,
// with those of the session's companions that its template "LevelCanvas" carries.

namespace wf::session {

// Idempotent.
void RegisterSessionManagerComponents();

}  // namespace wf::session
