#pragma once
// A pooled bar that shows a fraction 0..1: the main fill jumps to each new value while the optional
// trailing fill drains after it, so a hit leaves a visible chunk. Fighters' health uses it; so does any
// other progress shown the same way. HealthBarFactory hands out one template per HealthBarType.

#include <string>

#include "creatures/core/HealthBarType.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "scene/factories/TypedFactory.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "services/text/LocalizedTextModule.h"

namespace wf::session {

class BaseHealthBar : public scene::TypedFactoryProduct<HealthBarType> {
public:
    static constexpr float kTrailTime = 0.5f;
    static constexpr float kGrowTime = 2.0f;

    // A bar of the type from the scene's factory, bound to target and showing the name key; none without a
    // factory or a template of the type (the factory logs the missing template).
    static BaseHealthBar* Create(HealthBarType type, Transform* target, const std::string& ownerName);

    virtual void SetMaxValue(float) {}
    virtual void Initialize(Transform* target, const std::string& ownerName);

    float Value() const { return _value; }
    // Stops a running grow, sets the main fill at once and lets the trailing fill follow over 0.5 s.
    void SetValue(float value);
    // Value = value / initialValue, clamped to 0..1 (0 for a maximum of 0 or less).
    void UpdateHealthValue(float value, float initialValue);

    // The fills grow from 0 over about a second of game time: main t, trailing t x Value.
    void ShowHealthGrow();
    void StopHealthGrow();
    // Both fills jump to 0 and fill to Value over 2 s of unscaled time.
    void GrowHealth();

    Transform* Target() const { return _target.Get(); }
    const std::string& ValueFillId() const { return _valueFillId; }
    Image* MainFill() const { return _image.Get(); }
    Image* TrailingFill() const { return _additionalImage.Get(); }
    services::LocalizedTextModule* OwnerName() const { return _ownerName.Get(); }
    // For bars set up in code.
    void SetFills(Image* main, Image* trailing) {
        _image.Reset(main);
        _additionalImage.Reset(trailing);
    }
    void SetOwnerNameModule(services::LocalizedTextModule* module) { _ownerName.Reset(module); }

    void Destroy() override;

protected:
    void Awake() override;

private:
    Routine ShowHealthGrowRoutine();
    // A tween of the image's fill under this bar's tween id.
    Tween TweenFill(Image& image, float value, float duration);
    void SetFill(Image* image, float value) {
        if (image) image->SetFillAmount(value);
    }

    std::string _valueFillId;
    Ref<Image> _image;
    Ref<Image> _additionalImage;
    Ref<services::LocalizedTextModule> _ownerName;
    RoutineHandle _showHealthGrowRoutine;
    Ref<Transform> _target;
    float _value = 0;

public:
    WF_SERIALIZABLE_DERIVED(BaseHealthBar, scene::TypedFactoryProduct<HealthBarType>, WF_FIELD(_image),
                            WF_FIELD(_additionalImage), WF_FIELD(_ownerName))
};

class HealthBarFactory : public scene::TypedFactory<HealthBarFactory, BaseHealthBar, HealthBarType> {
public:
};

}  // namespace wf::session

// The factory is compiled once, in its source, not in every file that creates or returns its products.
extern template class wf::scene::FactoryBase<wf::session::HealthBarFactory,
                                             wf::session::HealthBarFactory::Product>;
extern template class wf::scene::TypedFactory<wf::session::HealthBarFactory,
                                              wf::session::HealthBarFactory::Product,
                                              wf::session::HealthBarFactory::Key>;
