#pragma once
// Makes the islands map, the island info popup, the flag editor and their pieces available to scene
// documents under their class names. Idempotent.

namespace wf::session::travel {

void RegisterIslandsMapComponents();

}  // namespace wf::session::travel
