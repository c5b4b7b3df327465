#pragma once
// A managed random draw over a sequence of weighted entries: each entry counts the draws since it was last
// chosen, an entry whose counter reaches its period is chosen for certain, and an entry near its period is
// preferred over a drawn entry above it. The counters are kept with the save, so the guarantees carry over
// from one run of the game to the next.

#include <cstdint>
#include <functional>
#include <map>
#include <span>

#include "engine/serialization/Describe.h"

namespace wf::storage {

class ManadedRandomContainer {
public:
    // One entry of a drawn sequence.
    struct Data {
        // Relative chance.
        float weight = 0.0f;
        // The guarantee period in draws; 0 or less means no guarantee.
        int period = 0;
        // The share of the period in which the entry is preferred.
        float range = 0.0f;

        WF_SERIALIZABLE(Data, WF_FIELD(weight), WF_FIELD(period), WF_FIELD(range))
    };

    // A uniform random number in [0, 1]; the engine's shared source unless a test replaces it.
    static void SetRandomSource(std::function<float()> source);

    // Counts a draw for every entry, then chooses: the last entry whose counter reached its period, else one
    // drawn by weight, moved down to the nearest entry in its preferred range; the chosen counter restarts.
    template <class Entry>
    int GetNext(std::span<const Entry> sequence) {
        return GetNextOf(Entries(sequence));
    }

    int GetCounter(int index) const;
    void SetCounter(int index, int value) { _counters[index] = value; }
    template <class Entry>
    void IncrementCounters(std::span<const Entry> sequence) {
        for (int i = 0; i < static_cast<int>(sequence.size()); ++i) ++_counters[i];
    }
    // The last index whose period is above 0 and whose counter reached it; -1 when none.
    template <class Entry>
    int TryGeByCounter(std::span<const Entry> sequence) const {
        return TryGeByCounterOf(Entries(sequence));
    }
    template <class Entry>
    static int GetRandomByWeight(std::span<const Entry> sequence) {
        return GetRandomByWeightOf(Entries(sequence));
    }
    // The entry has a period of at least 1 and counter / period is above 1 - range.
    template <class Entry>
    bool CounterInRange(int index, std::span<const Entry> sequence) const {
        return CounterInRangeOf(index, Entries(sequence));
    }
    // The first index in range from index down to 0; index itself when none is.
    template <class Entry>
    int GetNearestInRange(int index, std::span<const Entry> sequence) const {
        return GetNearestInRangeOf(index, Entries(sequence));
    }

    const std::map<int, int>& Counters() const { return _counters; }

    bool operator==(const ManadedRandomContainer&) const = default;

private:
    // The weight, period and range of each entry, whatever record carries them (Data itself, a record
    // deriving it, or a designer record with members of those names).
    class View {
    public:
        template <class Entry>
        explicit View(std::span<const Entry> sequence)
            : _size(sequence.size()), _at([sequence](std::size_t i) {
                  const Entry& entry = sequence[i];
                  Data data;
                  data.weight = entry.weight;
                  data.period = entry.period;
                  data.range = entry.range;
                  return data;
              }) {}
        int Size() const { return static_cast<int>(_size); }
        Data operator[](int i) const { return _at(static_cast<std::size_t>(i)); }

    private:
        std::size_t _size;
        std::function<Data(std::size_t)> _at;
    };
    template <class Entry>
    static View Entries(std::span<const Entry> sequence) {
        return View(sequence);
    }

    int GetNextOf(const View& sequence);
    int TryGeByCounterOf(const View& sequence) const;
    static int GetRandomByWeightOf(const View& sequence);
    bool CounterInRangeOf(int index, const View& sequence) const;
    int GetNearestInRangeOf(int index, const View& sequence) const;

    std::map<int, int> _counters;

    WF_SERIALIZABLE(ManadedRandomContainer, WF_FIELD(_counters))
};

}  // namespace wf::storage
