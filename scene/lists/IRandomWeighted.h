#pragma once
// An item of a weighted random choice: Weight is its relative chance.

namespace wf::scene {

class IRandomWeighted {
public:
    virtual ~IRandomWeighted() = default;
    virtual float Weight() const = 0;
};

}  // namespace wf::scene
