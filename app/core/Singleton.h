#pragma once
// A scene manager that exists once: derive `class Location : public Singleton<Location>` and reach it
// through Location::Instance(). The instance is the first active Location in the loaded scenes, found
// on first use and never created; it reads null while there is none and is searched for again on the
// next use after an object became active. The cached reference reads null once its object is destroyed, which
// clears the slot the way a destroy hook would (a destroyed manager is found again in the next scene). Main
// thread only.

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Find.h"
#include "engine/scene/Object.h"

namespace wf::app {

template <class T>
class Singleton : public Component {
public:
    // The cached instance, searched for when the slot holds no live object; null when none exists. A
    // search that found none is not made again until some object became active or got a component (only
    // then can one be found), so asking for a manager the level lacks costs no search of the scenes.
    static T* Instance() { return FindObjectOfTypeCached(_instance, _searchedAt); }
    static bool IsReady() { return Instance() != nullptr; }

protected:
    Singleton() = default;

private:
    static inline Ref<T> _instance;
    // The activation version of the last search that found none (0: none such).
    static inline std::uint64_t _searchedAt = 0;
};

}  // namespace wf::app
