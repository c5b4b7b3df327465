#include "tools/wrenfall/ClassBases.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace wf::tools::class_bases {
namespace {

// The class and every class it derives from, directly or not, as the hashes of their names.
void Collect(const std::type_info& type, std::vector<std::size_t>& out) {
    out.push_back(type.hash_code());
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type)) {
        Collect(*single->__base_type, out);
    } else if (const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
        for (unsigned i = 0; i < several->__base_count; ++i)
            Collect(*several->__base_info[i].__base_type, out);
    }
}

}  // namespace

bool MayBe(const std::type_info& type, std::size_t kind) {
    // A class's bases, and a mask of them (a bit for each hash) that turns most kinds away at once.
    struct Bases {
        std::uint64_t mask = 0;
        std::vector<std::size_t> hashes;
    };
    static std::unordered_map<const std::type_info*, Bases> basesOf;
    // The questions come from a few hundred classes: a small table in front of the map answers for most.
    struct Recent {
        const std::type_info* type = nullptr;
        const Bases* bases = nullptr;
    };
    static std::array<Recent, 256> recent{};
    Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % recent.size()];
    if (slot.type != &type) {
        auto [entry, added] = basesOf.try_emplace(&type);
        if (added) {
            std::vector<std::size_t>& hashes = entry->second.hashes;
            Collect(type, hashes);
            std::sort(hashes.begin(), hashes.end());
            hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
            for (std::size_t hash : hashes) entry->second.mask |= std::uint64_t{1} << (hash % 64);
        }
        slot = {&type, &entry->second};
    }
    if ((slot.bases->mask & (std::uint64_t{1} << (kind % 64))) == 0) return false;
    return std::binary_search(slot.bases->hashes.begin(), slot.bases->hashes.end(), kind);
}

}  // namespace wf::tools::class_bases
