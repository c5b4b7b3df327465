#include "tools/wrenfall/FrameObjects.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace wf::tools::frame_objects {
namespace {

struct ClassRegistry {
    std::unordered_map<const component_cast::CastTable*, std::uint32_t> numbers;
    // The classes made of a class of each name, by the name's hash.
    std::unordered_map<std::size_t, std::vector<std::uint32_t>> madeOf;
    // The classes met whose names are unknown (the compiler's descriptions unread): of any kind, they are
    // in every name's list.
    std::vector<std::uint32_t> anyKind;

    // The list of a name, made on its first use with the classes of any kind met before: it is kept where
    // it is while classes are added.
    std::vector<std::uint32_t>& ListFor(std::size_t typeHash) {
        const auto [it, fresh] = madeOf.try_emplace(typeHash);
        if (fresh) it->second = anyKind;
        return it->second;
    }
};

ClassRegistry& Registry() {
    static auto* registry = new ClassRegistry();
    return *registry;
}

}  // namespace

std::uint32_t ClassNumber(const Component& component) {
    ClassRegistry& registry = Registry();
    const auto [it, fresh] =
        registry.numbers.try_emplace(&component.Casts(), static_cast<std::uint32_t>(registry.numbers.size()));
    if (!fresh) return it->second;
    const std::uint32_t number = it->second;
    // The engine's cast table knows the names the class is made of.
    const std::vector<std::size_t>& names = component.Casts().MadeOf();
    if (names.empty()) {
        registry.anyKind.push_back(number);
        for (auto& [name, classes] : registry.madeOf) classes.push_back(number);
    }
    for (std::size_t name : names) registry.ListFor(name).push_back(number);
    return number;
}

const std::vector<std::uint32_t>& ClassesMadeOf(std::size_t typeHash) {
    return Registry().ListFor(typeHash);
}

}  // namespace wf::tools::frame_objects
