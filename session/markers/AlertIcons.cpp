/*
 * Points the player at the nearest active enemy and shows an alert button while there are enemies.
 * The icon works in two spaces: screen points give the arrow's direction, and the enemy's point
 * converted into the icon's area gives its position. The button is driven by the enemy count event
 * and keeps only whether there are enemies at all.
 */
#include "session/markers/AlertIcons.h"

#include <vector>

#include "creatures/core/Enemy.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransformUtility.h"
#include "scene/helpers/Helpers.h"
#include "session/camera/GameplayCamera.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"

namespace wf::session {

namespace {

// Screen points are taken above the feet, where the player looks at a character.
constexpr float kHeadHeight = 3.0f;
// Share of the remaining distance covered per second: a 0.02 s frame moves the icon a tenth of the
// way, and a frame of 0.2 s or longer puts it right on the target.
constexpr float kEaseSpeed = 5.0f;

// The level's gameplay camera, else whichever camera renders the game world.
Camera* GameplayLens() {
    // The fallback also covers a gameplay camera that exists but has no lens yet.
    GameplayCamera* gameplay = GameplayCamera::Instance();
    Camera* lens = gameplay ? gameplay->GetCamera() : nullptr;
    return lens ? lens : scene::Helpers::GameplayCamera();
}

}  // namespace

// ---- UIAlertIcon ----

void UIAlertIcon::UpdateAlert(float deltaTime) {
    Location* location = Location::Instance();
    PlayerCharacter* player = location ? location->GetPlayerCharacter() : nullptr;
    if (player) PointAt(player->GetTransform(), deltaTime);
}

void UIAlertIcon::PointAt(const Transform& hero, float deltaTime) {
    const std::vector<Enemy*>& enemies = Enemy::ActiveEnemies();
    // With no enemies the icon stays where it was last placed; hiding it is not done here.
    if (enemies.empty()) return;
    Enemy* enemy = scene::Helpers::GetNearest(hero, enemies);
    Camera* camera = GameplayLens();
    RectTransform* area = _rect.Get();
    if (!enemy || !camera || !area) return;

    const Vector3 p = camera->WorldToScreenPoint(hero.Position() + Vector3::up * kHeadHeight);
    const Vector3 e =
        camera->WorldToScreenPoint(enemy->GetTransform().Position() + Vector3::up * kHeadHeight);
    const Vector3 d = (e - p).Normalized();
    if (RectTransform* arrow = _arrow.Get()) {
        // The on-screen direction is brought into the camera's local frame, and the arrow is
        // turned so that its up axis follows it.
        const Vector3 up = camera->GetTransform().InverseTransformDirection(d);
        // When both points coincide there is no direction to turn to, so the arrow is set upright.
        arrow->GetTransform().SetRotation(up == Vector3::zero ? Quaternion::identity
                                                              : Quaternion::FromToRotation(Vector3::up, up));
    }

    Vector2 q;
    // If the point cannot be converted, the arrow has already turned but its visibility and the
    // icon's position stay as they were.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, Vector2(e.x, e.y),
                                                                  scene::Helpers::UICamera(), q))
        return;
    const Rect bounds = area->rect();
    // An enemy inside the area is visible by itself, so the arrow fades out fully and returns once
    // the enemy is outside.
    if (CanvasGroup* group = _arrowCanvasGroup.Get()) group->SetAlpha(bounds.Contains(q) ? 0.0f : 1.0f);

    const RectTransform* own = GetGameObject().GetComponent<RectTransform>();
    const Vector2 half = own ? own->Size() * 0.5f : Vector2(0, 0);
    // Clamped to the area, then pulled towards the centre by half the icon's size. With an area
    // from -400 to 400 and an icon 100 wide, an enemy at 900 gives 350 and one at -900 gives -350;
    // the pull applies inside the area too, so 200 gives 150.
    const float x = Mathf::Clamp(q.x, bounds.xMin(), bounds.xMax()) + (q.x >= 0 ? -half.x : half.x);
    const float y = Mathf::Clamp(q.y, bounds.yMin(), bounds.yMax()) + (q.y >= 0 ? -half.y : half.y);
    Transform& moved = GetTransform();
    moved.SetLocalPosition(
        Vector3::Lerp(moved.LocalPosition(), Vector3(x, y, 0), Mathf::Clamp01(deltaTime * kEaseSpeed)));
}

// ---- UIAlertButton ----

void UIAlertButton::Awake() {
    UpdateIcon();
    // The handler goes through a Ref, so an event that arrives after the button is destroyed finds
    // nothing and does nothing.
    Ref<UIAlertButton> self(this);
    _enemyCount = Enemy::EnemyCountChanged().Connect([self] {
        if (UIAlertButton* button = self.Get()) button->OnEnemyCountChanged();
    });
}

void UIAlertButton::OnEnemyCountChanged() {
    const bool spawned = !Enemy::ActiveEnemies().empty();
    // Only a change between none and some matters: going from 1 enemy to 2 stops here, while 0 to
    // 1 or 1 to 0 switches the icon.
    if (spawned == _enemiesSpawned) return;
    _enemiesSpawned = spawned;
    UpdateIcon();
}

void UIAlertButton::UpdateIcon() {
    if (GameObject* icon = _icon.Get()) icon->SetActive(_enemiesSpawned);
}

}  // namespace wf::session

WF_COMPONENT(wf::session::UIAlertIcon, "UIAlertIcon");
WF_COMPONENT(wf::session::UIAlertButton, "UIAlertButton");
