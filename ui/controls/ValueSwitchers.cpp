/*
 * Registers the three concrete switchers by name; the class templates get no registration here.
 */
#include "ui/controls/ValueSwitchers.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::ui::IntValueSwitcher, "IntValueSwitcher");
WF_COMPONENT(wf::ui::StringValueSwitcher, "StringValueSwitcher");
WF_COMPONENT(wf::ui::LocalizedTextValueSwitcher, "LocalizedTextValueSwitcher");
