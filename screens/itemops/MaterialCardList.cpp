/*
 * Registers MaterialCardList as a component under its own class name.
 */
#include "screens/itemops/MaterialCardList.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::screens::MaterialCardList, "MaterialCardList");
