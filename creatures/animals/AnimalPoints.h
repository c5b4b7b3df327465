#pragma once
// Markers of the places a level keeps animals on: animal points by kind (wild farms fill the points of
// their kind, hunting places put wild boars on theirs) and bird points, on which one bird at a time perches
// or towards which it flies.

#include "engine/scene/Object.h"
#include "scene/registries/MultiInstanceBehaviour.h"
#include "scene/registries/TypedMultyInstanceBehaviour.h"
#include "settings/SectionEnums.h"

namespace wf::creatures {

class Bird;

class AnimalPoint : public scene::TypedMultyInstanceBehaviour<settings::AIAnimalType, AnimalPoint> {
protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE_BASES(AnimalPoint,
                          scene::TypedMultyInstanceBehaviour<settings::AIAnimalType, AnimalPoint>)
};

class BirdPoint : public scene::MultiInstanceBehaviour<BirdPoint> {
public:
    // The bird perched here or flying here; none while the point is free.
    Bird* CurrentBird() const;
    void SetCurrentBird(Bird* bird);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Bird> _currentBird;

public:
    WF_SERIALIZABLE(BirdPoint)
};

}  // namespace wf::creatures
