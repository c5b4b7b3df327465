/*
 * Chooses an index from a weighted sequence while counting how long each entry has gone unchosen.
 * A draw raises the counters first, then looks for an entry that is due, and falls back to a
 * weighted draw that may be moved to a lower index. Counters belong to positions, so reordering a
 * sequence hands its counts to other entries.
 */
#include "storage/save/ManadedRandomContainer.h"

#include <utility>

#include "engine/core/Random.h"

namespace wf::storage {
namespace {

// Empty until a source is set, and an empty function means the engine's generator. It is shared by
// all containers.
std::function<float()>& RandomSource() {
    static std::function<float()> source;
    return source;
}

float NextRandom() {
    return RandomSource() ? RandomSource()() : Random::Value();
}

}  // namespace

void ManadedRandomContainer::SetRandomSource(std::function<float()> source) {
    RandomSource() = std::move(source);
}

int ManadedRandomContainer::GetCounter(int index) const {
    const auto it = _counters.find(index);
    return it == _counters.end() ? 0 : it->second;
}

int ManadedRandomContainer::GetNextOf(const View& sequence) {
    // Counted before choosing, so an entry with period 1 is due on every draw.
    for (int i = 0; i < sequence.Size(); ++i) ++_counters[i];
    int chosen = TryGeByCounterOf(sequence);
    if (chosen < 0) chosen = GetNearestInRangeOf(GetRandomByWeightOf(sequence), sequence);
    // Another entry that was due as well keeps its count and is still due at the next draw.
    _counters[chosen] = 0;
    return chosen;
}

int ManadedRandomContainer::TryGeByCounterOf(const View& sequence) const {
    for (int i = sequence.Size() - 1; i >= 0; --i)
        if (sequence[i].period > 0 && GetCounter(i) >= sequence[i].period) return i;
    return -1;
}

int ManadedRandomContainer::GetRandomByWeightOf(const View& sequence) {
    float total = 0.0f;
    for (int i = 0; i < sequence.Size(); ++i) total += sequence[i].weight;
    // With weights 1, 3 and 6 and a random 0.35 the target is 3.5; the sums run 1, 4, so index 1
    // is chosen.
    const float target = total * NextRandom();
    float sum = 0.0f;
    for (int i = 0; i < sequence.Size(); ++i) {
        sum += sequence[i].weight;
        if (sum >= target) return i;
    }
    return 0;
}

bool ManadedRandomContainer::CounterInRangeOf(int index, const View& sequence) const {
    if (index < 0 || index >= sequence.Size()) return false;
    const Data entry = sequence[index];
    if (entry.period < 1) return false;
    // The comparison is strict: with period 8 and range 0.25 a counter of 6 gives 0.75 and is not
    // in range, while 7 is.
    return static_cast<float>(GetCounter(index)) / static_cast<float>(entry.period) > 1.0f - entry.range;
}

int ManadedRandomContainer::GetNearestInRangeOf(int index, const View& sequence) const {
    // Moves towards lower indexes: if 3 was drawn and 1 is the nearest in range, 1 is returned.
    for (int i = index; i >= 0; --i)
        if (CounterInRangeOf(i, sequence)) return i;
    return index;
}

}  // namespace wf::storage
