#pragma once
// Registers the factory family's component types that scene documents name. The factories and products
// themselves are class templates: each concrete game class registers itself under its own name.

namespace wf::scene {

// Idempotent.
void RegisterFactoryComponents();

}  // namespace wf::scene
