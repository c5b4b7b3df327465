#pragma once
// The hero's special ability on the HUD. The equipped weapon decides the ability (the save's current
// ability type, None without one); the button shows that ability's icon, fills its charge over time (the
// save's AbilityCharge, which hits and pick-ups raise elsewhere) and fires the ability once the charge is
// full, emptying it. Every change of the ability, also to None, empties the charge, so the charge starts
// anew whenever the HUD is made. The charge bar elsewhere on the HUD shows the same charge as a fill.
//
// A development override (set from the developer console) shows its ability on the live button and
// fires it at every click without charge; None removes it. Main thread only.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "session/hud/IAbilityAttackSpawner.h"
#include "settings/SectionEnums.h"
#include "ui/buttons/NimboButton.h"
#include "ui/images/RoundedRectImage.h"

namespace wf::session {

class AbilityAttackButton : public Component {
public:
    using AbilityAttackType = settings::AbilityAttackType;

    // The development override; None when there is none. Setting another value re-applies the saved
    // ability on the button made last, so the override shows at once.
    static AbilityAttackType DevelopmentAbilityAttackType() { return _developmentAbilityAttackType; }
    static void SetDevelopmentAbilityAttackType(AbilityAttackType type);

    void OnCurrentAbilityAttackTypeChanged(AbilityAttackType type);
    void OnAbilityChargeChanged(float charge);
    // The click: fires with the override, or with the saved ability once its charge is full.
    void UseAbilityAttack();
    // Fires the ability from the hero through the level's spawner and reports it (the play session's
    // AbilityAttackUsed).
    void CreateAbilityAttack(AbilityAttackType type);

    float ChargeSpeed() const { return _abilityChargeSpeed; }
    // The part of the charge still missing, as the cover over the icon shows it.
    float ChargeCover() const { return _chargeScale ? _chargeScale->FillAmount() : 0.0f; }

    // For HUDs built in code; designers set the fields.
    void SetParts(Image* icon, Image* chargeScale, ui::NimboButton* button) {
        _icon.Reset(icon);
        _chargeScale.Reset(chargeScale);
        _button.Reset(button);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static AbilityAttackType _developmentAbilityAttackType;
    static Ref<AbilityAttackButton> _developmentInstance;

    Ref<Image> _icon;
    Ref<Image> _chargeScale;
    Ref<ui::NimboButton> _button;
    float _abilityChargeSpeed = 0;
    SubscriptionId _click = 0;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE(AbilityAttackButton, WF_FIELD(_icon), WF_FIELD(_chargeScale), WF_FIELD(_button))
};

// The same charge as a fill from 0 to 1, shown while enabled.
class AbilityAttackChargeBar : public Component {
public:
    void OnAbilityChargeChanged(float charge);
    void SetProgressBar(ui::RoundedRectFillImage* bar) { _progressBar.Reset(bar); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::RoundedRectFillImage> _progressBar;
    EventConnection _charge;

public:
    WF_SERIALIZABLE(AbilityAttackChargeBar, WF_FIELD(_progressBar))
};

}  // namespace wf::session
