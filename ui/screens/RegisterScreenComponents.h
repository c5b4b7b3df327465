#pragma once
// Registers the component types of the screen framework and the HUD shell with the scene documents'
// component registry, under their class names ("HudManager", "UIShadow", "CurrencyControl", "ChatLog", …).
// Safe to call more than once. Screen classes are the game's: each registers its own with
// ComponentRegistry::Register<T>(name).

namespace wf::ui {

void RegisterScreenComponents();

}  // namespace wf::ui
