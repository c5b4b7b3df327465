#include "tools/wrenfall/FrameObjects.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>
#include <vector>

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
// The hashes of the names of the class and of every class it derives from, sorted and each once, read from
// the compiler's description of it (the one dynamic_cast walks). Kept by class: the classes met share most
// of their bases, whose names are then read once.
const std::vector<std::size_t>& Names(const std::type_info& type) {
    static auto* known = new std::unordered_map<const std::type_info*, std::vector<std::size_t>>();
    if (auto it = known->find(&type); it != known->end()) return it->second;
    std::vector<std::size_t> names{type.hash_code()};
    auto add = [&names](const std::type_info& base) {
        const std::vector<std::size_t>& of = Names(base);
        names.insert(names.end(), of.begin(), of.end());
    };
    if (auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type)) {
        add(*single->__base_type);
    } else if (auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
        for (unsigned i = 0; i < multiple->__base_count; ++i) add(*multiple->__base_info[i].__base_type);
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return known->emplace(&type, std::move(names)).first->second;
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
    for (std::size_t name : Names(typeid(component))) registry.madeOf[name].push_back(number);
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
