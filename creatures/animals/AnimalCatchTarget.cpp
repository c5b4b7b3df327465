#include "creatures/animals/AnimalCatchTarget.h"

#include <algorithm>
#include <cmath>

#include "creatures/animals/AnimalFarms.h"
#include "creatures/animals/PlayerAnimalCatcher.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "scene/effects/CustomVfx.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "settings/GameSettings.h"

namespace wf::creatures {

void AnimalCatchTarget::BeginHunt(PlayerAnimalCatcher& catcher) {
    catcher.FinishHunt(*this);
    if (scene::FeedbacksLibrary* library = scene::FeedbacksLibrary::Instance()) library->GetAnimal()->Play();
    if (_catchEffect != scene::CustomVfxType::None && gameObject())
        scene::CustomVfx::Create(_catchEffect, GetTransform().Position());
    // The farm animal goes back to its pool (the sack view has already taken its object out of the world).
    if (!gameObject() || !gameObject()->ActiveSelf()) return;
    if (auto* animal = GetGameObject().GetComponent<AIFarmAnimal>()) {
        // A pool may hand the object out again, so the release asks the factory for another instead.
        if (animal->ReturnedToFactory.HasHandlers()) catcher.ForgetAnimalObject(GetGameObject());
        animal->Destroy();
    }
    // An animal no factory made just leaves the world.
    if (GetGameObject().ActiveSelf()) GetGameObject().SetActive(false);
}

void AnimalCatchTarget::ReadyToCollectCooldown() {
    if (!gameObject() || !GetGameObject().ActiveInHierarchy()) return;
    StartRoutine(CooldownRoutine());
}

Routine AnimalCatchTarget::CooldownRoutine() {
    _isReadyToCollect = false;
    const settings::GameSettings* settings = settings::GameSettings::NullableInstance();
    const float time = settings ? settings->AnimalCatchCooldownTime() : 0.0f;
    float t = 0;
    while (t < time) {
        t += Time::DeltaTime();
        SetFlash(std::clamp(2.0f * std::sin(8.0f * t), 0.0f, 1.0f));
        co_await NextFrame{};
    }
    SetFlash(0);
    _isReadyToCollect = true;
}

void AnimalCatchTarget::SetFlash(float t) {
    _flash = std::clamp(t, 0.0f, 1.0f);
    Renderer* renderer = _meshRenderer.Get();
    if (!renderer || _flashMaterialIndex < 0 ||
        _flashMaterialIndex >= static_cast<int>(renderer->SharedMaterials().size()))
        return;
    static const int mainColorId = Shader::PropertyToID("_MainColor");
    renderer->GetPropertyBlock(_propertyBlock, _flashMaterialIndex);
    _propertyBlock.SetColor(mainColorId, Color::Lerp(_strokeColor, Color::red, _flash));
    renderer->SetPropertyBlock(_propertyBlock, _flashMaterialIndex);
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::AnimalCatchTarget, "AnimalCatchTarget");
