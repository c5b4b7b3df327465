#include "tools/wrenfall/ClassBases.h"

#include <cxxabi.h>

#include <algorithm>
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
    static std::unordered_map<const std::type_info*, std::vector<std::size_t>> basesOf;
    // Questions come in runs about one class.
    static const std::type_info* last = nullptr;
    static const std::vector<std::size_t>* lastBases = nullptr;
    if (last != &type) {
        auto [entry, added] = basesOf.try_emplace(&type);
        if (added) {
            Collect(type, entry->second);
            std::sort(entry->second.begin(), entry->second.end());
            entry->second.erase(std::unique(entry->second.begin(), entry->second.end()), entry->second.end());
        }
        last = &type;
        lastBases = &entry->second;
    }
    return std::binary_search(lastBases->begin(), lastBases->end(), kind);
}

}  // namespace wf::tools::class_bases
