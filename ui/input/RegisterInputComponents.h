#pragma once
// Registers the input components that scene documents may create ("LegacyBackButtonController").
// Idempotent.

namespace wf::ui {

void RegisterInputComponents();

}  // namespace wf::ui
