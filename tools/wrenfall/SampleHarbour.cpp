/*
 * Builds a small scene in code and logs what its parts do. Start first runs the id and pool
 * demonstrations, which finish at once, and then sets up a dock and a boat. The Sail routine moves
 * the boat a little each frame, and the dock's two interaction handlers report its entry and exit.
 */
#include "tools/wrenfall/SampleHarbour.h"

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "scene/ids/DynamicEntityId.h"
#include "scene/ids/DynamicEntityIdsController.h"
#include "scene/ids/StaticEntityId.h"

namespace wf::tools {

void SampleDock::OnBeginInteraction(SampleBoat& boat) {
    Debug::Log(Format("Scene: \"{0}\" entered the dock at x = {1:F1} ({2} inside)",
                      boat.GetGameObject().Name(), boat.GetTransform().Position().x, Targets.size()));
}

void SampleDock::OnEndInteraction(SampleBoat& boat) {
    Debug::Log(Format("Scene: \"{0}\" left the dock at x = {1:F1} ({2} inside)", boat.GetGameObject().Name(),
                      boat.GetTransform().Position().x, Targets.size()));
}

namespace {

void ShowIds() {
    GameObject* storage = GameObject::Create("Storage");
    auto* storageId = storage->AddComponent<scene::StaticEntityId>();
    storageId->SetBaseId("Storage");
    storageId->SetStaticId("a1");
    // The ids controller is created before the workers, so it already exists when they are given
    // their ids.
    GameObject::Create("EntityIds")->AddComponent<scene::DynamicEntityIdsController>();
    std::vector<std::string> workers;
    for (int i = 0; i < 2; ++i) {
        auto* worker = GameObject::Create("Worker")->AddComponent<scene::DynamicEntityId>();
        // Both workers share one base id, so the logged keys show how two objects of the same kind
        // are told apart.
        worker->SetBaseId("Worker");
        worker->SetId("");
        workers.push_back(worker->Id());
    }
    Debug::Log(
        Format("Scene: save keys \"{0}\", \"{1}\" and \"{2}\"", storageId->Id(), workers[0], workers[1]));
}

void ShowPool() {
    GameObject* templateObject = GameObject::Create("Buoy");
    // The template is switched off before it gets its component, so it stays a pattern to copy and
    // takes no part in the scene.
    templateObject->SetActive(false);
    auto* buoyTemplate = templateObject->AddComponent<SampleBuoy>();
    auto* factory = GameObject::Create("BuoyFactory")->AddComponent<SampleBuoyFactory>();
    factory->SetTemplate(buoyTemplate);
    SampleBuoy* first = factory->Create();
    SampleBuoy* second = factory->Create();
    first->Destroy();
    second->Destroy();
    // Two buoys went back and one is asked for. Comparing it with first shows which of the two the
    // pool hands out, and one should remain pooled.
    SampleBuoy* again = factory->Create();
    Debug::Log(
        Format("Scene: the buoy factory made 2 buoys, took both back and handed out {0} again ({1} pooled)",
               again == first ? "the one returned first" : "another one", factory->Pool().size()));
}

}  // namespace

void SampleHarbour::Start() {
    ShowIds();
    ShowPool();

    GameObject* dock = GameObject::Create("Dock");
    auto* volume = dock->AddComponent<BoxCollider>();
    // As a trigger the volume reports the boat and lets it pass; a solid box would be an obstacle.
    volume->SetIsTrigger(true);
    volume->SetSize({4, 4, 4});
    dock->AddComponent<SampleDock>();

    GameObject* boat = GameObject::Create("Boat");
    boat->GetTransform().SetPosition({-6, 0, 0});
    boat->AddComponent<SphereCollider>()->SetRadius(0.5f);
    // The routine sets the position itself, so the body is kinematic and forces such as gravity do
    // not move it as well.
    boat->AddComponent<Rigidbody>()->SetIsKinematic(true);
    boat->AddComponent<SampleBoat>();
    StartRoutine(Sail(&boat->GetTransform()));
}

// From x = -6 to 6 at 0.05 a frame takes about 240 frames, or four seconds at 60 frames a second.
// The step is per frame, so another frame rate changes the speed. The transform is held as a plain
// pointer and must outlive the routine.
Routine SampleHarbour::Sail(Transform* boat) {
    // Three units a second along x, past the dock and out again.
    while (boat->Position().x < 6) {
        boat->SetPosition(boat->Position() + Vector3{0.05f, 0, 0});
        co_await NextFrame{};
    }
}

}  // namespace wf::tools

WF_COMPONENT(wf::tools::SampleBuoy, "SampleBuoy");
