// The declaration is in UIComponents.h, with the part it completes.
#include "engine/ui/UIComponents.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneDocument.h"

namespace wf::detail {

// Called last by RegisterUiComponents. Beyond rendering it covers animation and audio, so the
// headers of all three are included in this source and the other two registration sources do
// without them.
void RegisterUiRenderComponents() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<MeshFilter>("MeshFilter");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<AudioSource>("AudioSource");
}

}  // namespace wf::detail
