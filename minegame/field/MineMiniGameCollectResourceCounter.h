#pragma once
// The floating amount over a burst of mine resources: it shows at a world position in a random blend of
// white and the palette's beige, then rises 75 units a second (game time) while it fades out, and goes
// back to its factory once a second has passed. AddCount raises the amount while it floats.

#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/text/Text.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "ui/effects/OutlineScrollHider.h"
#include "ui/values/UIIntTextValue.h"

namespace wf::minegame {

class MineMiniGameCollectResourceCounterFactory;

class MineMiniGameCollectResourceCounter : public scene::FactoryProduct {
public:
    static constexpr float RiseHeight = 75.0f;

    // A counter at the world position under parent, showing 0 (then count); null (logged) without a
    // template.
    static MineMiniGameCollectResourceCounter* Create(MineMiniGameCollectResourceCounterFactory& factory,
                                                      Transform* parent, const Vector3& position);
    static MineMiniGameCollectResourceCounter* Create(MineMiniGameCollectResourceCounterFactory& factory,
                                                      Transform* parent, const Vector3& position, int count);

    int Value() const { return _value; }
    void SetValue(int value);
    void AddCount(int count) { SetValue(_value + count); }

    void SetParts(Text* text, ui::UIIntTextValue* amountText, std::vector<ui::Outline*> outlines);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine ShowRoutine();
    void SetAlpha(float text, float outlines);

    Ref<Text> _text;
    Ref<ui::UIIntTextValue> _amountText;
    std::vector<Ref<ui::Outline>> _outline;
    int _value = 0;

public:
    WF_SERIALIZABLE(MineMiniGameCollectResourceCounter, WF_FIELD(_text), WF_FIELD(_amountText),
                    WF_FIELD(_outline))
};

class MineMiniGameCollectResourceCounterFactory
    : public scene::Factory<MineMiniGameCollectResourceCounterFactory, MineMiniGameCollectResourceCounter> {};

}  // namespace wf::minegame
