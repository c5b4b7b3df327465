/*
 * Registers the stat line list so that scenes can name it.
 */
#include "screens/itemops/ItemStatsList.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::screens::ItemStatsList, "ItemStatsList");
