#pragma once
// How a back-button handler answered a press.

namespace wf::ui {

enum class BackButtonPressedEventResult {
    // Took the press (the default answer): the handler holds all further presses until it is removed.
    None = 0,
    Hold = 1,
    // Took this press but wants the next one too.
    Suppress = 2,
    // Let the press go on to the next older handler.
    PassThrough = 3,
};

}  // namespace wf::ui
