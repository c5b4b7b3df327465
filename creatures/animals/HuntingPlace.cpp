/*
 * Holds two unrelated scene components. The first runs two endless routines that compare a list of
 * living animals with a limit and add one when there is room; the kill handlers shorten those
 * lists, and that alone makes the routines spawn a replacement. The second splits its work over a
 * frame: Update notes where the fish are and then rotates the set, and LateUpdate turns them along
 * the way they moved since, so recording has to come before rotating.
 */
#include "creatures/animals/HuntingPlace.h"

#include <algorithm>

#include "app/lark/ArrayExtensions.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "scene/helpers/Helpers.h"
#include "settings/GameSettings.h"

namespace wf::creatures {

namespace {

float RespawnTimeout() {
    const settings::GameSettings* settings = settings::GameSettings::NullableInstance();
    return settings ? settings->WildAnimalRespawnTimeout() : 0.0f;
}

template <class T>
void Forget(std::vector<Ref<T>>& list, const T& item) {
    // Entries whose object is already gone are dropped along with the killed one.
    std::erase_if(list, [&item](const Ref<T>& entry) { return !entry || entry.Get() == &item; });
}

}  // namespace

// ---- the hunting place ----

void HuntingPlace::Start() {
    StartRoutine(SpawnBirds());
    StartRoutine(SpawnBoars());
}

void HuntingPlace::OnDestroy() {
    // The handlers capture this, and birds and boars can outlive the place.
    _killedConnections.clear();
}

Routine HuntingPlace::SpawnBirds() {
    while (true) {
        const std::vector<BirdPoint*> free = scene::Helpers::GetValid(
            BirdPoint::GetInstances(), [](BirdPoint* point) { return !point->CurrentBird(); });
        // With 6 points and a count of 5, the third bird leaves 3 points free and 3 < 3 fails, so
        // the place settles at 3. Passing the test also means free is not empty, which the random
        // pick needs.
        if (static_cast<int>(_birds.size()) < std::min(_birdCount, static_cast<int>(free.size()))) {
            if (Bird* bird = Bird::Create(BirdType::Default, *lark::GetRandom(free))) {
                _birds.emplace_back(bird);
                _killedConnections.emplace_back(Ref<Component>(bird),
                                                bird->Killed.Connect([this](Bird& b) { OnBirdKilled(b); }));
            }
            // The delay follows a failed Create too, so a failure is retried at this pace and not
            // every frame.
            co_await WaitForSeconds{RespawnTimeout()};
            co_await NextFrame{};
        }
        // Without this wait a full place would loop forever inside one frame.
        co_await NextFrame{};
    }
}

Routine HuntingPlace::SpawnBoars() {
    while (true) {
        const std::vector<AnimalPoint*>& points = AnimalPoint::GetInstances(settings::AIAnimalType::WildBoar);
        // Boars are limited by the points, not by their occupancy.
        if (static_cast<int>(_animals.size()) < std::min(_animalCount, static_cast<int>(points.size()))) {
            const Vector3 position = lark::GetRandom(points)->GetTransform().Position();
            if (AIAnimal* boar =
                    AIAnimal::Create(settings::AIAnimalType::WildBoar, position, Quaternion::identity)) {
                _animals.emplace_back(boar);
                _killedConnections.emplace_back(
                    Ref<Component>(boar),
                    boar->Killed.Connect([this](AIBaseAnimal& a) { OnAnimalKilled(a); }));
            }
            co_await WaitForSeconds{RespawnTimeout()};
            co_await NextFrame{};
        }
        co_await NextFrame{};
    }
}

void HuntingPlace::OnBirdKilled(Bird& bird) {
    std::erase_if(_killedConnections, [&bird](const auto& entry) { return entry.first.Get() == &bird; });
    Forget(_birds, bird);
}

void HuntingPlace::OnAnimalKilled(AIBaseAnimal& animal) {
    std::erase_if(_killedConnections, [&animal](const auto& entry) { return entry.first.Get() == &animal; });
    Forget(_animals, animal);
}

// ---- the aquarium ----

Vector3* AquariumFishSet::RecordedPosition(const Transform& fish) {
    for (auto& [transform, position] : _positions)
        if (transform.Get() == &fish) return &position;
    return nullptr;
}

void AquariumFishSet::Update() {
    for (const Ref<Transform>& fish : _fishes) {
        if (!fish) continue;
        const Vector3 now = fish->Position();
        // A recorded place stays put until the fish is more than 0.01 away from it: at 0.004 a
        // frame in a straight line, it is renewed on the third frame.
        Vector3* recorded = RecordedPosition(*fish);
        if (!recorded)
            _positions.emplace_back(fish, now);
        else if (Vector3::Distance(*recorded, now) > kMoveThreshold)
            *recorded = now;
    }
    const float angle = Time::DeltaTime() * _speed;
    Transform& transform = GetTransform();
    transform.Rotate(Vector3(angle, angle, angle));
    transform.Rotate(Vector3(0, angle / 2, 0));
}

void AquariumFishSet::LateUpdate() {
    // At 1/60 s the blend is about 0.08; from 0.2 s up it is 1 and the fish faces its movement at
    // once.
    const float fraction = std::clamp(kTurnRate * Time::DeltaTime(), 0.0f, 1.0f);
    for (const auto& [fish, recorded] : _positions) {
        if (!fish) continue;
        const Vector3 carried = fish->Position() - recorded;
        if (carried.Magnitude() < 1e-5f) continue;
        const Vector3 forward = Vector3::Lerp(fish->Forward(), carried.Normalized(), fraction);
        // Opposite directions blended half and half, as at 0.1 s, cancel to zero and leave no
        // direction to look along.
        if (forward.Magnitude() > 1e-5f) fish->SetRotation(Quaternion::LookRotation(forward.Normalized()));
    }
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::HuntingPlace, "HuntingPlace");
WF_COMPONENT(wf::creatures::AquariumFishSet, "AquariumFishSet");
