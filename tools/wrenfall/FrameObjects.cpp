#include "tools/wrenfall/FrameObjects.h"

#include <typeinfo>

#if defined(__GLIBCXX__)
#include <cxxabi.h>
#define WF_FRAME_OBJECTS_READ_BASES 1
#endif

namespace wf::tools::frame_objects {
namespace {

struct ClassRegistry {
    std::unordered_map<const component_cast::CastTable*, std::uint32_t> numbers;
    // The classes made of a class of each name, by the name's hash.
    std::unordered_map<std::size_t, std::vector<std::uint32_t>> madeOf;
    // Every class met: what each name is answered with where the compiler's descriptions of the classes
    // cannot be read.
    std::vector<std::uint32_t> all;
};

ClassRegistry& Registry() {
    static auto* registry = new ClassRegistry();
    return *registry;
}

#ifdef WF_FRAME_OBJECTS_READ_BASES
// The hashes of the names of the class and of every class it derives from, read from the compiler's
// description of it (the one dynamic_cast walks); a base reached twice is listed twice.
void CollectNames(const std::type_info& type, std::vector<std::size_t>& out) {
    out.push_back(type.hash_code());
    if (auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type)) {
        CollectNames(*single->__base_type, out);
    } else if (auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
        for (unsigned i = 0; i < multiple->__base_count; ++i)
            CollectNames(*multiple->__base_info[i].__base_type, out);
    }
}
#endif

}  // namespace

std::uint32_t ClassNumber(const Component& component) {
    ClassRegistry& registry = Registry();
    const auto [it, fresh] =
        registry.numbers.try_emplace(&component.Casts(), static_cast<std::uint32_t>(registry.numbers.size()));
    if (!fresh) return it->second;
    const std::uint32_t number = it->second;
    registry.all.push_back(number);
#ifdef WF_FRAME_OBJECTS_READ_BASES
    std::vector<std::size_t> names;
    CollectNames(typeid(component), names);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (std::size_t name : names) registry.madeOf[name].push_back(number);
#endif
    return number;
}

const std::vector<std::uint32_t>& ClassesMadeOf(std::size_t typeHash) {
#ifdef WF_FRAME_OBJECTS_READ_BASES
    // The list is made (empty) on the first question: it is kept where it is while classes are added.
    return Registry().madeOf[typeHash];
#else
    (void)typeHash;
    return Registry().all;
#endif
}

}  // namespace wf::tools::frame_objects
