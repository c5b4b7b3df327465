#pragma once
// The HUD widget that shows which wave of an arena room's fight is on and how many there are ("2 / 3").
// The room fights show it only for rooms of more than one wave; it starts hidden.

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/text/Text.h"

namespace wf::session {

class ArenaWaveCounter : public Component {
public:
    bool Active() const;
    void SetActive(bool value);
    // Stores count as the wave shown and writes "count / from".
    void UpdateCounter(int count, int from);
    int Wave() const { return _wave; }
    // What the widget reads, or nothing without its text element.
    const Text* CounterText() const { return _counter.Get(); }

    void SetCounterText(Text* text) { _counter.Reset(text); }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Text> _counter;
    int _wave = 1;

public:
    WF_SERIALIZABLE(ArenaWaveCounter, WF_FIELD(_counter), WF_FIELD(_wave))
};

}  // namespace wf::session
