#pragma once

namespace wf::economy {

// Makes the resource economy's component types available to scene documents under their class names;
// safe to call more than once.
void RegisterEconomyComponents();

}  // namespace wf::economy
