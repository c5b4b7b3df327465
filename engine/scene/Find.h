#pragma once
// Finding components in the loaded scenes: scenes in load order (the "DontDestroyOnLoad" scene last), each
// scene's roots in order, each depth first. Inactive objects only when asked; components waiting for
// destruction never.

#include <cstdint>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace wf {

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (const auto& root : scene->Roots())
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

// FindObjectOfType for a slot that keeps what it found (the first active manager or factory of a kind):
// searches while the slot is empty, but after a search that found none not again until an object became
// active or got a component (GameObject::ActivationVersion), since only then can one be found. searchedAt
// keeps the version of that fruitless search.
template <class T>
T* FindObjectOfTypeCached(Ref<T>& slot, std::uint64_t& searchedAt) {
    if (!slot && searchedAt != GameObject::ActivationVersion()) {
        slot.Reset(FindObjectOfType<T>());
        searchedAt = slot ? 0 : GameObject::ActivationVersion();
    }
    return slot.Get();
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (const auto& root : scene->Roots()) {
            auto found = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
    return out;
}

}  // namespace wf
