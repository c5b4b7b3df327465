/*
 * Looks up the current tutorial layer on each call and points its shade and tapping hand at a HUD
 * button, or hides the layer's hints. A missing shade or hand does not keep the other from
 * showing.
 */
#include "missions/tutorial/HudHints.h"

#include "engine/ui/RectTransform.h"
#include "missions/tutorial/ClickTutorial.h"
#include "missions/tutorial/TutorialController.h"
#include "missions/tutorial/TutorialShade.h"

namespace wf::missions {

HudHints& HudHints::Shared() {
    static HudHints hints;
    return hints;
}

void HudHints::ShowButtonHint(RectTransform& button, float offset) {
    TutorialController* layer = TutorialController::Current();
    if (!layer) return;
    if (TutorialShade* shade = layer->Shade())
        TutorialShadeExtensions::ShowBindedToRectTransform(*shade, &button, 0.0f);
    // An offset of 40 becomes (0, -40, 0). This overload turns tracking on, so the hand follows
    // the button.
    if (ClickTutorial* hand = layer->GetClickTutorial())
        ClickTutorialExtensions::ShowBindedToUiObject(*hand, &button.GetTransform(), Vector3(0, -offset, 0),
                                                      0.0f);
}

void HudHints::HideAll() {
    if (TutorialController* layer = TutorialController::Current()) layer->HideAll();
}

}  // namespace wf::missions
