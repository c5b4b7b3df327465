#pragma once
// Registers the button and button-module component types under their class names, so that scene and
// template documents can create them. Calling it again changes nothing.

namespace wf::ui {

void RegisterButtonComponents();

}  // namespace wf::ui
