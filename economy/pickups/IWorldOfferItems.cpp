/*
 * Looks the level's offer items up by interface, so callers need not know the implementing
 * component.
 */
#include "economy/pickups/IWorldOfferItems.h"

#include "engine/scene/Find.h"

namespace wf::economy {

IWorldOfferItems* IWorldOfferItems::Find() {
    return FindObjectOfType<IWorldOfferItems>();
}

}  // namespace wf::economy
