#include "app/core/SingletonSearch.h"

namespace wf::app {

std::string SimpleTypeName(const ServiceType& type) {
    const std::string& full = type.DisplayName();
    // Cut the template arguments, then everything up to the last "::".
    std::string_view name = full;
    if (std::size_t open = name.find('<'); open != std::string_view::npos) name = name.substr(0, open);
    if (std::size_t colon = name.rfind("::"); colon != std::string_view::npos) name = name.substr(colon + 2);
    return std::string(name);
}

std::string SingletonCreationFailedMessage(const ServiceType& type) {
    return "Failed to create singleton instance of " + type.DisplayName() + ".";
}

}  // namespace wf::app
