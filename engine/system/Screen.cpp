/*
 * Holds one process-wide set of screen values and tells listeners through Changed when the screen
 * is altered. New values are stored before the event is raised, so a listener that reads the
 * screen sees the new state. Giving the size, density or safe area already held returns early
 * without an event, while Reset raises it regardless. Nothing here takes a lock.
 */
#include "engine/system/Screen.h"

namespace wf {
namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    Rect safeArea{0, 0, float(Screen::kDefaultWidth), float(Screen::kDefaultHeight)};
    int refreshRate = Screen::kDefaultRefreshRate;
    bool fullScreen = true;
};

ScreenState& State() {
    static ScreenState s;
    return s;
}

bool CoversScreen(const ScreenState& s) {
    return s.safeArea == Rect(0, 0, float(s.width), float(s.height));
}

}  // namespace

int Screen::Width() {
    return State().width;
}
int Screen::Height() {
    return State().height;
}
float Screen::Dpi() {
    return State().dpi;
}
Rect Screen::SafeArea() {
    return State().safeArea;
}
Resolution Screen::CurrentResolution() {
    return {State().width, State().height, State().refreshRate};
}
std::vector<Resolution> Screen::Resolutions() {
    return {CurrentResolution()};
}
bool Screen::FullScreen() {
    return State().fullScreen;
}

void Screen::SetResolution(int width, int height, bool fullScreen, int refreshRate) {
    auto& s = State();
    // The switch and the rate are stored before the size, because the call below may raise Changed
    // and listeners should read the complete mode.
    s.fullScreen = fullScreen;
    const bool rateChanged = refreshRate > 0 && refreshRate != s.refreshRate;
    if (refreshRate > 0) s.refreshRate = refreshRate;
    const bool sizeChanged = width != s.width || height != s.height;
    SetResolution(width, height);
    // Going from 60 to 120 at the same size raises the event here; if the size changes as well,
    // the inner call has already raised it.
    if (rateChanged && !sizeChanged) Changed().Invoke();
}

void Screen::SetResolution(int width, int height) {
    auto& s = State();
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    if (width == s.width && height == s.height) return;
    // Must be worked out before the size is overwritten, since it compares the safe area with the
    // old size. A full 1080 x 1920 area becomes 720 x 1280 with the screen; a smaller one is left
    // as it is.
    bool full = CoversScreen(s);
    s.width = width;
    s.height = height;
    if (full) s.safeArea = Rect(0, 0, float(width), float(height));
    Changed().Invoke();
}

void Screen::SetDpi(float dpi) {
    auto& s = State();
    if (dpi == s.dpi) return;
    s.dpi = dpi;
    Changed().Invoke();
}

void Screen::SetSafeArea(const Rect& area) {
    auto& s = State();
    if (area == s.safeArea) return;
    s.safeArea = area;
    Changed().Invoke();
}

void Screen::Reset() {
    // Listeners stay connected, as the event is kept apart from this state.
    State() = ScreenState{};
    Changed().Invoke();
}

Event<>& Screen::Changed() {
    static Event<> e;
    return e;
}

}  // namespace wf
