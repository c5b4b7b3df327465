#include "engine/scene/ComponentCast.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#if defined(__GLIBCXX__)
#include <cxxabi.h>
#define WF_READS_TYPE_BASES 1
#endif

namespace wf::component_cast {
namespace {

#ifdef WF_READS_TYPE_BASES
// The class and every class it derives from, read from the compiler's description of it (the one
// dynamic_cast walks). Bases reached twice (a diamond) are listed twice; the list is made unique after.
void CollectMadeOf(const std::type_info& type, std::vector<std::size_t>& out) {
    out.push_back(type.hash_code());
    if (auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type)) {
        CollectMadeOf(*single->__base_type, out);
    } else if (auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
        for (unsigned i = 0; i < multiple->__base_count; ++i)
            CollectMadeOf(*multiple->__base_info[i].__base_type, out);
    }
}
#endif

}  // namespace

CastTable::CastTable(const std::type_info& type) {
#ifdef WF_READS_TYPE_BASES
    CollectMadeOf(type, _madeOf);
    std::sort(_madeOf.begin(), _madeOf.end());
    _madeOf.erase(std::unique(_madeOf.begin(), _madeOf.end()), _madeOf.end());
    for (std::size_t hash : _madeOf)
        _madeOfBits[(hash / 64) % kFilterWords] |= std::uint64_t{1} << (hash % 64);
#else
    (void)type;
#endif
}

bool CastTable::MayBe(std::size_t typeHash) const {
    if (_madeOf.empty()) return true;
    if (!(_madeOfBits[(typeHash / 64) % kFilterWords] & (std::uint64_t{1} << (typeHash % 64)))) return false;
    return std::binary_search(_madeOf.begin(), _madeOf.end(), typeHash);
}

void CastTable::Set(int id, std::int32_t answer) {
    std::atomic<std::atomic<std::int32_t>*>& slot = _chunks[id / kChunkSize];
    std::atomic<std::int32_t>* chunk = slot.load(std::memory_order_acquire);
    if (!chunk) {
        auto* fresh = new std::atomic<std::int32_t>[kChunkSize];
        for (int i = 0; i < kChunkSize; ++i) fresh[i].store(0, std::memory_order_relaxed);
        if (slot.compare_exchange_strong(chunk, fresh, std::memory_order_acq_rel))
            chunk = fresh;
        else
            delete[] fresh;  // another thread put its chunk in first; chunk now points at it
    }
    chunk[id % kChunkSize].store(answer, std::memory_order_relaxed);
}

CastTable::~CastTable() {
    for (auto& chunk : _chunks) delete[] chunk.load(std::memory_order_relaxed);
}

CastTable& TableFor(const std::type_info& type) {
    // Tables live as long as the program: components of a class may outlive any one scene. Each new
    // component asks for its class's table: by the address of the class's description first (one per
    // class in a program, nearly always), by its name (what makes two descriptions the same type) when
    // that is new.
    static std::mutex lock;
    static auto* tables = new std::map<std::type_index, std::unique_ptr<CastTable>>();
    static auto* byAddress = new std::unordered_map<const std::type_info*, CastTable*>();
    std::lock_guard guard(lock);
    if (auto it = byAddress->find(&type); it != byAddress->end()) return *it->second;
    auto& table = (*tables)[std::type_index(type)];
    if (!table) table = std::make_unique<CastTable>(type);
    (*byAddress)[&type] = table.get();
    return *table;
}

int NextTypeId() {
    static std::atomic<int> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace wf::component_cast
