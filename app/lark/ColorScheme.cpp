/*
 * Bounds-checks access to a palette and keeps a process-wide cache of loaded ones, so holders of
 * one name share a single object and a colour set through one shows for the others.
 */
#include "app/lark/ColorScheme.h"

#include <map>

#include "app/core/SingletonSearch.h"

namespace wf::lark {

Color ColorScheme::Item(int index) const {
    if (index < 0 || index >= Length()) return Color(1, 1, 1, 1);
    return _colors[index];
}

void ColorScheme::SetColor(int index, Color color) {
    if (index < 0 || index >= Length()) return;
    _colors[index] = color;
}

std::shared_ptr<ColorScheme> ColorScheme::Load(std::string_view resourceName) {
    static std::map<std::string, std::shared_ptr<ColorScheme>, std::less<>> loaded;
    if (auto it = loaded.find(resourceName); it != loaded.end()) return it->second;
    auto scheme = app::LoadResourceObject<ColorScheme>(resourceName);
    // A failed load is not cached, so the next request for the name tries and logs again.
    if (!scheme) {
        Debug::LogError("The colour scheme \"" + std::string(resourceName) +
                        "\" is missing from the built-in resources or cannot be read.");
        return nullptr;
    }
    scheme->_resourceName = std::string(resourceName);
    loaded.emplace(std::string(resourceName), scheme);
    return scheme;
}

}  // namespace wf::lark
