#pragma once
// How the economy answers the layers below it. Installed once by the composition root
// (boot/GameWiring.cpp); a test installs the part it needs.

namespace wf::economy {

// All of the economy's hooks: the two below, the hero's tool pick-up drops and the damage counters.
void WireEconomyHooks();
// The save's forced purchases and un-purchases reach the loaded scenes' receivers.
void WireReceiverSceneHooks();
// A receiver's counter and unlock progress views.
void WireReceiverViewHooks();

}  // namespace wf::economy
