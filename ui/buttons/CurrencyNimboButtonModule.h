#pragma once
// An old module name without behaviour, kept so that documents naming it still load.

#include <string>

#include "engine/serialization/Describe.h"
#include "ui/buttons/NimboButtonModule.h"

namespace wf::ui {

class [[deprecated("Use CurrencyButtonModule instead.")]] CurrencyNimboButtonModule
    : public NimboButtonModule{public : std::string ModuleTypeName()
                                   const override{return "wf::ui::CurrencyNimboButtonModule";
}

private:
WF_SERIALIZABLE_DERIVED(CurrencyNimboButtonModule, NimboButtonModule)
}
;

}  // namespace wf::ui
