#pragma once
// Registers the safe-area components with the component registry under their class names ("SafeArea",
// "RaycastTargetArea") so that scene documents can create them. Safe to call more than once.

namespace wf::ui {

void RegisterSafeAreaComponents();

}  // namespace wf::ui
