#pragma once
// The controller's press arguments: Result starts as None.

#include "ui/input/IBackButtonPressedEventArgs.h"

namespace wf::ui {

class BackButtonPressedEventArgs : public IBackButtonPressedEventArgs {
public:
    BackButtonPressedEventResult Result() const override { return _result; }
    void SetResult(BackButtonPressedEventResult result) override { _result = result; }

private:
    BackButtonPressedEventResult _result = BackButtonPressedEventResult::None;
};

}  // namespace wf::ui
