/*
 * Sizes and places the two sprites of a warning strip and runs several strips on one timer.
 * OnEnable decides whether strips are available, and the other strip methods obey that. UpdateFill
 * measures against the background's current length, so a new aim shows in the foreground only at
 * the next fill.
 */
#include "creatures/combat/BaseAimLine.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Transform.h"
#include "settings/GameSettings.h"

namespace wf::creatures {

void BaseAimLine::OnEnable() {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // Read only on enabling, so a later change of the setting waits for the next enable. Missing
    // settings count as off.
    _available = gameSettings && gameSettings->EnemyVoidZones();
    Enable(false);
}

void BaseAimLine::Enable(bool value) {
    bool shown = value && _available;
    if (_foreground) _foreground->SetEnabled(shown);
    if (_background) _background->SetEnabled(shown);
    UpdateFill(0);
}

void BaseAimLine::UpdateFill(float fill) {
    if (!_available || !_foreground || !_background) return;
    float height = _background->Size().y;
    _foreground->SetSize(Vector2(_foreground->Size().x, height * fill));
    Transform* own = &_foreground->GetTransform();
    Vector3 local = own->LocalPosition();
    // Keeps the near ends together as a centred sprite grows: with height 8 and fill 0.25 the
    // foreground is 2 long and centred at -3, covering -4 to -2.
    local.y = (fill - 1) * 0.5f * height;
    own->SetLocalPosition(local);
}

void BaseAimLine::UpdateAim(Vector3 position) {
    if (!_available || !_background) return;
    float d = Vector3::Distance(GetTransform().Position(), position);
    _background->SetSize(Vector2(_background->Size().x, d * _scale));
    Transform* own = &_background->GetTransform();
    Vector3 local = own->LocalPosition();
    // The centre lies halfway to the target: for a distance of 4, at 2.
    local.z = d * 0.5f;
    own->SetLocalPosition(local);
}

void BaseAimMultyLine::ForEachAimLine(const std::function<void(BaseAimLine&)>& callback) {
    for (const Ref<BaseAimLine>& line : _aimLines)
        if (line) callback(*line);
}

Routine BaseAimMultyLine::BeginAttack(float time) {
    ForEachAimLine([](BaseAimLine& line) { line.Enable(true); });
    float t = 0;
    while (t < 1) {
        t += Time::DeltaTime() / time;
        ForEachAimLine([t](BaseAimLine& line) { line.UpdateFill(t); });
        co_await NextFrame{};
    }
    ForEachAimLine([](BaseAimLine& line) { line.Enable(false); });
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::BaseAimLine, "BaseAimLine");

WF_COMPONENT(wf::creatures::BaseAimMultyLine, "BaseAimMultyLine");
