#pragma once

namespace wf::session {

// Makes the play-field camera, camera targets and billboards available to documents.
void RegisterGameplayCameraComponents();

}  // namespace wf::session
