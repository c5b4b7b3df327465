/*
 * Links the save's ability type and charge to the HUD and turns clicks into fired abilities. A
 * change of type sets visibility, icon and charge speed and then writes a charge of zero; the
 * charge event in turn redraws the cover and the bar. Update adds to the charge in the save
 * instead of a local copy, so the button, the bar and the click check share one value. The
 * development override is laid over the saved type when it is read and is not written to the save.
 */
#include "session/hud/AbilityAttackButton.h"

#include <algorithm>

#include "creatures/core/CharacterHealth.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "session/location/Location.h"
#include "session/manager/GameSession.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"

namespace wf::session {

namespace {

using settings::AbilityAttackType;

// Read from the settings at each call; without settings a full charge counts as 100.
float ChargeValue() {
    const settings::GameSettings* game = settings::GameSettings::NullableInstance();
    return game ? game->AbilityChargeValue() : 100.0f;
}

// With a full value of 20, a charge of 10 gives 0.5 and one of 25 is clamped to 1. A full value of
// zero or less counts as charged, which also avoids dividing by zero.
float ChargePart(float charge) {
    const float full = ChargeValue();
    return full > 0 ? std::clamp(charge / full, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

AbilityAttackType AbilityAttackButton::_developmentAbilityAttackType = AbilityAttackType::None;
Ref<AbilityAttackButton> AbilityAttackButton::_developmentInstance;

// Hands over the saved type, since the handler puts the override in its place itself and None thus
// brings the saved ability back. The handler also empties the charge, so only a real change of the
// override may reach it.
void AbilityAttackButton::SetDevelopmentAbilityAttackType(AbilityAttackType type) {
    if (type == _developmentAbilityAttackType) return;
    _developmentAbilityAttackType = type;
    AbilityAttackButton* button = _developmentInstance.Get();
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    if (button && inventory) button->OnCurrentAbilityAttackTypeChanged(inventory->CurrentAbilityAttackType());
}

void AbilityAttackButton::Awake() {
    if (ui::NimboButton* button = _button.Get()) _click = button->AddOnClick([this] { UseAbilityAttack(); });
    _developmentInstance.Reset(this);
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    if (!inventory) return;
    _connections.push_back(inventory->CurrentAbilityAttackTypeChanged.Connect(
        [this](AbilityAttackType type) { OnCurrentAbilityAttackTypeChanged(type); }));
    _connections.push_back(
        inventory->AbilityChargeChanged.Connect([this](float charge) { OnAbilityChargeChanged(charge); }));
    // The type goes first because its handler empties the charge; the next call then draws the
    // value that is left.
    OnCurrentAbilityAttackTypeChanged(inventory->CurrentAbilityAttackType());
    OnAbilityChargeChanged(inventory->AbilityCharge());
}

// The handlers capture this, so they must all be gone before the object is.
void AbilityAttackButton::OnDestroy() {
    if (ui::NimboButton* button = _button.Get(); button && _click) button->RemoveOnClick(_click);
    _click = 0;
    _connections.clear();
}

void AbilityAttackButton::OnCurrentAbilityAttackTypeChanged(AbilityAttackType type) {
    if (_developmentAbilityAttackType != AbilityAttackType::None) type = _developmentAbilityAttackType;
    // This deactivates the object that carries the component. The subscriptions last until
    // OnDestroy, so a hidden button still hears of the next ability and shows itself again.
    GetGameObject().SetActive(type != AbilityAttackType::None);
    const settings::GameSettings* game = settings::GameSettings::NullableInstance();
    if (type == AbilityAttackType::None || !game) {
        _abilityChargeSpeed = 0;
    } else {
        const settings::AbilityAttackDescriptor* descriptor = game->GetAbilityDescriptor(type);
        _abilityChargeSpeed = game->AutoChargeAbility() && descriptor ? descriptor->ChargeSpeed() : 0.0f;
        if (Image* icon = _icon.Get()) {
            const std::optional<settings::AtlasSprite> sprite = game->GetAbilityIcon(type);
            // An ability without an icon clears the sprite instead of keeping the one of the
            // ability before.
            icon->SetSprite(sprite ? Sprite::Named(sprite->name) : nullptr);
        }
    }
    // A new ability starts from an empty charge, also when the ability goes.
    if (auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>()) inventory->SetAbilityCharge(0);
}

void AbilityAttackButton::Update() {
    // A speed of 0 means no ability, no settings, no descriptor or no auto charge. At a speed of
    // 10 a frame of 0.02 seconds adds 0.2.
    if (_abilityChargeSpeed <= 0) return;
    // Not capped here: the charge may pass the full value.
    if (auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>())
        inventory->SetAbilityCharge(inventory->AbilityCharge() + _abilityChargeSpeed * Time::DeltaTime());
}

void AbilityAttackButton::OnAbilityChargeChanged(float charge) {
    // The cover shows what is missing: 5 of 20 gives a fill of 0.75.
    if (Image* cover = _chargeScale.Get()) cover->SetFillAmount(1.0f - ChargePart(charge));
}

void AbilityAttackButton::UseAbilityAttack() {
    // Before the hero has spawned a click does nothing, with the override too, and the charge is
    // kept.
    if (!Location::WasPlayerSpawned()) return;
    if (_developmentAbilityAttackType != AbilityAttackType::None) {
        CreateAbilityAttack(_developmentAbilityAttackType);
        return;
    }
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    if (!inventory) return;
    const AbilityAttackType type = inventory->CurrentAbilityAttackType();
    if (type == AbilityAttackType::None || inventory->AbilityCharge() < ChargeValue()) return;
    CreateAbilityAttack(type);
    // Set to zero, not lowered by the full value, so a charge of 25 with 20 needed leaves 0 and
    // not 5.
    inventory->SetAbilityCharge(0);
}

// A missing hero is passed on as null health. A missing spawner is logged, and the session event
// is raised either way.
void AbilityAttackButton::CreateAbilityAttack(AbilityAttackType type) {
    const Location* location = Location::Instance();
    PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
    if (auto* spawner = FindObjectOfType<IAbilityAttackSpawner>())
        spawner->SpawnAbilityAttack(type, hero ? hero->GetCharacterHealth() : nullptr);
    else
        Debug::LogError("AbilityAttackButton: the level has no ability factory; the ability is not fired.");
    if (GameSession* game = GameSession::Instance()) game->AbilityAttackUsed.Invoke(type);
}

// ---- the charge bar ----

void AbilityAttackChargeBar::OnEnable() {
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    if (!inventory) return;
    _charge =
        inventory->AbilityChargeChanged.Connect([this](float charge) { OnAbilityChargeChanged(charge); });
    // Changes made while the bar was disabled were not heard, so the current charge is drawn at
    // once.
    OnAbilityChargeChanged(inventory->AbilityCharge());
}

void AbilityAttackChargeBar::OnDisable() {
    _charge = {};
}

void AbilityAttackChargeBar::OnAbilityChargeChanged(float charge) {
    if (ui::RoundedRectFillImage* bar = _progressBar.Get()) bar->SetFillAmount(ChargePart(charge));
}

}  // namespace wf::session

WF_COMPONENT(wf::session::AbilityAttackButton, "AbilityAttackButton");
WF_COMPONENT(wf::session::AbilityAttackChargeBar, "AbilityAttackChargeBar");
