/*
 * Makes the readable type and constructor names used in failure texts, by demangling the
 * compiler's type name and shortening its library spellings.
 */
#include "app/host/ServiceType.h"

#include <cxxabi.h>

#include <cstdlib>

namespace wf::app {

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string ServiceDisplayNameFromTypeInfo(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates with malloc; name already holds a copy, and freeing null after a
    // failure does nothing.
    std::free(demangled);
    // Must run first: the later replacements would alter this long spelling and it would no longer
    // match.
    ReplaceAll(name, "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >",
               "std::string");
    ReplaceAll(name, "std::__cxx11::", "std::");
    ReplaceAll(name, "> >", ">>");
    return name;
}

std::string DescribeConstructor(const ServiceType& type, const ServiceConstructor& constructor) {
    std::string text = type.DisplayName() + "(";
    for (std::size_t i = 0; i < constructor.ParameterTypes.size(); ++i) {
        if (i > 0) text += ", ";
        text += constructor.ParameterTypes[i].DisplayName();
    }
    return text + ")";
}

}  // namespace wf::app
