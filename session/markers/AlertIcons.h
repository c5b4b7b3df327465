#pragma once
// The enemy alert of the level HUD: an arrow icon that keeps to the edge of its rectangle and points from
// the hero toward the nearest active enemy (the arrow fades out while the enemy is on screen inside the
// rectangle), and a button whose icon shows while enemies are about. Main thread only.

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace wf::session {

class UIAlertIcon : public Component {
public:
    // Points the arrow at the nearest active enemy and eases the icon toward the enemy's screen point
    // kept inside the rectangle; nothing without a hero or an enemy.
    void UpdateAlert(float deltaTime);
    // The same from the hero's transform.
    void PointAt(const Transform& hero, float deltaTime);

    RectTransform* Area() const { return _rect.Get(); }
    RectTransform* Arrow() const { return _arrow.Get(); }
    CanvasGroup* ArrowGroup() const { return _arrowCanvasGroup.Get(); }
    // Designer data for an icon built in code.
    void Setup(RectTransform* area, RectTransform* arrow, CanvasGroup* arrowGroup) {
        _rect.Reset(area);
        _arrow.Reset(arrow);
        _arrowCanvasGroup.Reset(arrowGroup);
    }

protected:
    void Update() override { UpdateAlert(Time::DeltaTime()); }

private:
    Ref<RectTransform> _rect;
    Ref<RectTransform> _arrow;
    Ref<CanvasGroup> _arrowCanvasGroup;

public:
    WF_SERIALIZABLE(UIAlertIcon, WF_FIELD(_rect), WF_FIELD(_arrow), WF_FIELD(_arrowCanvasGroup))
};

class UIAlertButton : public Component {
public:
    // Whether enemies are active now; the icon follows when that changed.
    void OnEnemyCountChanged();
    bool EnemiesSpawned() const { return _enemiesSpawned; }
    GameObject* Icon() const { return _icon.Get(); }
    void SetIcon(GameObject* icon) { _icon.Reset(icon); }

protected:
    // The icon starts as the flag says; the button follows the enemies for its whole life, so enabling
    // and disabling it change nothing.
    void Awake() override;
    void OnDestroy() override { _enemyCount.Disconnect(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    void UpdateIcon();

    Ref<GameObject> _icon;
    bool _enemiesSpawned = false;
    EventConnection _enemyCount;

public:
    WF_SERIALIZABLE(UIAlertButton, WF_FIELD(_icon), WF_FIELD(_enemiesSpawned))
};

}  // namespace wf::session
