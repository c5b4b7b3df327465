#pragma once
// The display name of a screen class, "Namespace.Class" as the game names its screens. C++ has no
// reflection, so a screen class states it once:
//
//   class IslandInfoScreen : public UIScreen<IslandInfoScreen, IslandInfoParameters> {
//   public:
//       static constexpr std::string_view kTypeName = "IslandsMap.IslandInfoScreen";
//   };
//
// A class without kTypeName is named after its C++ name with "::" written as "." ("wf.ui.FooScreen").
// The bare name (after the last '.') is the screen's default scene name.

#include <string>
#include <string_view>
#include <typeinfo>

namespace wf::ui {

namespace detail {
std::string DottedTypeName(const std::type_info& type);
std::string BareTypeName(std::string_view fullName);
}  // namespace detail

template <class T>
std::string ScreenFullTypeName() {
    if constexpr (requires { std::string_view(T::kTypeName); })
        return std::string(T::kTypeName);
    else
        return detail::DottedTypeName(typeid(T));
}

template <class T>
std::string ScreenBareTypeName() {
    return detail::BareTypeName(ScreenFullTypeName<T>());
}

}  // namespace wf::ui
