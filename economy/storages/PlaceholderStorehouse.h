#pragma once
// The label a storehouse shows while it holds nothing of what its counters follow ("0 / 12").

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/text/Text.h"

namespace wf::economy {

class PlaceholderStorehouse : public Component {
public:
    wf::Text* Text() const { return _text.Get(); }
    void SetText(wf::Text* text) { _text.Reset(text); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<wf::Text> _text;

public:
    WF_SERIALIZABLE(PlaceholderStorehouse, WF_FIELD(_text))
};

}  // namespace wf::economy
