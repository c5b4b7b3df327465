/*
 * Keeps an icon and a number label in step with a resource type and a count. SetCount and Init
 * both write through SetCounterValue, which takes the label's text from the virtual
 * GetCounterText, so a variant changes what is printed by overriding that method alone. The bounce
 * drives the object's own scale, which is why enabling and disabling both put it back to one.
 */
#include "scene/resources/ResourceIndicator.h"

#include "app/core/AANotationNumberFormatter.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "settings/GameSettings.h"

namespace wf::scene {

// ---- ResourceIndicator ----

void ResourceIndicator::SetResourceType(settings::ResourceType type) {
    _resourceType = type;
    // The type is already stored here, so it stays correct when the icon is left alone; None keeps
    // the previous sprite.
    if (type == settings::ResourceType::None || !_iconAutoUpdateEnabled || !_icon) return;
    auto gameSettings = settings::GameSettings::Instance();
    const std::string* icon = gameSettings ? gameSettings->GetResourceIcon(type) : nullptr;
    if (icon) _icon->SetSprite(Sprite::Named(*icon));
}

void ResourceIndicator::SetCount(int value) {
    // Must come before SetCounterValue, which overwrites the old count this compares with.
    if (value != _resourceCount) Bounce();
    SetCounterValue(value);
    CountWasChanged();
}

void ResourceIndicator::Init(settings::ResourceType type, int value) {
    SetResourceType(type);
    SetCounterValue(value);
}

void ResourceIndicator::SetCounterValue(int value) {
    _resourceCount = value;
    if (_counter) _counter->SetText(GetCounterText());
}

std::string ResourceIndicator::GetCounterText() const {
    return Formatter().FormatNumber(static_cast<std::int32_t>(_resourceCount), 1);
}

const app::AANotationNumberFormatter& ResourceIndicator::Formatter() const {
    return app::AANotationNumberFormatter::Default();
}

void ResourceIndicator::Bounce() {
    // Changes in quick succession share the running bounce instead of jumping back to the full
    // scale each time.
    if (_sequence.IsActive()) return;
    Transform& transform = GetTransform();
    transform.SetLocalScale(Vector3::one * kBounceScale);
    _sequence = Tweening::CreateSequence();
    // The id set here is what OnDisable kills the sequence by.
    _sequence.SetId(this).Append(DOScale(transform, 1.0f, kBounceTime).SetEase(Ease::OutQuint));
}

void ResourceIndicator::OnEnable() {
    GetTransform().SetLocalScale(Vector3::one);
}

void ResourceIndicator::OnDisable() {
    // Killed before the reset, or a running bounce could write its own scale over it.
    Tweening::Kill(this);
    GetTransform().SetLocalScale(Vector3::one);
}

void ResourceIndicator::RebuildLayout() {
    if (RectTransform* rect = FindRectTransform(GetGameObject()))
        LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// ---- FactoryResourceIndicator ----

std::string FactoryResourceIndicator::GetCounterText() const {
    // With the flag off, 3 gives "x3", while 1 and 0 give an empty label.
    if (Count() > 1 || _alwaysShowCount) return "x" + ResourceIndicator::GetCounterText();
    return {};
}

// ---- LootResourceIndicator ----

void LootResourceIndicator::SetUpLuckySkin() {
    const lark::ColorScheme scheme = _luckyLootScheme ? *_luckyLootScheme : lark::ColorScheme{};
    if (_back) _back->SetColor(scheme.Item(0));
    if (_outline) _outline->SetColor(scheme.Item(1));
    if (_luckyIndicator) _luckyIndicator->SetActive(true);
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::ResourceIndicator, "ResourceIndicator");

WF_COMPONENT(wf::scene::FactoryResourceIndicator, "FactoryResourceIndicator");

WF_COMPONENT(wf::scene::LootResourceIndicator, "LootResourceIndicator");
