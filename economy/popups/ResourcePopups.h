#pragma once
// Short-lived pooled popups over the world and the HUD: the number that rises over a creature that takes
// damage (or the dodge word), the "+N" that rises near the harvesting hero, and a resource icon that
// drifts up and fades out. Each returns to its factory when its show ends.

#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/scene/RefSerializer.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "scene/factories/TypedFactory.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "scene/helpers/Helpers.h"
#include "settings/SettingsEnums.h"
#include "ui/hud/IResourceIconPopups.h"
#include "ui/values/UIIntTextValue.h"

namespace wf::economy {

// The damage number; two templates keyed by whether the level is an arena.
class SimpleCounter : public scene::TypedFactoryProduct<bool> {
public:
    static constexpr std::string_view kDodgeKey = "dodge_key";
    static constexpr float kRiseSpeed = 75.0f;  // label units per second
    static constexpr float kFadeTime = 0.2f;

    // A popup of the level's kind (arena or not) at the world position; none, logged, without a factory.
    static SimpleCounter* Create(int count, Vector3 position, Color colour);
    void Initialize(int count, Vector3 position, Color colour);

    int Value() const { return _value; }
    // The world position the popup stands over.
    Vector3 WorldPosition() const { return _position; }
    // 0 shows the dodge word in capitals; others "+25" or "-25".
    void SetValue(int value);
    void UpdatePosition();

    void SetText(Text* text) { _text.Reset(text); }
    Text* GetText() const { return _text.Get(); }

protected:
    void Update() override { UpdatePosition(); }
    void OnDisable() override;

private:
    Routine ShowRoutine();

    Ref<Text> _text;
    Vector3 _position;
    int _value = 0;
    scene::Helpers::WorldToRectPlacement _placement;

public:
    using Product = scene::TypedFactoryProduct<bool>;
    WF_SERIALIZABLE_DERIVED(SimpleCounter, Product, WF_FIELD(_text))
};

class SimpleCounterFactory : public scene::TypedFactory<SimpleCounterFactory, SimpleCounter, bool> {
public:
    using FactoryType = scene::TypedFactory<SimpleCounterFactory, SimpleCounter, bool>;
    WF_SERIALIZABLE_BASES(SimpleCounterFactory, FactoryType)
};

// The "+N" of a harvest: rises from a random point near the collector for 1 s, fading out.
class CollectResourceCounter : public scene::FactoryProduct {
public:
    static constexpr float kRiseSpeed = 75.0f;
    static constexpr float kHeightAboveSpawn = 2.0f;
    static constexpr float kOutlineShare = 0.2f;
    // The label's tint is white blended towards the text beige by a random share.
    // The palette's text beige; this one when the palette cannot be read.
    static Color TextBeige();

    // A popup near the collector, then count added to its value; none, logged, without a factory.
    static CollectResourceCounter* Create(Transform& collector);
    static CollectResourceCounter* Create(Transform& collector, int count);
    void Initialize(Transform& collector);

    int Value() const { return _value; }
    void SetValue(int value);
    void AddCount(int count) { SetValue(_value + count); }
    void SetOutlineAlfa(float alpha);
    void UpdatePosition();

    Vector3 SpawnPoint() const { return _spawnPoint; }
    void SetText(Text* label, ui::UIIntTextValue* amount) {
        _text.Reset(label);
        _amountText.Reset(amount);
    }
    Text* GetText() const { return _text.Get(); }
    // The amount between the widget's prefix and postfix ("+" and none in the sample data).
    ui::UIIntTextValue* GetAmountText() const { return _amountText.Get(); }
    // The outline effects' colours (their alpha follows the label's).
    const std::vector<Color>& OutlineColors() const { return _outline; }
    void SetOutlineColors(std::vector<Color> colors) { _outline = std::move(colors); }

protected:
    void Update() override { UpdatePosition(); }

private:
    Routine ShowRoutine();

    Ref<Text> _text;
    Ref<ui::UIIntTextValue> _amountText;
    std::vector<Color> _outline;
    Vector3 _spawnPoint;
    int _value = 0;
    scene::Helpers::WorldToRectPlacement _placement;

public:
    WF_SERIALIZABLE(CollectResourceCounter, WF_FIELD(_text), WF_FIELD(_amountText), WF_FIELD(_outline))
};

class CollectResourceCounterFactory
    : public scene::Factory<CollectResourceCounterFactory, CollectResourceCounter> {
public:
    using FactoryType = scene::Factory<CollectResourceCounterFactory, CollectResourceCounter>;
    WF_SERIALIZABLE_BASES(CollectResourceCounterFactory, FactoryType)
};

// A resource icon that drifts _distance up in _moveTime while fading in, then fades out (1.75 s with the
// defaults).
class ResourceIconPopup : public scene::FactoryProduct {
public:
    static ResourceIconPopup* Create(settings::ResourceType type, Vector3 position);
    void Initialize(settings::ResourceType type, Vector3 position);

    void SetImage(Image* image) { _image.Reset(image); }
    Image* GetImage() const { return _image.Get(); }

protected:
    void OnDisable() override;

private:
    Ref<Image> _image;
    float _distance = 200.0f;
    float _moveTime = 1.5f;
    float _fadeTime = 0.25f;

public:
    WF_SERIALIZABLE(ResourceIconPopup, WF_FIELD(_image), WF_FIELD(_distance), WF_FIELD(_moveTime),
                    WF_FIELD(_fadeTime))
};

// Also the HUD's way to its icon popups: a HUD element given this factory shows its popups through it.
class ResourceIconPopupFactory : public scene::Factory<ResourceIconPopupFactory, ResourceIconPopup>,
                                 public ui::IResourceIconPopups {
public:
    using FactoryType = scene::Factory<ResourceIconPopupFactory, ResourceIconPopup>;
    // A popup from this factory, under its own object; none, with the error logged, without a template.
    void ShowResourceIconPopup(settings::ResourceType type, Vector3 position) override;

    WF_SERIALIZABLE_BASES(ResourceIconPopupFactory, FactoryType)
};

}  // namespace wf::economy

// The factory is compiled once, in its source, not in every file that creates or returns its products.
extern template class wf::scene::FactoryBase<wf::economy::SimpleCounterFactory,
                                             wf::economy::SimpleCounterFactory::Product>;
extern template class wf::scene::TypedFactory<wf::economy::SimpleCounterFactory,
                                              wf::economy::SimpleCounterFactory::Product,
                                              wf::economy::SimpleCounterFactory::Key>;
