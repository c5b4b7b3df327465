#pragma once
// An item of a weighted random choice: Weight is its relative chance. Game-free, so it sits in the utility
// library: the designer records (settings) draw by it as well as the scene's lists.

namespace wf::lark {

class IRandomWeighted {
public:
    virtual ~IRandomWeighted() = default;
    virtual float Weight() const = 0;
};

}  // namespace wf::lark
