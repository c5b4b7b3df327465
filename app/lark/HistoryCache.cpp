/*
 * Computes the averages of the history caches over all their slots, whose number the constructor
 * keeps at one or more.
 */
#include "app/lark/HistoryCache.h"

#include "app/lark/VectorExtensions.h"

namespace wf::lark {

float FloatHistoryCache::GetAverage() const {
    float sum = 0.0f;
    for (float value : History()) sum += value;
    return sum / float(History().size());
}

Vector2 Vector2HistoryCache::GetAverage() const {
    return Average(History());
}

Vector3 Vector3HistoryCache::GetAverage() const {
    return Average(History());
}

}  // namespace wf::lark
