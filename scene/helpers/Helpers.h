#pragma once
// Small operations used all over the game: nearest and valid searches, random directions and points, line
// of sight, placing UI over world positions, vector rounding, outline material swaps, timer texts, a bounce
// and splitting an amount into portions. Main thread only. The weighted draws are the utility library's
// (app/lark/WeightedRandom.h).
//
// Searches take any sequence of pointers to components (T*, or anything with -> and a transform);
// "none" is a null pointer.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/lark/ArrayExtensions.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Random.h"
#include "engine/core/TimeSpan.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace wf {
class Camera;
class Collider;
class Material;
class RectTransform;
class Text;
}  // namespace wf

namespace wf {
class Renderer;
}

namespace wf::scene {

class Helpers {
public:
    // ---- searches ----

    // The element nearest to the transform (straight-line 3D distance); the first enumerated wins a tie;
    // none for an empty sequence.
    template <std::ranges::input_range R>
    static auto GetNearest(const Transform& transform, const R& collection) {
        return GetNearestValid(transform, collection, [](const auto&) { return true; });
    }

    // As GetNearest, skipping elements isValid refuses (their distance is not computed).
    template <std::ranges::input_range R, class P>
    static auto GetNearestValid(const Transform& transform, const R& collection, const P& isValid) {
        using T = std::ranges::range_value_t<R>;
        T best{};
        float bestDistance = std::numeric_limits<float>::max();
        const Vector3 origin = transform.Position();
        for (const auto& element : collection) {
            if (!element || !std::invoke(isValid, element)) continue;
            const float distance = Vector3::Distance(origin, element->GetTransform().Position());
            if (distance < bestDistance) {
                bestDistance = distance;
                best = element;
            }
        }
        return best;
    }

    // A new list of the elements isValid accepts, in enumeration order.
    template <std::ranges::input_range R, class P>
    static auto GetValid(const R& collection, const P& isValid) {
        std::vector<std::ranges::range_value_t<R>> result;
        for (const auto& element : collection)
            if (std::invoke(isValid, element)) result.push_back(element);
        return result;
    }

    // The same with a test that also takes the asking transform.
    template <std::ranges::input_range R, class P>
    requires std::is_invocable_r_v<bool, const P&, const Transform&, std::ranges::range_value_t<R>>
    static auto GetValid(const Transform& transform, const R& collection, const P& isValid) {
        std::vector<std::ranges::range_value_t<R>> result;
        for (const auto& element : collection)
            if (std::invoke(isValid, transform, element)) result.push_back(element);
        return result;
    }

    // A uniformly random valid element (the engine's integer draw); none when none is valid.
    template <std::ranges::input_range R, class P>
    static auto GetRandomValid(const R& collection, const P& isValid) {
        auto valid = GetValid(collection, isValid);
        using T = std::ranges::range_value_t<R>;
        if (valid.empty()) return T{};
        return T(lark::GetRandom(valid));
    }

    // Whether a ray from 1 unit above the transform towards the target, against the layers projectiles
    // hit, meets the target's own scene object before anything solid (trigger volumes do not block it).
    // A missing target is not visible.
    static bool IsVisible(const Transform& transform, const Component* target);
    template <class T>
    static bool IsVisible(const Transform& transform, const T& target) {
        return IsVisible(transform, static_cast<const Component*>(std::to_address(target)));
    }

    // The targets visible from the transform, in enumeration order.
    template <std::ranges::input_range R>
    static auto GetVisible(const Transform& transform, const R& targets) {
        return GetValid(transform, targets,
                        [](const Transform& from, const auto& target) { return IsVisible(from, target); });
    }

    // The elements of the smallest Priority(), in enumeration order (the attack targeting of characters:
    // the lower priority is attacked first).
    template <std::ranges::input_range R>
    static auto GetWithMinPriority(const R& collection) {
        std::vector<std::ranges::range_value_t<R>> result;
        for (const auto& element : collection) {
            if (!result.empty()) {
                const auto priority = element->Priority();
                const auto first = result.front()->Priority();
                if (priority < first)
                    result.clear();
                else if (priority > first)
                    continue;
            }
            result.push_back(element);
        }
        return result;
    }

    // ---- random placement ----

    // A random horizontal unit direction (the engine's random source); zero when the draw has no
    // horizontal part.
    static Vector3 GetRandomDirectionXZ();
    // A random point of the bounds' horizontal rectangle at the centre height.
    static Vector3 GetRandomInBounds(const Bounds& bounds);

    // ---- placement over the world ----

    // The camera that renders the game world: the source set here answers (the start-up's wiring hands
    // over the play session's gameplay camera, which the levels do not tag); without a source, the main
    // camera.
    static void SetGameplayCameraSource(std::function<Camera*()> source);
    static Camera* GameplayCamera();
    // The camera that renders the canvases (UICamera), null when there is none.
    static Camera* UICamera();

    // The world position seen by the gameplay camera, in rect's local coordinates as seen through the UI
    // camera; false when the point misses the rectangle's plane or a camera is missing.
    static bool WorldToScreenPoint(Vector3 worldPosition, const RectTransform& rect, Vector2& localPoint);
    // The same with the UI camera for both steps (objects rendered by the UI camera).
    static bool UIWorldToScreenPoint(Vector3 worldPosition, const RectTransform& rect, Vector2& localPoint);
    // Moves the transform to the world position as seen in its parent rectangle (local z 0); leaves it
    // where it was when the conversion fails.
    static void PlaceWorldToRectPoint(Transform& transform, Vector3 worldPosition);
    // What a placement over the world worked from (the world point, both cameras' placements and views,
    // the parent rectangle's world placement, bit for bit) and what it came to. An icon that keeps one
    // and is placed again from the same inputs lands where it did without the conversion worked anew.
    class WorldToRectPlacement {
    public:
        // The world point (3), each camera (18: there, its placement, projection, viewport and the pixels
        // under it) and the parent rectangle's placement (10).
        static constexpr std::size_t kInputs = 3 + 2 * 18 + 10;
        // Placements that found the inputs unchanged (what a test or a profile reads).
        int Reused() const { return _reused; }

    private:
        friend class Helpers;
        std::array<std::uint32_t, kInputs> _inputs{};
        // The parent's rectangle as last found, good while the hierarchy keeps that version.
        const Transform* _parent = nullptr;
        RectTransform* _parentRect = nullptr;
        std::uint64_t _parentVersion = 0;
        bool _known = false;
        bool _placed = false;
        Vector2 _local;
        int _reused = 0;
    };
    // The same placement, worked again only when an input differs from the last one `last` kept.
    static void PlaceWorldToRectPoint(Transform& transform, Vector3 worldPosition,
                                      WorldToRectPlacement& last);
    // WorldToScreenPoint, worked again only when an input differs from the last one `last` kept (an icon
    // over the world asks every frame, and mostly nothing moved). A kept conversion serves one call site:
    // its rectangle is known by its placement, like the rest of the inputs.
    static bool WorldToScreenPoint(Vector3 worldPosition, const RectTransform& rect, Vector2& localPoint,
                                   WorldToRectPlacement& last);

    // ---- vectors, per component ----

    // min when below min, else max when above max (min wins when min > max).
    static Vector3 Clamp(Vector3 value, Vector3 min, Vector3 max);
    static Vector3 Floor(Vector3 value);
    static Vector3 Ceil(Vector3 value);
    // To the nearest integer, halves to the even neighbour.
    static Vector3 Round(Vector3 value);

    // ---- other ----

    // The amount moved per step of a deposit: 10^min(count div 10, 9) after `count` steps (a negative
    // count counts as none).
    static int TransferResourceIncrement(int count);

    // Whether a material name marks an outline: not blank, and its lower-case form contains "stroke".
    static bool IsStrokeMaterialName(std::string_view name);
    // The first outline material of the renderer replaced by `material` and the list assigned back;
    // nothing without a renderer or an outline material.
    static void ReplaceRendererStrokes(Renderer* renderer, const std::shared_ptr<Material>& material);
    static void ReplaceRendererStrokes(std::span<Renderer* const> renderers,
                                       const std::shared_ptr<Material>& material);
    // Outlines replaced by the transparent material.
    static void RemoveRendererStrokes(std::span<Renderer* const> renderers);

    // "HH:MM:SS" from one hour on, else "MM:SS".
    static std::string TimerText(TimeSpan t);
    // "{days:00}D {hours:00}H" from one day on, else TimerText.
    static std::string LongTimerText(TimeSpan t);
    static void SetTimerText(Text& timer, TimeSpan t);
    static void SetLongTimerText(Text& timer, TimeSpan t);

    // Completes the transform's running tweens, then bounces it from scale 1 to 1.2 and back in 0.3 s.
    static void Bounce(Transform& transform);

    // `amount` split over at most `numberOfUnits` portions: `amount` ones when there are enough units,
    // else equal portions with the remainder spread over the first ones (10 over 3 gives 4, 3, 3); empty
    // for no units or a non-positive amount.
    static std::vector<int> CalculateCounts(int amount, int numberOfUnits);
};

}  // namespace wf::scene
