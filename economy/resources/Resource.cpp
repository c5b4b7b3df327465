/*
 * Takes pick-ups from the factory and runs them either as drops that can be collected or as
 * transfers that are only shown. The set creators first split an amount into counts and hand each
 * count to CreateDrop, where InitializeDrop overwrites what an earlier use of the pooled object
 * left behind. A transfer skips that set-up, resets only what its flight needs and ends by
 * destroying the pick-up. The flash and the hop are routines held in handles: a running flash has
 * to be stopped before the outline is set directly, because both write the same colour.
 */
#include "economy/resources/Resource.h"

#include <cmath>
#include <stdexcept>

#include "economy/harvest/ResourceCollector.h"
#include "economy/resources/TakeProduct.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "scene/helpers/Helpers.h"
#include "ui/hud/UIInventoryButton.h"

namespace wf::economy {

// ---- creators ----

Resource* Resource::CreateDrop(ResourceType type, Vector3 position, int amount, ResourceBehaviourType flags,
                               const std::string& placement) {
    Resource* resource = TakeProduct<ResourceFactory>("Resource.CreateDrop", type);
    // Without a product there is nothing to initialise, and the null goes on to the caller.
    if (resource) resource->InitializeDrop(position, amount, flags, placement);
    return resource;
}

std::vector<Resource*> Resource::CreateSet(ResourceType type, Vector3 position, int amount,
                                           ResourceBehaviourType flags, const std::string& placement) {
    std::vector<Resource*> drops;
    // A drop that could not be made is left out, so the result can be shorter than the list of
    // counts and never holds a null.
    for (int count : scene::Helpers::CalculateCounts(amount, kMaxSetCount))
        if (Resource* drop = CreateDrop(type, position, count, flags, placement)) drops.push_back(drop);
    return drops;
}

// Splits by portion size, not by number of drops, so the result can hold more than kMaxSetCount
// entries: 9 gives a portion of 1 and nine drops.
std::vector<int> Resource::CircleSetCounts(int amount) {
    if (amount <= 0) return {};
    // Handling small amounts here also keeps the portion below at 1 or more, so the division by it
    // is never by zero.
    if (amount < 6) return std::vector<int>(std::size_t(amount), 1);
    const int per = amount / kMaxSetCount;
    const int count = amount / per;
    const int remainder = amount % per;
    std::vector<int> counts(std::size_t(count), per);
    // The first drop takes what the equal portions leave over, so the counts add up to the amount.
    // For 13 the portion is 2, the count 6 and the remainder 1, which gives 3, 2, 2, 2, 2, 2.
    if (remainder >= 1) counts.front() = per + remainder;
    return counts;
}

std::vector<Resource*> Resource::CreateSet(ResourceType type, Vector3 position, int amount, float radius,
                                           ResourceBehaviourType flags, const std::string& placement) {
    std::vector<Resource*> drops;
    const std::vector<int> counts = CircleSetCounts(amount);
    // Returning here keeps the step below from dividing by zero when the amount is zero or
    // negative.
    if (counts.empty()) return drops;
    float angle = Random::Range(0.0f, 360.0f);
    const float step = 360.0f / float(counts.size());
    for (int count : counts) {
        const Vector3 at = position + Quaternion::AngleAxis(angle, Vector3::up) * Vector3::forward * radius;
        if (Resource* drop = CreateDrop(type, at, count, flags, placement)) drops.push_back(drop);
        // The angle advances even when a drop could not be made, so the others keep their even
        // spacing and a gap stays in the circle.
        angle += step;
    }
    return drops;
}

std::vector<int> Resource::DistributedSetCounts(int amount, int maxCount) {
    std::vector<int> counts;
    // A limit below the amount makes the portion at least 1. A limit of 0 or 1 is not applied at
    // all: the amount then falls apart into single units.
    if (maxCount >= 2 && maxCount < amount) {
        const int per = amount / maxCount;
        int count = amount / per;
        // Portions of the rounded-down size fit more than maxCount times when the amount lies short of a
        // multiple of the limit (seven portions of 1 for 7 at 5): the limit holds, as every caller counts on.
        if (count > maxCount) return scene::Helpers::CalculateCounts(amount, maxCount);
        const int remainder = amount - count * per;
        // The larger portion replaces one of the equal ones, hence the decrement. For 9 at a limit
        // of 4 the portion is 2, the count 4 and the remainder 1, which gives 3, 2, 2, 2.
        if (remainder >= 1) {
            counts.push_back(per + remainder);
            --count;
        }
        for (; count >= 1; --count) counts.push_back(per);
    } else {
        // A zero or negative amount skips this loop and returns an empty list.
        for (; amount > 0; --amount) counts.push_back(1);
    }
    return counts;
}

// The placement and the callbacks are taken by value because the routine goes on using them after
// the call that created it has returned.
Routine Resource::CreateDistributedSet(ResourceType type, Vector3 position, int amount,
                                       ResourceBehaviourType flags, std::string placement, float period,
                                       int maxAmountToSpawn, std::function<void()> completed,
                                       DropCallback onDrop) {
    for (int count : DistributedSetCounts(amount, maxAmountToSpawn)) {
        // The wait comes before each drop, so the first one also appears a full period after the
        // start.
        co_await WaitForSeconds{period};
        const Vector2 point = Random::InsideUnitCircle();
        // Each coordinate of the point lies between -1 and 1, so the drop is shifted by 0 to 0.5
        // along x and y, never to the negative side.
        const Vector3 at = position + Vector3{(1 + point.x) / 4, (1 + point.y) / 4, 0};
        Resource* drop = CreateDrop(type, at, count, flags, placement);
        if (drop && onDrop) onDrop(*drop);
    }
    // Runs once after the last count, also when the amount gave no counts or some drops could not
    // be made.
    if (completed) completed();
}

Resource* Resource::CreateTransfer(ResourceType type, IResourceHolder& sender, IResourceHolder& receiver,
                                   ArrivalCallback arrived) {
    Resource* resource = TakeProduct<ResourceFactory>("Resource.CreateTransfer", type);
    if (!resource) return nullptr;
    if (scene::ResourceEnvironment::RemoveObjectStrokes()) {
        std::vector<Renderer*> renderers = resource->gameObject()->GetComponentsInChildren<Renderer>();
        scene::Helpers::RemoveRendererStrokes(renderers);
    }
    // Initialize is not called for a transfer, so the pose and the golden look left by an earlier
    // use are reset by hand.
    Transform& transform = resource->GetTransform();
    transform.SetLocalRotation(Quaternion::identity);
    transform.SetLocalScale(Vector3::one);
    if (Transform* mesh = resource->MeshRoot()) mesh->SetLocalRotation(Quaternion::identity);
    resource->_golden = false;
    resource->_resourceMaterial.SetGoldenSet(false);
    // With the collider off, the flying pick-up cannot be touched and taken on its way.
    resource->SetCollisions(false);
    if (auto* collector = dynamic_cast<ResourceCollector*>(&sender); collector && collector->IsPlayer()) {
        if (auto* feedbacks = scene::FeedbacksLibrary::Instance()) feedbacks->PlayCollectResource(type);
    }
    // The holders are passed on as HolderRef, not as plain references, because the flight lasts
    // several frames and a holder may be gone before it ends.
    resource->StartRoutine(
        resource->TransferRoutine(HolderRef(sender), HolderRef(receiver), std::move(arrived)));
    return resource;
}

Routine Resource::TransferRoutine(HolderRef sender, HolderRef receiver, ArrivalCallback arrived) {
    const ResourceType type = Type();
    // The pick-up's own place stands in for both ends until a holder gives a pose, so with no
    // poses at all it only rises and falls where it is.
    Vector3 start = GetTransform().Position() + Vector3::up;
    Vector3 end = start;
    float t = 0.0f;
    while (true) {
        // Tested before the step, so the final position stays for one frame before the arrival is
        // reported. The callback runs first and the pick-up is destroyed after it.
        if (t >= 1.0f) {
            if (arrived) arrived(type);
            Destroy();
            co_return;
        }
        t += 2.0f * Time::DeltaTime();
        // The holders' poses are read every frame, so moving holders are followed.
        if (Transform* from = sender.Pose(type)) start = from->Position() + Vector3::up;
        if (Transform* to = receiver.Pose(type)) end = to->Position();
        // The height adds a half sine to the straight line. With both holders at height 0 the line
        // runs from 1 down to 0, so halfway the pick-up is at 0.5 + 1 + 1 = 2.5, and it arrives at
        // about 1, above the receiver.
        GetTransform().SetPosition(start + (end - start) * Mathf::Clamp01(t) +
                                   Vector3::up * (1.0f + std::sin(Mathf::PI * t)));
        co_await NextFrame{};
    }
}

// ---- a drop ----

void Resource::Awake() {
    Base::Awake();
    if (!_meshRenderer) _meshRenderer.Reset(gameObject()->GetComponentInChildren<Renderer>(true));
    // The value -1 means no outline slot. MaterialSlotExists rejects it, which turns SetFlash into
    // a no-op for such models.
    _flashMaterialIndex = -1;
    if (!_meshRenderer) return;
    const auto materials = _meshRenderer->SharedMaterials();
    for (std::size_t i = 0; i < materials.size(); ++i) {
        if (!materials[i]) {
            Debug::LogError("Resource '" + gameObject()->Name() + "' has null material.");
            // A null slot is skipped but still counted, so the index found later matches the
            // renderer's own material order.
            continue;
        }
        if (materials[i]->Name().find(kStrokeMaterialMarker) != std::string::npos) {
            _flashMaterialIndex = int(i);
            break;
        }
    }
    _resourceMaterial = ResourceMaterial(_meshRenderer.Get(), _flashMaterialIndex);
}

void Resource::InitializeDrop(Vector3 position, int amount, ResourceBehaviourType flags,
                              std::string placement) {
    // Set before Initialize, so whatever runs during the set-up already sees the new amount.
    _amount = amount;
    Initialize(position, flags, std::move(placement));
}

void Resource::Initialize(Vector3 position, ResourceBehaviourType flags, std::string placement) {
    Base::Initialize(position, flags, std::move(placement));
    // Every flag of the drop is set or cleared: a pooled pick-up must not carry an earlier drop's right
    // to ignore the bag's room into this one.
    _dontWaste = HasFlag(flags, ResourceBehaviourType::DontWaste);
    _dontWasteAvailablePlace = HasFlag(flags, ResourceBehaviourType::DontWasteAvailablePlace);
    _ignoreAvailablePlace = HasFlag(flags, ResourceBehaviourType::IgnoreAvailablePlace);
    _alreadyCredited = HasFlag(flags, ResourceBehaviourType::AlreadyCredited);
    // The fade has to stop before the outline is put back to the stroke colour, or its next step
    // would paint over it.
    StopOwnRoutine(_flashRoutine);
    SetFlash(0.0f, _strokeColor);
    StopOwnRoutine(_jumpRoutine);

    if (!HasFlag(flags, ResourceBehaviourType::DontDestroy)) HideAndDestroy(kHideDelay);

    _golden = HasFlag(flags, ResourceBehaviourType::Golden);
    _resourceMaterial.SetGoldenSet(_golden);
    SetCollisions(true);
}

bool Resource::DontWaste(scene::ResourceCollector& collector) const {
    if (_dontWaste) return true;
    if (!_dontWasteAvailablePlace) return false;
    // A collector that is not the economy's own kind, or one without a storage, counts as having
    // no room.
    const auto* economyCollector = dynamic_cast<const ResourceCollector*>(&collector);
    const ResourceStorage* storage = economyCollector ? economyCollector->GetResourceStorage() : nullptr;
    return storage && storage->GetAvailablePlace(Type()) >= _amount;
}

void Resource::InitiateCollect(scene::ResourceCollector& collector, bool started) {
    if (CollectionInitiated.HasHandlers()) CollectionInitiated.Invoke(collector, started);
}

void Resource::CantCollect() {
    if (ui::UIInventoryButton* inventory = ui::UIInventoryButton::Instance()) inventory->HaveNoPlace();
    if (auto* feedbacks = scene::FeedbacksLibrary::Instance()) feedbacks->CantCollect()->Play();
    // The button and the feedback react to every call, but only one hop runs at a time. The wait
    // at the start of JumpRoutine counts as running, so repeated calls do not queue up hops.
    if (_jumpRoutine.IsRunning()) return;
    _jumpRoutine = StartRoutine(JumpRoutine());
}

Routine Resource::JumpRoutine() {
    co_await WaitUntil{[this] { return IsReadyToCollect(); }};
    Flash(kCantCollectColor);
    float t = 0.0f;
    while (true) {
        Transform* mesh = MeshRoot();
        if (t >= 1.0f) {
            // The last step can carry t past 1, where the sine dips below zero, so the mesh is put
            // back exactly at its origin.
            if (mesh) mesh->SetLocalPosition(Vector3::zero);
            break;
        }
        // Two units per second make the hop last about 0.5 s, with its top of 1 at t = 0.5.
        t += 2.0f * Time::DeltaTime();
        if (mesh) mesh->SetLocalPosition(Vector3::up * std::sin(Mathf::PI * t));
        co_await NextFrame{};
    }
    _jumpRoutine = {};
}

void Resource::SetCollisions(bool enabled) {
    if (_collider) _collider->SetEnabled(enabled);
}

// ---- the outline and the silhouette ----

bool Resource::MaterialSlotExists(int index) const {
    return _meshRenderer && index >= 0 && std::size_t(index) < _meshRenderer->SharedMaterials().size();
}

void Resource::Flash(Color color) {
    // Two fades at once would write the outline colour in turn, so a new flash replaces the
    // running one.
    StopOwnRoutine(_flashRoutine);
    _flashRoutine = StartRoutine(FlashRoutine(color));
}

Routine Resource::FlashRoutine(Color color) {
    for (float t = 1.0f; t >= 0.0f; t -= Time::DeltaTime()) {
        SetFlash(Mathf::Clamp01(t), color);
        co_await NextFrame{};
    }
    _flashRoutine = {};
}

void Resource::SetFlash(float t, Color color) {
    if (!MaterialSlotExists(_flashMaterialIndex)) return;
    _outlineColor = Color::Lerp(_strokeColor, color, t);
}

void Resource::SetLerpColorValue(float value) {
    if (!MaterialSlotExists(_mainMaterialIndex)) return;
    _lerpValue = value;
}

void Resource::StopOwnRoutine(RoutineHandle& handle) {
    if (handle.IsRunning()) StopRoutine(handle);
    // Cleared even when nothing was running, so the handle never keeps pointing at a finished
    // routine.
    handle = {};
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::Resource, "Resource");

WF_COMPONENT(wf::economy::ResourceFactory, "ResourceFactory");

// These instantiations match the extern template declarations in the header. Without them, files
// that use the factory would have no compiled members to link against.
template class wf::scene::FactoryBase<wf::economy::ResourceFactory, wf::economy::ResourceFactory::Product>;
template class wf::scene::TypedFactory<wf::economy::ResourceFactory, wf::economy::ResourceFactory::Product,
                                       wf::economy::ResourceFactory::Key>;
