/*
 * Scales one draw by the sum of the weights and returns the first index whose running total
 * reaches it.
 */
#include "app/lark/WeightedRandom.h"

namespace wf::lark {

int RandomByWeight(Rng& random, std::span<const float> weights) {
    float sum = 0.0f;
    for (float weight : weights) sum += weight;
    const double r = random.NextDouble();
    double total = 0.0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        total += double(weights[i]);
        // Weights 1 and 3 with r = 0.5 look for 2: total 1 falls short, total 4 reaches it, so
        // index 1.
        if (r * double(sum) <= total) return int(i);
    }
    return 0;
}

}  // namespace wf::lark
