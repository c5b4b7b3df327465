/*
 * Shows a number that rises, fades and then destroys itself. Create places the counter, tints its
 * text, clears the value and starts ShowRoutine, which decides how long the counter lives. A
 * caller must therefore not rely on the returned pointer once the fade is over, after about a
 * second of game time.
 */
#include "minegame/field/MineMiniGameCollectResourceCounter.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "ui/palette/Palette.h"

namespace wf::minegame {

MineMiniGameCollectResourceCounter* MineMiniGameCollectResourceCounter::Create(
    MineMiniGameCollectResourceCounterFactory& factory, Transform* parent, const Vector3& position) {
    MineMiniGameCollectResourceCounter* counter = nullptr;
    try {
        counter = factory.Create(parent);
    } catch (const std::invalid_argument& e) {
        Debug::LogError(std::string("No mine resource counter: ") + e.what());
        return nullptr;
    }
    counter->GetTransform().SetPosition(position);
    if (Text* text = counter->_text.Get()) {
        const Color beige = ui::Palette::Instance() ? ui::Palette::Instance()->TextBeige : Color(1, 1, 1, 1);
        const float k = Random::Value();
        // Blends from white to beige by the random k, so counters differ slightly: a beige red of
        // 0.8 with k 0.5 gives 0.9. Alpha starts at 0 and is left to SetAlpha.
        const Color tint(1 + (beige.r - 1) * k, 1 + (beige.g - 1) * k, 1 + (beige.b - 1) * k, 0);
        text->SetColor(tint);
    }
    counter->SetAlpha(0, 0);
    counter->SetValue(0);
    counter->StartRoutine(counter->ShowRoutine());
    return counter;
}

MineMiniGameCollectResourceCounter* MineMiniGameCollectResourceCounter::Create(
    MineMiniGameCollectResourceCounterFactory& factory, Transform* parent, const Vector3& position,
    int count) {
    MineMiniGameCollectResourceCounter* counter = Create(factory, parent, position);
    if (counter) counter->AddCount(count);
    return counter;
}

void MineMiniGameCollectResourceCounter::SetValue(int value) {
    _value = value;
    if (ui::UIIntTextValue* amount = _amountText.Get()) amount->SetValue(value);
}

void MineMiniGameCollectResourceCounter::SetParts(Text* text, ui::UIIntTextValue* amountText,
                                                  std::vector<ui::Outline*> outlines) {
    _text.Reset(text);
    _amountText.Reset(amountText);
    // Clearing first makes a second call replace the outlines instead of adding to them.
    _outline.clear();
    for (ui::Outline* outline : outlines) _outline.emplace_back(outline);
}

void MineMiniGameCollectResourceCounter::SetAlpha(float text, float outlines) {
    if (Text* view = _text.Get()) {
        // The colour is read back and only its alpha changed, so the tint chosen in Create
        // survives the fade.
        Color color = view->GetColor();
        color.a = text;
        view->SetColor(color);
    }
    for (const Ref<ui::Outline>& ref : _outline)
        if (ui::Outline* outline = ref.Get()) {
            Color color = outline->EffectColor();
            color.a = outlines;
            outline->SetEffectColor(color);
        }
}

Routine MineMiniGameCollectResourceCounter::ShowRoutine() {
    SetAlpha(1, 1);
    float t = 0;
    while (true) {
        co_await NextFrame{};
        // The test comes after the wait, so the last position and alpha stay up for a frame before
        // the counter goes.
        if (t >= 1) break;
        t += Time::DeltaTime();
        // Only the text's local position moves; the counter's own transform stays where Create put
        // it.
        if (Text* text = _text.Get()) text->GetTransform().SetLocalPosition(Vector3(0, RiseHeight * t, 0));
        // Exponential ease-in of the fade.
        const float alpha = 1.0f - std::pow(2.0f, 10.0f * (t - 1.0f));
        // At t 0.5 alpha is still about 0.97 and at 0.9 it is 0.5, so most of the fade falls at
        // the end.
        SetAlpha(alpha, 0.2f * alpha);
    }
    Destroy();
}

}  // namespace wf::minegame

WF_COMPONENT(wf::minegame::MineMiniGameCollectResourceCounter, "MineMiniGameCollectResourceCounter");
WF_COMPONENT(wf::minegame::MineMiniGameCollectResourceCounterFactory,
             "MineMiniGameCollectResourceCounterFactory");
