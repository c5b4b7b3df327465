/*
 * Registers the storehouse label component; its behaviour is all in the header.
 */
#include "economy/storages/PlaceholderStorehouse.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::economy::PlaceholderStorehouse, "PlaceholderStorehouse");
