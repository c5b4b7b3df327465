#pragma once
// An old name of the plain button, kept so that documents naming it still load.

#include "ui/buttons/NimboButton.h"

namespace wf::ui {

class [[deprecated("Use SmartNimboButton instead!")]] ClickableNimboButton2
    : public NimboButton{WF_SERIALIZABLE_DERIVED(ClickableNimboButton2, NimboButton)};

}  // namespace wf::ui
