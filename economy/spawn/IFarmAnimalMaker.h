#pragma once
// How an animal spawn point puts a farm animal into the world. The animals and their factory live in the
// creatures layer above the economy, so the level's animal factory implements this and the spawn point
// finds it among the loaded scenes' objects; the point only names a kind and a pose.

#include "engine/core/MathTypes.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "settings/SectionEnums.h"

namespace wf::economy {

class IFarmAnimalMaker {
public:
    virtual ~IFarmAnimalMaker() = default;
    // A farm animal of the kind at the pose, without a catch cooldown; none when the kind has no farm
    // animal template. Its ReturnedToFactory tells when it leaves the world.
    virtual scene::TypedFactoryProduct<settings::AIAnimalType>* CreateFarmAnimal(settings::AIAnimalType type,
                                                                                 Vector3 position,
                                                                                 Quaternion rotation) = 0;
};

}  // namespace wf::economy
