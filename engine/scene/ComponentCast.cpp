#include "engine/scene/ComponentCast.h"

#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

namespace wf::component_cast {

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
    // Tables live as long as the program: components of a class may outlive any one scene.
    static std::mutex lock;
    static auto* tables = new std::map<std::type_index, std::unique_ptr<CastTable>>();
    std::lock_guard guard(lock);
    auto& table = (*tables)[std::type_index(type)];
    if (!table) table = std::make_unique<CastTable>();
    return *table;
}

int NextTypeId() {
    static std::atomic<int> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace wf::component_cast
