#pragma once
// The device screen as the game sees it: its size in pixels, its density and the safe area (the part of
// the screen free of notches, rounded corners and system bars, in pixels from the lower-left corner).
// Headless, tests and the executable set them; the defaults are a 1080 x 1920 portrait phone whose safe
// area is the whole screen.

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"

namespace wf {

// A mode the display offers.
struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

class Screen {
public:
    static constexpr int kDefaultRefreshRate = 60;
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 420.0f;

    static int Width();
    static int Height();
    static float Dpi();
    // The safe area in pixels; the whole screen unless set otherwise.
    static Rect SafeArea();
    // The current mode: the size above at the display's refresh rate.
    static Resolution CurrentResolution();
    // The modes the display offers; headless, the current one only.
    static std::vector<Resolution> Resolutions();
    static bool FullScreen();

    // A new size; a safe area that covered the whole old screen follows to the new one.
    static void SetResolution(int width, int height);
    // A mode: its size as above, the full-screen switch and a refresh rate (below 1: kept).
    static void SetResolution(int width, int height, bool fullScreen, int refreshRate);
    static void SetDpi(float dpi);
    static void SetSafeArea(const Rect& area);
    // Back to the defaults (tests).
    static void Reset();

    // Raised after any of the values above changed (the UI refits its canvases).
    static Event<>& Changed();
};

}  // namespace wf
