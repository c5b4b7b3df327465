#pragma once
// The economy's names for the resource indicators, which live with the scene's parts
// (scene/resources/ResourceIndicator.h) so that the play session's HUD canvas can carry one.

#include "scene/resources/ResourceIndicator.h"

namespace wf::economy {

using scene::FactoryResourceIndicator;
using scene::LootResourceIndicator;
using scene::ResourceIndicator;
using scene::ResourceIndicatorType;

}  // namespace wf::economy
