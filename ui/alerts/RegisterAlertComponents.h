#pragma once
// Registers the component types of the alerts and the splash transition under their class names
// ("AlertsController", "CommonAlert", "SplashTransition", "SplashTransitionBackground"), together with the
// engine's UI components and "LocalizedTextModule" that their documents use. Safe to call more than once.

namespace wf::ui {

void RegisterAlertComponents();

}  // namespace wf::ui
