#pragma once
// Casting a component to a type it may be (a component class or an interface it implements) without
// dynamic_cast on every call. dynamic_cast walks the class hierarchy and compares type names; the lookups
// of the frame (GetComponent, the UI's searches for its interfaces) ask the same few questions of the same
// few classes thousands of times a frame. Each target type gets a small number the first time it is asked
// for, each concrete component class a table of answers by that number, filled by one dynamic_cast per
// class and target: where the target starts inside an object of that class, or that it is not one. An
// object's layout is fixed by its class, so the answer holds for every object of it. Most first questions
// get a no (a search walks every component of the world for each kind it looks for), and a failing
// dynamic_cast is the dearest kind, a walk over the class's every base comparing names: each table also
// keeps the classes its class is made of, and a target that is none of them is answered no without one.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace wf {

class Component;

namespace component_cast {

// The answers for one concrete class, by target number: 0 not asked yet, 1 not a target, otherwise the
// target's offset from the component, times four, plus two.
class CastTable {
public:
    static constexpr int kChunkSize = 64;
    static constexpr int kChunks = 64;

    explicit CastTable(const std::type_info& type);
    // False when no class the table's class is made of (itself, its bases, theirs) is of this type
    // (typeid(T).hash_code()): dynamic_cast to it gives null. True when one may be.
    bool MayBe(std::size_t typeHash) const;
    // The hashes of the names of the classes the table's class is made of (itself, its bases, theirs),
    // sorted and each once; empty where the compiler's type descriptions cannot be read.
    const std::vector<std::size_t>& MadeOf() const { return _madeOf; }

    std::int32_t Get(int id) const {
        const unsigned at = static_cast<unsigned>(id);
        const std::atomic<std::int32_t>* chunk = _chunks[at / kChunkSize].load(std::memory_order_acquire);
        return chunk ? chunk[at % kChunkSize].load(std::memory_order_relaxed) : 0;
    }
    void Set(int id, std::int32_t answer);
    ~CastTable();

private:
    std::atomic<std::atomic<std::int32_t>*> _chunks[kChunks] = {};
    // The hashes of the names of the classes the class is made of, sorted; empty where the compiler's
    // type descriptions cannot be read (every target may be then).
    std::vector<std::size_t> _madeOf;
    // A bit per few hashes, set for each of _madeOf's: most targets are none of the class's and are
    // answered from the bits, without the search.
    static constexpr unsigned kFilterWords = 4;
    std::uint64_t _madeOfBits[kFilterWords] = {};
};

// The table of the concrete class of type (made on first use, kept for the program's life).
CastTable& TableFor(const std::type_info& type);
// The table of the concrete class T, looked up once per class (a component made as a T is of no other
// class).
template <class T>
CastTable& TableOf() {
    static CastTable& table = TableFor(typeid(T));
    return table;
}
// A new target number; each target type takes one, the first time it is asked for.
int NextTypeId();

template <class T>
int TypeId() {
    static const int id = NextTypeId();
    return id;
}
template <class T>
std::size_t TypeHash() {
    static const std::size_t hash = typeid(T).hash_code();
    return hash;
}

constexpr std::int32_t kNotTarget = 1;

inline std::int32_t Encode(std::ptrdiff_t offset) {
    return static_cast<std::int32_t>(offset * 4 + 2);
}

}  // namespace component_cast

// The component as a T, or null when it is none: what dynamic_cast<T*>(component) gives.
template <class T>
T* ComponentAs(Component* component);
template <class T>
const T* ComponentAs(const Component* component) {
    return ComponentAs<T>(const_cast<Component*>(component));
}

}  // namespace wf
