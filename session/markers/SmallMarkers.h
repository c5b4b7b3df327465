#pragma once
// Two small pooled overlay labels: the fish lock, the level a fish needs shown over it while it cannot be
// caught yet (it pops like the other markers and follows the fish every frame), and the nickname over an
// AI-controlled player character, either a name from a fixed list or "Player" and a number. Main thread
// only.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "scene/helpers/Helpers.h"

namespace wf::session {

class FishLock : public scene::FactoryProduct {
public:
    // A lock from the scene's FishLockFactory (under the factory's own transform) showing the level over
    // the anchor; null (logged) without a factory.
    static FishLock* Create(int level, Transform* anchor);

    void Initialize(int level, Transform* anchor);
    void Show();
    void Hide(std::function<void()> callback);
    // Hides, then goes back to the factory.
    void HideAndDestroy();

    Transform* Anchor() const { return _anchor.Get(); }
    Text* TextView() const { return _text.Get(); }
    void SetTextView(Text* text) { _text.Reset(text); }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Transform& Moved();
    void Place();

    Ref<Text> _text;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Transform> _anchor;

public:
    WF_SERIALIZABLE(FishLock, WF_FIELD(_text))
};

class FishLockFactory : public scene::Factory<FishLockFactory, FishLock> {
public:
    using FactoryType = scene::Factory<FishLockFactory, FishLock>;

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE_BASES(FishLockFactory, FactoryType)
};

class AIPlayerNickname : public scene::FactoryProduct {
public:
    static constexpr int kMinNumber = 9900;
    static constexpr int kMaxNumber = 999000;  // exclusive

    // The fixed list the names are drawn from.
    static const std::vector<std::string>& Nicknames();
    // A label from the scene's AIPlayerNicknameFactory over the target; null (logged) without a factory.
    static AIPlayerNickname* Create(Transform* target);

    // Behind the other labels, placed, and named: half the time from the list, else "Player {n}".
    void Initialize(Transform* target);

    Transform* Target() const { return _target.Get(); }
    Text* TextView() const { return _text.Get(); }
    void SetTextView(Text* text) { _text.Reset(text); }

protected:
    void LateUpdate() override { Place(); }
    void OnDisable() override;

private:
    // Over the target plus the offset while the target is active; otherwise where it was.
    void Place();

    Ref<Text> _text;
    Vector3 _offset = Vector3::zero;
    Ref<Transform> _target;
    scene::Helpers::WorldToRectPlacement _placement;

public:
    WF_SERIALIZABLE(AIPlayerNickname, WF_FIELD(_text), WF_FIELD(_offset))
};

class AIPlayerNicknameFactory : public scene::Factory<AIPlayerNicknameFactory, AIPlayerNickname> {
public:
    using FactoryType = scene::Factory<AIPlayerNicknameFactory, AIPlayerNickname>;

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE_BASES(AIPlayerNicknameFactory, FactoryType)
};

}  // namespace wf::session
