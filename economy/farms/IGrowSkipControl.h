#pragma once
// What a farm plot asks of the zone beside it that offers to skip its grow timer (a button over the plot,
// paid with a ticket or a rewarded video). The zone sits with the world UI, above the economy; the plot
// names it in its "_skipGrowButtonHandler" field, binds itself when it starts and hides the button when
// it becomes ready.

namespace wf::economy {

class FarmGrowEmitter;

class IGrowSkipControl {
public:
    virtual ~IGrowSkipControl() = default;
    virtual void Initialize(FarmGrowEmitter* growEmmiter) = 0;
    virtual void HideButton() = 0;
};

}  // namespace wf::economy
