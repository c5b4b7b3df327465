#pragma once

namespace wf::creatures {

// Registers the AI storages for scene documents; calling it again changes nothing.
void RegisterAIComponents();

}  // namespace wf::creatures
