/*
 * Implements the scene helpers that need no template: line of sight, random points, projection of
 * world points into UI rectangles, outline swaps, timer texts and splitting amounts. A projection
 * takes two steps: a camera turns the world point into a screen point, then the UI camera turns
 * that into the rectangle's local coordinates. The variants that take a placement record first
 * pack what the conversion reads into an array of bits, and convert again only when it differs
 * from the array kept. The state shared between calls is the gameplay camera source, one function
 * for the whole process.
 */
#include "scene/helpers/Helpers.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>

#include "app/lark/TimeSpanExtensions.h"
#include "engine/core/Format.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/system/Screen.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/text/Text.h"
#include "scene/helpers/StrokeMaterial.h"
#include "scene/layers/ObjectLayer.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/hud/UICamera.h"

namespace wf::scene {

namespace {

// A function-local static is constructed on first use, so the source can be set at any point of
// start-up. The setter and the getter work on this same object through the reference.
std::function<Camera*()>& GameplayCameraSource() {
    static std::function<Camera*()> source;
    return source;
}

// The second step of each projection here. It goes through the UI camera whichever camera made the
// screen point, because that is the camera the rectangles are seen by.
bool ScreenToRectLocal(Vector2 screenPoint, const RectTransform& rect, Vector2& localPoint) {
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, Helpers::UICamera(),
                                                                    localPoint);
}

}  // namespace

// ---- searches ----

bool Helpers::IsVisible(const Transform& transform, const Component* target) {
    if (!target) return false;
    const Vector3 from = transform.Position();
    // Only the start is raised; the direction is measured between the two unraised positions. The
    // ray therefore runs parallel to the line between them, one unit higher: from (0,0,0) to a
    // target at (4,0,0) it starts at (0,1,0), heads along x and is 5 long.
    const Vector3 origin = from + Vector3::up;
    const Vector3 offset = target->GetTransform().Position() - from;
    const float distance = offset.Magnitude();
    // Two objects at the same place give no direction; the zero vector avoids dividing by a
    // distance near 0.
    const Vector3 direction = distance > 1e-5f ? offset / distance : Vector3::zero;
    // Trigger volumes (a gate, a building site's paying place) sense what walks in; they do not block the
    // sight. The target's own colliders count whatever they are.
    for (const RaycastHit& hit :
         Physics::RaycastAll(origin, direction, distance + 1.0f, ObjectLayerMask::ProjectileTarget(),
                             QueryTriggerInteraction::Collide)) {
        if (!hit.collider) continue;
        // Tested before the trigger check, so the target's own trigger counts as seen. The scene
        // object must be the very same: a solid collider on a child object of the target blocks
        // the sight.
        if (hit.collider->gameObject() == target->gameObject()) return true;
        if (!hit.collider->IsTrigger()) return false;
    }
    // Also reached when the ray meets nothing but triggers, or when the target has no collider on
    // the layers asked for.
    return false;
}

// ---- random choice ----

Vector3 Helpers::GetRandomDirectionXZ() {
    // Flattens a point of the unit sphere and stretches it back to length 1: (0.48, 0.8, 0.36) has
    // a flat length of 0.6 and gives (0.8, 0, 0.6). The sphere is symmetric about the vertical, so
    // no horizontal direction is favoured.
    Vector3 point = Random::OnUnitSphere();
    point.y = 0.0f;
    const float length = point.Magnitude();
    // A draw almost straight up or down has no usable horizontal part, so callers must be ready
    // for a zero vector.
    return length > 1e-5f ? point / length : Vector3::zero;
}

Vector3 Helpers::GetRandomInBounds(const Bounds& bounds) {
    const Vector3 centre = bounds.center;
    const Vector3 size = bounds.size();
    // Two separate draws, x first and then z. Subtracting 0.5 centres them: with centre 10, size 4
    // and a draw of 0.75, x is 10 + 4 * 0.25 = 11.
    const float u1 = Random::Value();
    const float u2 = Random::Value();
    return {centre.x + size.x * (u1 - 0.5f), centre.y, centre.z + size.z * (u2 - 0.5f)};
}

// ---- placement over the world ----

void Helpers::SetGameplayCameraSource(std::function<Camera*()> source) {
    // Replaces the previous source; an empty function brings back the main camera. Whatever the
    // function captures must stay valid for as long as it is set.
    GameplayCameraSource() = std::move(source);
}

Camera* Helpers::GameplayCamera() {
    // Tests whether a source is set, not what it returns: a source that answers null gives null,
    // with no fall back to the main camera.
    if (const auto& source = GameplayCameraSource()) return source();
    return Camera::Main();
}

Camera* Helpers::UICamera() {
    ui::UICamera* uiCamera = ui::UICamera::Instance();
    return uiCamera ? uiCamera->Camera() : nullptr;
}

bool Helpers::WorldToScreenPoint(Vector3 worldPosition, const RectTransform& rect, Vector2& localPoint) {
    Camera* camera = GameplayCamera();
    // localPoint is left as the caller had it when there is no camera.
    if (!camera) return false;
    return ScreenToRectLocal(RectTransformUtility::WorldToScreenPoint(camera, worldPosition), rect,
                             localPoint);
}

bool Helpers::UIWorldToScreenPoint(Vector3 worldPosition, const RectTransform& rect, Vector2& localPoint) {
    Camera* camera = UICamera();
    if (!camera) return false;
    return ScreenToRectLocal(RectTransformUtility::WorldToScreenPoint(camera, worldPosition), rect,
                             localPoint);
}

namespace {

// Whether the world point lands in the rectangle's local coordinates, and where.
bool WorldToRectLocal(const Camera& camera, Vector3 worldPosition, const RectTransform& rect,
                      Vector2& local) {
    const Vector3 screen = camera.WorldToScreenPoint(worldPosition);
    return ScreenToRectLocal({screen.x, screen.y}, rect, local);
}

// Writes values one after another into the caller's array. Nothing checks the end of the array, so
// the number of values added must match kInputs; adding an input here means raising that constant.
struct InputBits {
    std::array<std::uint32_t, Helpers::WorldToRectPlacement::kInputs>& out;
    std::size_t at = 0;
    void Add(std::uint32_t bits) { out[at++] = bits; }
    // Compares by bit pattern, not by value: 0.0 and -0.0 count as different and merely cost a
    // conversion, while a NaN equals itself and does not force one on every call.
    void Add(float value) { Add(std::bit_cast<std::uint32_t>(value)); }
    void Add(Vector3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(const Quaternion& q) {
        Add(q.x);
        Add(q.y);
        Add(q.z);
        Add(q.w);
    }
    // Everything of a camera that its conversions read: its world placement, its projection and the
    // pixels it covers (the screen's or its texture's size through its viewport).
    void Add(const Camera* camera) {
        if (!camera) {
            // A missing camera still takes its 18 slots, so the inputs after it keep their places.
            // The leading 0 or 1 tells it apart from a camera that is there.
            for (int i = 0; i < 18; ++i) Add(0u);
            return;
        }
        Add(1u);
        const Transform& t = camera->GetTransform();
        Add(t.Position());
        Add(t.Rotation());
        Add(camera->Orthographic() ? 1u : 0u);
        Add(camera->OrthographicSize());
        Add(camera->FieldOfView());
        Add(camera->NearClipPlane());
        // What its pixel rectangle is worked from: the viewport over the texture's or the screen's size.
        const Rect viewport = camera->ViewportRect();
        Add(viewport.x);
        Add(viewport.y);
        Add(viewport.width);
        Add(viewport.height);
        const auto& texture = camera->TargetTexture();
        // The size comes from the render texture if there is one, else from the screen, so
        // resizing either leads to a new conversion.
        Add(std::uint32_t(texture ? texture->Width() : Screen::Width()));
        Add(std::uint32_t(texture ? texture->Height() : Screen::Height()));
    }
};

// Everything a conversion of the world point onto the rectangle reads, through the gameplay camera.
void GatherInputs(std::array<std::uint32_t, Helpers::WorldToRectPlacement::kInputs>& inputs,
                  Vector3 worldPosition, const Camera* camera, const RectTransform& rect) {
    // Fills 3 + 18 + 18 + 10 = 49 slots. Of the rectangle only its world placement is taken, so
    // two rectangles placed alike look the same to the comparison.
    InputBits bits{inputs};
    bits.Add(worldPosition);
    bits.Add(camera);
    bits.Add(Helpers::UICamera());
    const Transform& t = rect.GetTransform();
    bits.Add(t.Position());
    bits.Add(t.Rotation());
    bits.Add(t.LossyScale());
}

}  // namespace

void Helpers::PlaceWorldToRectPoint(Transform& transform, Vector3 worldPosition) {
    Camera* camera = GameplayCamera();
    Transform* parent = transform.Parent();
    // The point is worked out in the parent's coordinates because the local position set below is
    // relative to the parent. Without a parent that has a RectTransform nothing moves.
    RectTransform* parentRect = parent ? FindRectTransform(parent->GetGameObject()) : nullptr;
    if (!camera || !parentRect) return;
    Vector2 local;
    if (!WorldToRectLocal(*camera, worldPosition, *parentRect, local)) return;
    transform.SetLocalPosition({local.x, local.y, 0.0f});
}

void Helpers::PlaceWorldToRectPoint(Transform& transform, Vector3 worldPosition, WorldToRectPlacement& last) {
    Camera* camera = GameplayCamera();
    Transform* parent = transform.Parent();
    const std::uint64_t hierarchy = GameObject::HierarchyVersion();
    // The parent's rectangle is looked up again only when the parent or the hierarchy version has
    // changed. The version matters even for the same parent, since a change in the hierarchy may
    // have left the kept pointer stale.
    if (last._parentVersion != hierarchy || last._parent != parent) {
        last._parentRect = parent ? FindRectTransform(parent->GetGameObject()) : nullptr;
        last._parent = parent;
        last._parentVersion = hierarchy;
    }
    RectTransform* parentRect = last._parentRect;
    if (!camera || !parentRect) return;
    // The conversion reads nothing but these, so the same bits give the same place.
    std::array<std::uint32_t, WorldToRectPlacement::kInputs> inputs;
    GatherInputs(inputs, worldPosition, camera, *parentRect);
    // _known keeps the first call from matching an array that has not been filled yet.
    if (last._known && inputs == last._inputs) {
        ++last._reused;
    } else {
        // A failed conversion is kept too, so it is not tried again until an input changes.
        last._placed = WorldToRectLocal(*camera, worldPosition, *parentRect, last._local);
        last._inputs = inputs;
        last._known = true;
    }
    // Set again even when reused: the setter's changed flag and whatever moved the transform since the
    // last placement are as a fresh conversion would leave them.
    if (last._placed) transform.SetLocalPosition({last._local.x, last._local.y, 0.0f});
}

bool Helpers::WorldToScreenPoint(Vector3 worldPosition, const RectTransform& rect, Vector2& localPoint,
                                 WorldToRectPlacement& last) {
    Camera* camera = GameplayCamera();
    // Without a camera neither localPoint nor the record is touched, so the kept conversion can
    // still serve once the camera is back.
    if (!camera) return false;
    std::array<std::uint32_t, WorldToRectPlacement::kInputs> inputs;
    GatherInputs(inputs, worldPosition, camera, rect);
    if (last._known && inputs == last._inputs) {
        ++last._reused;
    } else {
        // The point as the conversion leaves it, a failed one's included.
        last._placed = ScreenToRectLocal(RectTransformUtility::WorldToScreenPoint(camera, worldPosition),
                                         rect, last._local);
        last._inputs = inputs;
        last._known = true;
    }
    // Handed over even when the conversion failed, so callers must go by the returned flag.
    localPoint = last._local;
    return last._placed;
}

// ---- vectors ----

Vector3 Helpers::Clamp(Vector3 value, Vector3 min, Vector3 max) {
    // Unlike std::clamp, this is defined when lo is above hi, and the lower test comes first: with
    // lo 8 and hi 2, a value of 5 gives 8 and a value of 9 gives 2. A NaN fails both tests and
    // passes through.
    auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; };
    return {clamp(value.x, min.x, max.x), clamp(value.y, min.y, max.y), clamp(value.z, min.z, max.z)};
}

Vector3 Helpers::Floor(Vector3 value) {
    return {std::floor(value.x), std::floor(value.y), std::floor(value.z)};
}

Vector3 Helpers::Ceil(Vector3 value) {
    return {std::ceil(value.x), std::ceil(value.y), std::ceil(value.z)};
}

Vector3 Helpers::Round(Vector3 value) {
    // std::round would not do here, as it sends halves away from zero: 2.5 would become 3 where
    // the even neighbour is 2.
    return {Mathf::Round(value.x), Mathf::Round(value.y), Mathf::Round(value.z)};
}

// ---- other ----

int Helpers::TransferResourceIncrement(int count) {
    // The step grows tenfold every 10 counts: 9 gives 1, 25 gives 100. The cap of 9 keeps the
    // result at 1,000,000,000, which fits a 32-bit int where the next power would overflow.
    const int exponent = std::clamp(count / 10, 0, 9);
    int increment = 1;
    for (int i = 0; i < exponent; ++i) increment *= 10;
    return increment;
}

bool Helpers::IsStrokeMaterialName(std::string_view name) {
    // The character is taken as unsigned because std::isspace and std::tolower are undefined for
    // negative values, which a plain char can hold.
    if (std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c) != 0; }))
        return false;  // also the empty name
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find("stroke") != std::string::npos;
}

void Helpers::ReplaceRendererStrokes(Renderer* renderer, const std::shared_ptr<Material>& material) {
    if (!renderer) return;
    // A copy of the list, so the swap shows only once it is assigned back below. Empty slots are
    // skipped by the search.
    auto materials = renderer->SharedMaterials();
    auto outline = std::find_if(materials.begin(), materials.end(), [](const std::shared_ptr<Material>& m) {
        return m && IsStrokeMaterialName(m->Name());
    });
    // A later call finds this slot again only if the material put there also has "stroke" in its
    // name.
    if (outline == materials.end()) return;
    *outline = material;
    renderer->SetSharedMaterials(std::move(materials));
}

void Helpers::ReplaceRendererStrokes(std::span<Renderer* const> renderers,
                                     const std::shared_ptr<Material>& material) {
    for (Renderer* renderer : renderers) ReplaceRendererStrokes(renderer, material);
}

void Helpers::RemoveRendererStrokes(std::span<Renderer* const> renderers) {
    // The slot stays and only its material changes, so the renderer's other materials keep their
    // positions.
    ReplaceRendererStrokes(renderers, StrokeMaterial::Transparent());
}

std::string Helpers::TimerText(TimeSpan t) {
    // Total hours, not the hours part, so a span of a day or more also takes the long form. 59 min
    // 59 s is still shown as minutes and seconds, as is a negative span.
    return t.TotalHours() >= 1.0 ? lark::ToHHMMSS(t) : lark::ToMMSS(t);
}

std::string Helpers::LongTimerText(TimeSpan t) {
    // Minutes are dropped: 1 day, 5 hours and 59 minutes reads "01D 05H". The invariant culture
    // keeps the digits the same whatever the device's language.
    if (t.TotalDays() >= 1.0) return Format(CultureInfo::Invariant(), "{0:00}D {1:00}H", t.Days(), t.Hours());
    return TimerText(t);
}

void Helpers::SetTimerText(Text& timer, TimeSpan t) {
    timer.SetText(TimerText(t));
}

void Helpers::SetLongTimerText(Text& timer, TimeSpan t) {
    timer.SetText(LongTimerText(t));
}

void Helpers::Bounce(Transform& transform) {
    // Completing the old tweens first keeps a second bounce from running alongside the first, or
    // from starting at a half-way scale.
    Tweening::Kill(TweenId(&transform), true);
    ui::TweenPresetExtensions::DOBounce(transform, 1.0f, 1.2f, 0.3f, 0.4f, 0.0f);
}

std::vector<int> Helpers::CalculateCounts(int amount, int numberOfUnits) {
    std::vector<int> counts;
    // Gives one entry per item, not per unit: 3 over 5 units is 1, 1, 1. An amount of 0 or less
    // that lands here gives an empty list.
    if (numberOfUnits >= amount) {
        if (amount > 0) counts.assign(std::size_t(amount), 1);
        return counts;
    }
    // Has to come before the division, which would otherwise divide by zero when there are no
    // units.
    if (numberOfUnits <= 0) return counts;
    const int portion = amount / numberOfUnits;
    const int remainder = amount % numberOfUnits;
    counts.assign(std::size_t(numberOfUnits), portion);
    // The remainder is smaller than the number of units, so the index stays in range and the
    // portions add up to the amount: 11 over 4 is 2 each with 3 left, giving 3, 3, 3, 2.
    for (int i = 0; i < remainder; ++i) ++counts[std::size_t(i)];
    return counts;
}

}  // namespace wf::scene
