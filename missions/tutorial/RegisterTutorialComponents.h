#pragma once
// Makes the tutorial layer's types (and the shade's hole image) available to scene documents. Idempotent.

namespace wf::missions {

void RegisterTutorialComponents();

}  // namespace wf::missions
