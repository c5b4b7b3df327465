#pragma once
// Makes the gates, teleports, their screens and the map display pieces available to scene documents.
// Idempotent.

namespace wf::session::travel {

void RegisterGateComponents();

}  // namespace wf::session::travel
