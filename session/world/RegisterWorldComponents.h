#pragma once

namespace wf::session {

// Makes the ship's resource holder, the character motor and the animator state behaviours of the play
// session available to documents and animator data.
void RegisterWorldComponents();

}  // namespace wf::session
