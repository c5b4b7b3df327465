#pragma once
// Shortcuts that set a press's result. The game's handlers use Suppress only.

#include "ui/input/IBackButtonPressedEventArgs.h"

namespace wf::ui::BackButtonPressedEventArgsExtensions {

inline void Suppress(IBackButtonPressedEventArgs& args) {
    args.SetResult(BackButtonPressedEventResult::Suppress);
}
inline void Hold(IBackButtonPressedEventArgs& args) {
    args.SetResult(BackButtonPressedEventResult::Hold);
}
inline void PassThrough(IBackButtonPressedEventArgs& args) {
    args.SetResult(BackButtonPressedEventResult::PassThrough);
}

}  // namespace wf::ui::BackButtonPressedEventArgsExtensions
