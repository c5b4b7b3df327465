/*
 * Turns type information into readable names and lets a wrapped argument format itself.
 */
#include "app/core/FormatProvider.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace wf::app {

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates the result with malloc, hence free as the deleter; on failure the
    // raw name is returned.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string FormatValue::FormatItself(std::string_view format, const CultureInfo& culture) const {
    std::string out;
    _arg.AppendTo(out, format, culture);
    return out;
}

}  // namespace wf::app
