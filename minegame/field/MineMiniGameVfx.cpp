/*
 * Takes effects from the factory, places them at cells and gives each its way back: a delayed
 * destroy for those with a life time, the end of the Travel coroutine for the drill. Both Create
 * functions can return null, so the result needs a check. The drill goes through the general
 * Create and is then reset, because a pooled product can still carry the pose its last run left.
 */
#include "minegame/field/MineMiniGameVfx.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "scene/feedbacks/FeedbacksLibrary.h"

namespace wf::minegame {

MineMiniGameVfx* MineMiniGameVfx::Create(MineMiniGameVfxFactory& factory, MineMiniGameVfxType type, int x,
                                         int y, std::function<void()> callback) {
    // An effect is only a look: a type without a template (designer data) is logged and shows nothing,
    // rather than ending the tool use that asked for it.
    MineMiniGameVfx* effect = nullptr;
    try {
        effect = factory.Create(type, nullptr);
    } catch (const std::invalid_argument& e) {
        Debug::LogError("No mine effect " + ser::NameOrNumber(type) + ": " + e.what());
        return nullptr;
    }
    // Set on each use, so a reused effect gets this caller's callback or an empty one.
    effect->_callback = std::move(callback);
    effect->GetTransform().SetLocalPosition(
        Vector3(static_cast<float>(x), HeightOffset, -static_cast<float>(y)));
    // A life time of 0 or less schedules nothing; such an effect stays until something calls
    // Destroy, as Travel does for the drill.
    if (effect->_lifeTime > 0) effect->DestroyWithDelay(effect->_lifeTime);
    return effect;
}

void MineMiniGameVfx::Destroy() {
    // The member is emptied before the call, so a Destroy reached from inside the callback finds
    // nothing to run again.
    if (std::function<void()> callback = std::exchange(_callback, nullptr)) callback();
    TypedFactoryProduct::Destroy();
}

MineMiniGameDrillVfx* MineMiniGameDrillVfx::Create(MineMiniGameVfxFactory& factory, int x,
                                                   storage::MineMiniGame::CellSelection finalCell) {
    MineMiniGameVfx* effect = MineMiniGameVfx::Create(factory, MineMiniGameVfxType::UseDrill, x, 0);
    auto* drill = dynamic_cast<MineMiniGameDrillVfx*>(effect);
    if (!drill) {
        Debug::LogError("The mine's UseDrill effect is not a drill");
        // The wrong product is already placed in the scene, so it is handed back rather than left
        // there.
        if (effect) effect->Destroy();
        return nullptr;
    }
    if (Animation* animation = drill->GetAnimation()) animation->Stop();
    if (Transform* root = drill->Root()) {
        root->SetLocalPosition(Vector3(0, 0.35f, 0));
        root->SetLocalRotation(Quaternion::identity);
        root->SetLocalScale(Vector3(1, 1, 1));
    }
    drill->StartRoutine(drill->Travel(factory, x, finalCell));
    return drill;
}

Routine MineMiniGameDrillVfx::Travel(MineMiniGameVfxFactory& factory, int x,
                                     storage::MineMiniGame::CellSelection finalCell) {
    const Vector3 from(static_cast<float>(x), HeightOffset, 0);
    const Vector3 to(static_cast<float>(finalCell.x), HeightOffset, -static_cast<float>(finalCell.y));
    // Row 4 takes 4 * 0.075 = 0.3 seconds. Row 0 gives 0, which skips the loop and with it the
    // division by the duration.
    const float duration = static_cast<float>(finalCell.y) * TimePerCell;
    GetTransform().SetLocalPosition(from);
    float elapsed = 0;
    while (elapsed < duration) {
        co_await NextFrame{};
        const float dt = Time::UnscaledDeltaTime();
        elapsed += dt;
        GetTransform().SetLocalPosition(Vector3::Lerp(from, to, std::min(1.0f, elapsed / duration)));
        // Each frame turns the root on from its current rotation; scaling by dt keeps the speed
        // independent of the frame rate.
        if (Transform* root = Root())
            root->SetLocalRotation(root->LocalRotation() *
                                   Quaternion::AngleAxis(_rotationSpeed * dt, Vector3(0, 0, 1)));
    }
    GetTransform().SetLocalPosition(to);
    if (!finalCell.result) {
        if (Animation* animation = GetAnimation()) animation->Play();
        MineMiniGameVfx::Create(factory, MineMiniGameVfxType::NoDestroyHit, finalCell.x, finalCell.y);
        if (auto* feedbacks = scene::FeedbacksLibrary::Instance()) feedbacks->MinePickaxeHitFail()->Play();
        co_await WaitForSecondsRealtime{0.5f};
    }
    Destroy();
}

}  // namespace wf::minegame

WF_COMPONENT(wf::minegame::MineMiniGameVfx, "MineMiniGameVfx");
WF_COMPONENT(wf::minegame::MineMiniGameDrillVfx, "MineMiniGameDrillVfx");
WF_COMPONENT(wf::minegame::MineMiniGameVfxFactory, "MineMiniGameVfxFactory");
