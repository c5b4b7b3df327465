#pragma once
// Fixed-size ring buffers of the last values, averaged over every slot: until the cache has received as
// many values as its length, the zero slots count too. Not synchronised.

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "engine/core/MathTypes.h"

namespace wf::lark {

template <class T>
class HistoryCache {
public:
    // A length below 1 throws std::invalid_argument.
    explicit HistoryCache(int length) : _history(CheckedLength(length)) {}
    virtual ~HistoryCache() = default;

    virtual T GetAverage() const = 0;

    // Writes over the oldest value once the cache is full.
    void Append(const T& value) {
        _history[_idx] = value;
        if (++_idx == _history.size()) _idx = 0;
    }

    // Every slot back to zero, writing from the first again.
    void Clear() {
        for (T& slot : _history) slot = T{};
        _idx = 0;
    }

    const std::vector<T>& History() const { return _history; }

private:
    static std::size_t CheckedLength(int length) {
        if (length < 1) throw std::invalid_argument("A history cache holds at least one value.");
        return std::size_t(length);
    }

    std::vector<T> _history;
    std::size_t _idx = 0;
};

class FloatHistoryCache : public HistoryCache<float> {
public:
    using HistoryCache::HistoryCache;
    // The arithmetic mean of all slots.
    float GetAverage() const override;
};

class Vector2HistoryCache : public HistoryCache<Vector2> {
public:
    using HistoryCache::HistoryCache;
    Vector2 GetAverage() const override;
};

class Vector3HistoryCache : public HistoryCache<Vector3> {
public:
    using HistoryCache::HistoryCache;
    Vector3 GetAverage() const override;
};

}  // namespace wf::lark
