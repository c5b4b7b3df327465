#pragma once
// A component told when an animator on its object has just written animated property values, so that
// it can redo what depends on them (the UI's behaviours implement it).

namespace wf {

class IAnimatedPropertiesListener {
public:
    virtual ~IAnimatedPropertiesListener() = default;
    virtual void OnDidApplyAnimationProperties() = 0;
};

}  // namespace wf
