/*
 * Shows one weapon slot of a character and sets up the hero's attack for the chosen weapon.
 * SwitchActive decides whether this slot holds the id: if so, Select picks the tool, creates the
 * view and copies the descriptor's values to the attack; if not, the view is destroyed. The view's
 * trail is also listed with the parent tool, so the two must be added and removed together.
 */
#include "equipment/CharacterWeapon.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"

namespace wf::equipment {

void CharacterWeapon::Start() {
    // The stored id is only a starting value; a switch that came before Start must not be undone
    // by it.
    if (!_switched && !_id.empty()) SwitchActive(_id);
}

void CharacterWeapon::OnDestroy() {
    ReturnView();
}

void CharacterWeapon::SwitchActive(const std::string& id) {
    // Set even when the id isn't held, as that is a decision too.
    _switched = true;
    const bool holds = std::find(_ids.begin(), _ids.end(), id) != _ids.end();
    gameObject()->SetActive(holds);
    if (holds)
        Select(id);
    else
        ReturnView();
}

void CharacterWeapon::ReturnView() {
    if (CharacterWeaponView* view = _view.Get()) {
        // The trail leaves the tool's list before its view is destroyed, so the list keeps no
        // reference to a dead trail.
        if (TrailRenderer* trail = view->Trail(); trail && Tool())
            std::erase_if(Tool()->TrailRenderers(),
                          [&](const Ref<TrailRenderer>& t) { return t.Get() == trail; });
        view->Destroy();
    }
    _view.Reset(nullptr);
}

session::CharacterTool* CharacterWeapon::Tool() {
    // Looked up on first use and again while none is found.
    if (!_tool) _tool.Reset(gameObject()->GetComponentInParent<session::CharacterTool>(true));
    return _tool.Get();
}

creatures::PlayerAttackTrigger* CharacterWeapon::AttackTrigger() const {
    // Null also when the controller's trigger is of another type, so callers check it.
    return _toolController ? dynamic_cast<creatures::PlayerAttackTrigger*>(_toolController->AttackTrigger())
                           : nullptr;
}

void CharacterWeapon::Select(const std::string& id) {
    _id = id;
    if (_toolController) _toolController->SelectTool(_toolAction);
    // Selecting the same id again keeps its view; another id replaces it.
    if (_view && _view->Type() != id) ReturnView();
    if (!_view && CharacterWeaponViewFactory::Instance()) {
        _view.Reset(CharacterWeaponView::Create(id, GetTransform()));
        if (_view && _view->Trail() && Tool()) Tool()->TrailRenderers().emplace_back(_view->Trail());
    }
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    const settings::WeaponDescriptor* descriptor =
        gameSettings ? gameSettings->GetWeaponDescriptor(id) : nullptr;
    creatures::PlayerAttackTrigger* trigger = AttackTrigger();
    if (trigger) trigger->OnWeaponSelected(this);
    // By now the tool, view and trigger have already changed; without a descriptor only the radius
    // and the attack keep their former values.
    if (!descriptor) {
        Debug::LogError("Weapon " + id + " has no descriptor");
        return;
    }
    if (trigger) trigger->SetRadius(descriptor->AttackRadius());
    creatures::PlayerCharacterAttack* attack = _attack.Get();
    if (!attack) {
        Debug::LogError("Weapon " + id + " has no attack");
        return;
    }
    attack->SetProjectileDescriptor(descriptor->Projectile());
    attack->SetTiming(descriptor->StartAttackTime(), descriptor->AttackPeriod());
    attack->SetVfx(_vfx.Get());
    attack->SetBulletAnchor(_bulletAnchor.Get());
    attack->SetToolAction(_toolAction);
    attack->SetToolActionCount(_toolActionCount);
    attack->SetAttackAngle(gameSettings->GetWeaponAttackAngle(_toolAction));
    attack->SetCurrentWeaponType(descriptor->GetWeaponType());
    // Zero or less means no override and leaves the attack's damage as it is.
    if (_damageOverride > 0) attack->SetDamage(_damageOverride);
}

}  // namespace wf::equipment

WF_COMPONENT(wf::equipment::CharacterWeapon, "CharacterWeapon");
