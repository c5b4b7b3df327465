#pragma once
// Finding components in the loaded scenes: scenes in load order (the "DontDestroyOnLoad" scene last), each
// scene's roots in order, each depth first. Inactive objects only when asked; components waiting for
// destruction never.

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
