/*
 * Takes a badge from the factory under the given parent, then fills its icon and background from
 * the settings record for the icon type. Create returns null when there is no factory or it
 * rejects the request; a missing record still yields a badge, with the look it already had.
 */
#include "scene/resources/BlueprintLockIndicator.h"

#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"

namespace wf::scene {

BlueprintLockIndicator* BlueprintLockIndicator::Create(Transform* parent, settings::IconType iconType) {
    BlueprintLockIndicatorFactory* factory = BlueprintLockIndicatorFactory::Instance();
    if (!factory) {
        Debug::LogError(
            "BlueprintLockIndicator.Create: there is no BlueprintLockIndicatorFactory on the loaded scenes.");
        return nullptr;
    }
    BlueprintLockIndicator* indicator = nullptr;
    try {
        indicator = factory->Create(parent);
    } catch (const std::invalid_argument& e) {
        Debug::LogException(e);
        return nullptr;
    }
    indicator->Initialize(iconType);
    return indicator;
}

void BlueprintLockIndicator::Initialize(settings::IconType iconType) {
    auto gameSettings = settings::GameSettings::Instance();
    const settings::BlueprintIcon* record = gameSettings ? gameSettings->GetBlueprintIcon(iconType) : nullptr;
    if (!record) {
        Debug::LogError(Format("Missing blueprint icon for icon type '{0}'.", int(iconType)));
        return;
    }
    // An empty sprite name clears the sprite, so one set earlier doesn't stay on the badge. Each
    // widget is optional and is skipped when its reference is unset.
    if (_icon) _icon->SetSprite(record->Sprite().empty() ? nullptr : Sprite::Named(record->Sprite()));
    if (_background) _background->SetColor(record->Background());
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::BlueprintLockIndicator, "BlueprintLockIndicator");

WF_COMPONENT(wf::scene::BlueprintLockIndicatorFactory, "BlueprintLockIndicatorFactory");
