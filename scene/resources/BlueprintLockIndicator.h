#pragma once
// The lock badge over a blueprint that is not unlocked yet: an icon and a background coloured after the
// blueprint's kind. Made by BlueprintLockIndicatorFactory under the parent it marks.

#include "engine/scene/RefSerializer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "settings/ResourceViewSettings.h"

namespace wf::scene {

class BlueprintLockIndicator : public FactoryProduct {
public:
    // A product of the BlueprintLockIndicatorFactory under parent, initialised for the kind; none, with an
    // error logged, without a factory.
    static BlueprintLockIndicator* Create(Transform* parent, settings::IconType iconType);

    // The icon's sprite and the background's colour from the kind's blueprint icon record (the settings
    // fall back to the Blueprint record); an error is logged and nothing changes without a record.
    void Initialize(settings::IconType iconType);

    void SetIcon(Image* icon) { _icon.Reset(icon); }
    void SetBackground(Graphic* background) { _background.Reset(background); }

private:
    Ref<Image> _icon;
    Ref<Graphic> _background;

public:
    WF_SERIALIZABLE(BlueprintLockIndicator, WF_FIELD(_icon), WF_FIELD(_background))
};

class BlueprintLockIndicatorFactory : public Factory<BlueprintLockIndicatorFactory, BlueprintLockIndicator> {
public:
    using FactoryType = Factory<BlueprintLockIndicatorFactory, BlueprintLockIndicator>;
    WF_SERIALIZABLE_BASES(BlueprintLockIndicatorFactory, FactoryType)
};

}  // namespace wf::scene
