/*
 * Registers the sprite renderer under the type name scene documents use.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::SpriteRenderer, "SpriteRenderer");
