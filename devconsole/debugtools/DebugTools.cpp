/*
 * Gives scenes small debugging tools: god mode switches, a dropper for pick-ups, a parade that
 * fights enemy types in turn, a frame rate label, a hero warp and a log of disabled objects.
 * DebugToolButton ties many of them to the user interface by matching its target's type and a text
 * action when clicked. The god mode buttons write static flags on CharacterHealth, so they act on
 * the whole game and not on one character. References are expected before a component wakes, since
 * click handlers are connected in Awake. Most failures are logged and the game goes on.
 */
#include "devconsole/debugtools/DebugTools.h"

#include <cmath>
#include <memory>

#include "app/lark/Enum.h"
#include "creatures/combat/Healing.h"
#include "creatures/core/CharacterHealth.h"
#include "creatures/enemies/AIEnemy.h"
#include "devconsole/debugtools/UIInputField.h"
#include "economy/drops/HoleDropControllers.h"
#include "economy/pickups/XPResource.h"
#include "economy/resources/Resource.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "equipment/EquipmentResource.h"
#include "home/rooms/HomeProducts.h"
#include "home/rooms/HomeRooms.h"
#include "offers/world/OfferResource.h"
#include "scene/resources/BlueprintResource.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"
#include "settings/HomeSettings.h"

namespace wf::devconsole {

using settings::AIEnemyType;
using settings::ResourceType;

// ---- god mode ----

void GodModeButton::SetControls(Button* button, Text* text) {
    _button.Reset(button);
    _textImage.Reset(text);
}

void GodModeButton::Awake() {
    if (_button) _click = _button->onClick.Connect([this] { Flip(); });
    // Paints the button from the flag as it stands. Both calls are virtual, so the derived class
    // picks the flag. With the flag already on the text turns green; with it off nothing changes
    // and the scene's colour remains.
    SetEnabled(Enabled());
}

void GodModeButton::SetEnabled(bool enabled) {
    // Compares with the state last shown by this button, not with the static flag, and repaints
    // only on a change.
    if (enabled == _enabled) return;
    _enabled = enabled;
    if (_textImage) _textImage->SetColor(enabled ? Color(0, 1, 0, 1) : Color(1, 1, 1, 1));
}

bool PlayerGodModeButton::Enabled() const {
    return session::CharacterHealth::PlayerGodMode;
}

void PlayerGodModeButton::SetEnabled(bool enabled) {
    // The flag is written before the base call, because the base may return early when its shown
    // state already matches.
    session::CharacterHealth::PlayerGodMode = enabled;
    GodModeButton::SetEnabled(enabled);
}

bool EnemyGodModeButton::Enabled() const {
    return session::CharacterHealth::EnemyGodMode;
}

void EnemyGodModeButton::SetEnabled(bool enabled) {
    session::CharacterHealth::EnemyGodMode = enabled;
    GodModeButton::SetEnabled(enabled);
}

// ---- drop source ----

void DropSource::DropItem(const std::string& id) {
    equipment::EquipmentResource::Create(id, GetTransform().Position(), Placement,
                                         scene::ResourceBehaviourType::Default);
}

void DropSource::DropAllItems() {
    const auto* game = settings::GameSettings::NullableInstance();
    if (!game) return;
    // Each failure is logged by id and the loop goes on, so one item without a pick-up does not
    // hide the rest.
    for (const auto& descriptor : game->EquipmentDescriptors())
        if (!equipment::EquipmentResource::Create(descriptor.Id(), GetTransform().Position(), Placement,
                                                  scene::ResourceBehaviourType::Default))
            Debug::LogError("Cant drop " + descriptor.Id());
}

void DropSource::DropAllResources() {
    // Goes through every enum value, including None, and asks for an amount of 1 of each.
    for (ResourceType type : lark::Enum::GetValues<ResourceType>())
        if (!economy::Resource::CreateDrop(type, GetTransform().Position(), 1,
                                           scene::ResourceBehaviourType::DontDestroy, Placement))
            Debug::LogError("Cant drop " + ser::NameOrNumber(type) + " resource");
}

void DropSource::DropResource(const std::string& type) {
    // The name is parsed first; one that matches no enum value gives an empty result, and the
    // method does nothing.
    if (const auto parsed = ser::EnumNames<ResourceType>().Parse(type))
        economy::Resource::CreateDrop(*parsed, GetTransform().Position(), 1,
                                      scene::ResourceBehaviourType::DontDestroy, Placement);
}

void DropSource::DropToolOffer(const std::string& upgrade) {
    // Works like DropResource, but the name is that of an upgrade and the drop is a tool offer.
    if (const auto parsed = ser::EnumNames<settings::UpgradeType>().Parse(upgrade))
        offers::OfferResource::Create(settings::OfferResourceType::Tool, *parsed, GetTransform().Position(),
                                      Placement);
}

void DropSource::DropXP(int value) {
    // Experience, health and blueprints are created without the Placement that the other drops
    // carry.
    economy::XPResource::Create(value, GetTransform().Position());
}

void DropSource::DropHealth() {
    creatures::HealthResource::Create(GetTransform().Position());
}

void DropSource::DropBlueprint(const std::string& id) {
    scene::BlueprintResource::Create(id, GetTransform().Position(), false);
}

void DropSource::DropFromHole() {
    // The hole's contents come from the scene's controller, so without one there is nothing to
    // drop and an error is logged.
    if (auto* holes = economy::FossilResourceHoleDropController::Instance())
        holes->DropContents(GetTransform().Position(), Placement);
    else
        Debug::LogError("No fossil hole drop controller to drop a hole's contents");
}

void DropSource::DropHomeProducts() {
    const auto* game = settings::GameSettings::NullableInstance();
    if (!game) return;
    // The drops are made as their products load; the list is logged once every drop asked for has been
    // made. A product that cannot be dropped (outside a home, unknown to the catalogue) is logged at once
    // and does not hold the list back. The loop itself holds one count, so drops made at once cannot end
    // the list before the last one is asked for.
    struct Pending {
        // Ids are added as the drops are made, so the list follows loading order and not catalogue
        // order.
        std::string text;
        std::size_t left = 1;
        void Done() {
            if (--left == 0 && !text.empty()) Debug::Log(text);
        }
    };
    // Shared with the callbacks, which may run after this method has returned; the last one to
    // finish frees it.
    auto pending = std::make_shared<Pending>();
    for (const auto& descriptor : game->HomePartEconomyDescriptors()) {
        // Counted before the request, since the callback may run inside CreateDrop. With one
        // product made at once and a second refused, left goes 1, 2, 1, 2, 1, and the closing Done
        // brings it to 0 and logs the first id.
        ++pending->left;
        const bool asked = home::CreateDrop(descriptor.Id(), GetTransform().Position(),
                                            [pending, id = descriptor.Id()](home::HomeProductPackResource&) {
                                                pending->text += id + "\n";
                                                pending->Done();
                                            });
        if (!asked) {
            Debug::LogError("Cant drop home product " + descriptor.Id());
            // Takes back the count without calling Done; the loop's own count keeps it at 1 or
            // more here, so the list cannot end early.
            --pending->left;
        }
    }
    // Gives up the loop's own count. If all drops are already made the list is logged now,
    // otherwise by the last callback; if every product was refused the text is empty and nothing
    // is logged.
    pending->Done();
}

// ---- enemy parade ----

bool EnemyTestSpawner::IsSkipped(AIEnemyType type) {
    const int value = static_cast<int>(type);
    // An inclusive range by number, so the order of the enum matters: a value inserted between
    // these two would be skipped as well.
    return value >= static_cast<int>(AIEnemyType::OrcsBarracks) &&
           value <= static_cast<int>(AIEnemyType::Cthulhu);
}

// Has to be called before Start to replace the defaults, because Start fills in only what is still
// empty and then begins the parade.
void EnemyTestSpawner::SetEnemySource(EnemyRequest request, AliveCheck alive) {
    _request = std::move(request);
    _alive = std::move(alive);
}

void EnemyTestSpawner::Start() {
    // An empty list stands for every type from 0 to TypeCount - 1; a list set beforehand is kept
    // as it is.
    if (_types.empty())
        for (int type = 0; type < TypeCount; ++type) _types.push_back(static_cast<AIEnemyType>(type));
    if (!_request)
        _request = [](AIEnemyType type, Vector3 position, std::function<void(Component&)> ready) {
            creatures::AIEnemy::Create(
                type, position, Quaternion::identity, false,
                [ready = std::move(ready)](creatures::AIEnemy& enemy) { ready(enemy); });
        };
    if (!_alive)
        _alive = [](Component& enemy) {
            // A component that is not an AIEnemy counts as fallen, so the parade moves on and does
            // not wait for it.
            auto* ai = dynamic_cast<creatures::AIEnemy*>(&enemy);
            return ai && ai->IsAlive();
        };
    StartRoutine(Parade());
}

Routine EnemyTestSpawner::Parade() {
    // The routine is suspended between enemies, so it walks its own copy and is not upset by
    // changes to _types in the meantime.
    const std::vector<AIEnemyType> types = _types;
    for (AIEnemyType type : types) {
        if (IsSkipped(type)) continue;
        auto enemy = std::make_shared<Ref<Component>>();
        // Kept apart from the reference: an empty reference alone could not tell an enemy not yet
        // made from one already gone. Both are shared with the callback because creation may
        // finish in a later frame.
        auto answered = std::make_shared<bool>(false);
        // The routine then waits for the answer, and after that for the enemy to vanish or die. A
        // request that is never answered holds the parade at this type.
        _request(type, GetTransform().Position(), [enemy, answered](Component& created) {
            enemy->Reset(&created);
            *answered = true;
        });
        while (!*answered) co_await NextFrame{};
        while (*enemy && _alive(**enemy)) co_await NextFrame{};
    }
}

// ---- frame rate ----

void FPSDisplay::Awake() {
    // The label starts hidden and is shown by SetEnabled; only the text is switched, so Update
    // keeps counting while it is hidden.
    if (_text) _text->SetEnabled(false);
}

bool FPSDisplay::Enabled() const {
    return _text && _text->IsEnabled();
}

void FPSDisplay::SetEnabled(bool enabled) {
    if (_text) _text->SetEnabled(enabled);
}

void FPSDisplay::Update() {
    // Unscaled time keeps the figure true when the game is slowed or paused through its time
    // scale.
    Count(Time::UnscaledDeltaTime());
}

void FPSDisplay::Count(float unscaledDeltaTime) {
    _time += unscaledDeltaTime;
    ++_frames;
    // Strictly greater, so a total equal to the period waits for one more frame. The figure is the
    // average over the whole period, rounded down, and not the rate of the last frame.
    if (_time > _period) {
        if (_text)
            _text->SetText(std::to_string(static_cast<int>(std::floor(float(_frames) / _time))) + " FPS");
        // Time and frames are cleared together; any time beyond the period is dropped and not
        // carried over.
        _time = 0;
        _frames = 0;
    }
}

// ---- warp ----

void WarpPlayerCharacter::DoWarpPlayerCharacter() {
    auto* location = session::Location::Instance();
    session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
    // Covers no location, no hero and a hero without an agent; each ends in the same warning.
    if (!hero || !hero->Agent()) {
        Debug::LogWarning("No hero to warp to " + GetGameObject().Name());
        return;
    }
    // Moves the hero through its agent and not by setting its transform, to the place of this
    // object.
    hero->Agent()->Warp(GetTransform().Position());
}

// ---- disabling ----

void DisablingDetector::OnDisable() {
    Debug::Log("Disabled " + GetGameObject().Name());
}

// ---- scene buttons ----

void DebugToolButton::SetControls(Button* button, Component* target, std::string action,
                                  std::string argument) {
    _button.Reset(button);
    _target.Reset(target);
    _action = std::move(action);
    _argument = std::move(argument);
}

void DebugToolButton::Awake() {
    if (_button) _click = _button->onClick.Connect([this] { Run(); });
}

void DebugToolButton::Run() {
    // May be null, in which case every cast below gives null and the press ends in the error at
    // the bottom.
    Component* target = _target.Get();
    bool done = false;
    // The target's type is tried before the action, so a DropSource handles its actions only
    // through RunDrop; even "Activate" is not looked at further down for such a target.
    if (auto* source = dynamic_cast<DropSource*>(target)) {
        done = RunDrop(*source);
    } else if (auto* warp = dynamic_cast<WarpPlayerCharacter*>(target);
               warp && _action == "DoWarpPlayerCharacter") {
        warp->DoWarpPlayerCharacter();
        done = true;
    } else if (auto* fps = dynamic_cast<FPSDisplay*>(target); fps && _action == "ShowFPS") {
        // Despite the action's name this is a toggle: a second press hides the label again.
        fps->SetEnabled(!fps->Enabled());
        done = true;
    } else if (auto* field = dynamic_cast<UIIntInputField*>(target); field && _action == "SetValue") {
        field->SetValue(UIIntInputField::Parse(_argument));
        done = true;
    } else if (target && _action == "Activate") {
        // Works for a component of any type not taken by an earlier branch, and switches on the
        // object it sits on.
        target->GetGameObject().SetActive(true);
        done = true;
    }
    if (!done)
        Debug::LogError("The debug button " + GetGameObject().Name() + " has no target for \"" + _action +
                        "\"");
}

// The result tells whether the action name was known, not whether anything was dropped:
// DropResource with an unknown resource name still returns true.
bool DebugToolButton::RunDrop(DropSource& source) {
    if (_action == "DropItem")
        source.DropItem(_argument);
    else if (_action == "DropAllItems")
        source.DropAllItems();
    else if (_action == "DropAllResources")
        source.DropAllResources();
    else if (_action == "DropResource")
        source.DropResource(_argument);
    else if (_action == "DropToolOffer")
        source.DropToolOffer(_argument);
    else if (_action == "DropXP")
        source.DropXP(UIIntInputField::Parse(_argument));
    else if (_action == "DropHealth")
        source.DropHealth();
    else if (_action == "DropBlueprint")
        source.DropBlueprint(_argument);
    else if (_action == "DropFromHole")
        source.DropFromHole();
    else if (_action == "DropHomeProducts")
        source.DropHomeProducts();
    else
        return false;
    return true;
}

}  // namespace wf::devconsole

// The two concrete god mode buttons are registered, while their shared base is not.
WF_COMPONENT(wf::devconsole::PlayerGodModeButton, "PlayerGodModeButton");
WF_COMPONENT(wf::devconsole::EnemyGodModeButton, "EnemyGodModeButton");
WF_COMPONENT(wf::devconsole::DropSource, "DropSource");
WF_COMPONENT(wf::devconsole::EnemyTestSpawner, "EnemyTestSpawner");
WF_COMPONENT(wf::devconsole::FPSDisplay, "FPSDisplay");
WF_COMPONENT(wf::devconsole::WarpPlayerCharacter, "WarpPlayerCharacter");
WF_COMPONENT(wf::devconsole::DisablingDetector, "DisablingDetector");
WF_COMPONENT(wf::devconsole::DebugToolButton, "DebugToolButton");
