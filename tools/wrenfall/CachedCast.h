#pragma once
// dynamic_cast for the watchers' questions asked every frame of the same few objects (is the screen on top
// a map screen, is this followed object a merge screen): the answer depends only on the object's class and
// on which of its bases the pointer points at, so it is worked out by dynamic_cast once for each such pair
// and read back after that. dynamic_cast itself walks the class's bases comparing type names every time.
// Main thread only.

#include <cstddef>
#include <typeinfo>
#include <vector>

#include "session/hud/GameHudManager.h"
#include "ui/hud/HudManager.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::tools {

namespace cached_cast {

// The answer for one class and base: where the target starts from the pointer, or that it is none.
struct Answer {
    const std::type_info* type = nullptr;
    std::ptrdiff_t fromTop = 0;
    bool isTarget = false;
    std::ptrdiff_t offset = 0;
};

}  // namespace cached_cast

// What dynamic_cast<T*>(from) gives.
template <class T, class From>
T* CachedCast(From* from) {
    if (!from) return nullptr;
    static std::vector<cached_cast::Answer> answers;
    // The answer given last, read first: a call site mostly asks of objects of one class.
    static cached_cast::Answer last;
    const std::type_info* type = &typeid(*from);
    const auto* top = static_cast<const char*>(dynamic_cast<const void*>(from));
    const auto* at = reinterpret_cast<const char*>(from);
    const std::ptrdiff_t fromTop = at - top;
    auto given = [at](const cached_cast::Answer& answer) {
        return answer.isTarget ? reinterpret_cast<T*>(const_cast<char*>(at) + answer.offset) : nullptr;
    };
    if (last.type == type && last.fromTop == fromTop) return given(last);
    for (const cached_cast::Answer& answer : answers)
        if (answer.type == type && answer.fromTop == fromTop) {
            last = answer;
            return given(answer);
        }
    T* cast = dynamic_cast<T*>(from);
    answers.push_back({type, fromTop, cast != nullptr,
                       cast ? reinterpret_cast<const char*>(cast) - at : std::ptrdiff_t{0}});
    last = answers.back();
    return cast;
}

// What ui::UIScreenLayout::FindScreen<T>() gives: the oldest registered screen that is a T.
template <class T>
T* FindScreen() {
    for (ui::IUIScreen* screen : ui::UIScreenLayout::Screens())
        if (T* found = CachedCast<T>(screen)) return found;
    return nullptr;
}

// What session::GameHudManager::Instance() gives: the scenes' HUD manager as the game's HUD manager, with
// the cast read back after the first.
inline session::GameHudManager* GameHud() {
    return CachedCast<session::GameHudManager>(ui::HudManager::GetInstanceOnScene<ui::HudManager>(true));
}

}  // namespace wf::tools
