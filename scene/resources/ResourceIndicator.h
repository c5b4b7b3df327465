#pragma once
// Every number of resources on screen: an icon and a count printed with the shared letter-suffix
// formatter, bouncing when the count changes. Indicators are pooled products keyed by their kind, so a
// building site picks the counter template of its own kind. The variants print differently: a factory's
// indicator shows "x3" (nothing for a single item), a loot indicator has a lucky skin. They sit below the
// play session, whose HUD canvas copies its resource counters from one.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/lark/ColorScheme.h"
#include "engine/scene/RefSerializer.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "scene/resources/IResourceTypeView.h"
#include "settings/SettingsEnums.h"

namespace wf::app {
class AANotationNumberFormatter;
}  // namespace wf::app

namespace wf::scene {

// The kind of an indicator template, and of the counters a building site makes.
enum class ResourceIndicatorType : std::int32_t {
    None = -1,
    Simple = 0,
    Comparable = 1,
    Unlock = 2,
    Floor = 3
};
WF_ENUM_NAMES(ResourceIndicatorType, None, Simple, Comparable, Unlock, Floor)

class ResourceIndicator : public scene::TypedFactoryProduct<ResourceIndicatorType>, public IResourceTypeView {
public:
    static constexpr float kBounceScale = 1.3f;
    static constexpr float kBounceTime = 0.2f;

    settings::ResourceType ResourceType() const override { return _resourceType; }
    // Stores the type; a type other than None also takes the settings' icon of the type, unless the icon
    // is kept by hand (IconAutoUpdateEnabled off).
    void SetResourceType(settings::ResourceType type);

    int Count() const { return _resourceCount; }
    // A value other than the shown one bounces the indicator first; any value rewrites the text and runs
    // CountWasChanged.
    void SetCount(int value);
    // Type and count at once, without a bounce or CountWasChanged.
    void Init(settings::ResourceType type, int value);
    // Stores the count and rewrites the label.
    void SetCounterValue(int value);
    // The text the label shows for the current count.
    virtual std::string GetCounterText() const;

    // Scales to 1.3 at once and back to 1 in 0.2 s; nothing while the last bounce still runs.
    void Bounce();
    bool IsBouncing() const { return _sequence.IsActive(); }

    const app::AANotationNumberFormatter& Formatter() const;
    Image* Icon() const { return _icon.Get(); }
    Text* CounterLabel() const { return _counter.Get(); }
    bool IconAutoUpdateEnabled() const { return _iconAutoUpdateEnabled; }

    // For templates built in code.
    void SetIcon(Image* icon) { _icon.Reset(icon); }
    void SetCounterLabel(Text* label) { _counter.Reset(label); }
    void SetIconAutoUpdateEnabled(bool value) { _iconAutoUpdateEnabled = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }
    // Runs after every SetCount.
    virtual void CountWasChanged() {}

    // Rebuilds the layout under the indicator's rectangle at once (when it has one).
    void RebuildLayout();

private:
    settings::ResourceType _resourceType = settings::ResourceType::None;
    Ref<Image> _icon;
    Ref<Text> _counter;
    bool _iconAutoUpdateEnabled = true;
    Sequence _sequence;
    int _resourceCount = 0;

public:
    using Product = scene::TypedFactoryProduct<ResourceIndicatorType>;
    WF_SERIALIZABLE_DERIVED(ResourceIndicator, Product, WF_FIELD(_resourceType, ser::EnumAsName()),
                            WF_FIELD(_icon), WF_FIELD(_counter), WF_FIELD(_iconAutoUpdateEnabled))
};

// A production line's amount: "x3"; a single item prints nothing unless alwaysShowCount is on.
class FactoryResourceIndicator : public ResourceIndicator {
public:
    std::string GetCounterText() const override;
    bool AlwaysShowCount() const { return _alwaysShowCount; }
    void SetAlwaysShowCount(bool value) { _alwaysShowCount = value; }

private:
    bool _alwaysShowCount = false;

public:
    WF_SERIALIZABLE_DERIVED(FactoryResourceIndicator, ResourceIndicator,
                            WF_MEMBER("alwaysShowCount", _alwaysShowCount))
};

// A loot screen's indicator, which can wear the lucky skin: the back and the outline take the first two
// colours of the lucky scheme and the lucky mark shows.
class LootResourceIndicator : public ResourceIndicator {
public:
    void SetUpLuckySkin();

    void SetSkin(Image* outline, Image* back, GameObject* luckyIndicator,
                 std::shared_ptr<lark::ColorScheme> luckyLootScheme) {
        _outline.Reset(outline);
        _back.Reset(back);
        _luckyIndicator.Reset(luckyIndicator);
        _luckyLootScheme = std::move(luckyLootScheme);
    }

private:
    Ref<Image> _outline;
    Ref<Image> _back;
    Ref<GameObject> _luckyIndicator;
    std::shared_ptr<lark::ColorScheme> _luckyLootScheme;

public:
    WF_SERIALIZABLE_DERIVED(LootResourceIndicator, ResourceIndicator, WF_FIELD(_outline), WF_FIELD(_back),
                            WF_FIELD(_luckyIndicator), WF_FIELD(_luckyLootScheme))
};

}  // namespace wf::scene
