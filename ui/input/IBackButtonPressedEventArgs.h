#pragma once
// The arguments of one back-button press; the same object goes to every handler asked during the press.

#include "ui/input/BackButtonPressedEventResult.h"

namespace wf::ui {

class IBackButtonPressedEventArgs {
public:
    virtual ~IBackButtonPressedEventArgs() = default;
    virtual BackButtonPressedEventResult Result() const = 0;
    virtual void SetResult(BackButtonPressedEventResult result) = 0;
};

}  // namespace wf::ui
