/*
 * Turns a C++ type into a dotted screen name and cuts such a name down to its last part, as the
 * templates in ScreenTypeName.h need.
 */
#include "ui/screens/ScreenTypeName.h"

#include "app/host/ServiceType.h"

namespace wf::ui::detail {

std::string DottedTypeName(const std::type_info& type) {
    std::string name = app::ServiceDisplayNameFromTypeInfo(type);
    // Template arguments are not part of a screen's name.
    if (std::size_t open = name.find('<'); open != std::string::npos) name.erase(open);
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        // compare clamps at the end of the string, so the last character is safe to test;
        // "wf::ui::Foo" becomes "wf.ui.Foo".
        if (name.compare(i, 2, "::") == 0) {
            dotted.push_back('.');
            ++i;
        } else {
            dotted.push_back(name[i]);
        }
    }
    return dotted;
}

std::string BareTypeName(std::string_view fullName) {
    if (std::size_t dot = fullName.rfind('.'); dot != std::string_view::npos) fullName.remove_prefix(dot + 1);
    return std::string(fullName);
}

}  // namespace wf::ui::detail
