/*
 * Supplies small copyable value types whose cheap arithmetic is inline, so game code can pass them
 * by value and combine them with operators. The scalar helpers come first because the inline
 * bodies and default arguments of the later types use them. The clamped interpolations limit t to
 * 0..1 and hand over to their unclamped twins, so the blending formula stands in one place per
 * type. Integer vectors turn into float vectors implicitly, while the way back goes through a
 * named floor, ceiling or rounding call. No mutable state is shared: smoothing functions keep
 * their velocity in a variable that the caller owns.
 */
#pragma once
// The engine's single-precision math values: vectors, quaternions, colours, rectangles, bounds, a 4x4
// matrix, and Mathf. Left-handed, Y up, angles in degrees; Euler rotations apply Z, then X, then Y.
// Vector and quaternion == are approximate, as the engine's are (see each type).

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace wf {

// Scalar helpers, with separate float and int overloads for some of them. A call such as Min(1,
// 2.0f) is ambiguous, because each overload needs one conversion, so both arguments must have the
// same type.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // About 0.0174533, so 180 * Deg2Rad is PI. The trigonometric functions below work in radians
    // while the angle helpers and rotations work in degrees, so callers convert between them with
    // these two factors.
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive float (a denormal), as the engine's Mathf.Epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Abs(float f) { return std::fabs(f); }
    // The most negative int has no positive counterpart, so v must be greater than that; negating
    // it overflows.
    static int Abs(int v) { return v < 0 ? -v : v; }
    // A comparison with NaN is false, so b comes back: Min(NaN, 1) is 1 but Min(1, NaN) is NaN.
    // Max follows the same pattern.
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }
    // Change of base: Log(8, 2) is ln 8 / ln 2, about 3. A base of 1 has logarithm 0 and so
    // divides by zero.
    static float Log(float f, float b) { return std::log(f) / std::log(b); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    // Input outside -1..1 gives NaN. A dot product of two unit vectors can land slightly above 1
    // through rounding, so clamp it before calling this.
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    // y comes first. Using both signs gives the full circle: Atan2(1, -1) is about 2.356 (135
    // degrees), where Atan(1 / -1) gives -45 degrees.
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Halves round to even, as the engine's Round and RoundToInt do.
    static float Round(float f) { return float(std::nearbyint(double(f))); }
    // Rounds towards minus infinity, unlike a plain cast: -1.5 becomes -2, where int(-1.5f) is -1.
    // The result must fit an int, since converting NaN or a larger value is undefined; the same
    // holds for the next two functions.
    static int FloorToInt(float f) { return int(std::floor(double(f))); }
    static int CeilToInt(float f) { return int(std::ceil(double(f))); }
    // 2.5 becomes 2 and 3.5 becomes 4. nearbyint follows the current floating-point rounding mode,
    // so this relies on the default mode being in force.
    static int RoundToInt(float f) { return int(std::nearbyint(double(f))); }
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // The lower bound is tested first, which matters if the bounds are swapped: Clamp(5, 10, 0) is
    // 10 and Clamp(20, 10, 0) is 0. NaN fails both tests and passes through.
    static float Clamp(float value, float min, float max) {
        return value < min ? min : value > max ? max : value;
    }
    static int Clamp(int value, int min, int max) { return value < min ? min : value > max ? max : value; }
    // NaN passes through unchanged, so a NaN t still spoils the interpolations that rely on this
    // clamp.
    static float Clamp01(float value) { return value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value; }
    // Lerp(10, 20, 1.5) is 20 because t is clamped first; LerpUnclamped gives 25 for the same
    // input.
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // 0 when a == b.
    static float InverseLerp(float a, float b, float value) {
        // Also works for a descending range: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75. The a
        // != b test keeps the division away from zero.
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Returning target itself ends the motion exactly and prevents overshoot: with a step of
        // 3, 0 goes to 3 on the way to 10, and 8 goes straight to 10. A negative maxDelta fails
        // this test and moves current away from target.
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        // Within one step the caller's own target comes back, so an angle that has arrived
        // compares equal to it even when current was a full turn away.
        if (-maxDelta < delta && delta < maxDelta) return target;
        // Aims at current + delta so that the step takes the short way round. The result is not
        // wrapped: from 350 towards 10 with a step of 15, delta is 20 and the result is 365.
        return MoveTowards(current, current + delta, maxDelta);
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The cubic 3t^2 - 2t^3 has zero slope at both ends, so the blend starts and stops gently:
        // t = 0.25 becomes 0.1875 - 0.03125 = 0.15625. t must already be clamped, as the curve
        // turns back outside 0..1.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring towards target; deltaTime defaults to the engine's frame time.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed = Infinity);
    // The explicit time-step form has no default for maxSpeed, so calls with four or five
    // arguments can only mean the overload above. currentVelocity carries the motion from one call
    // to the next: keep one variable per smoothed value and pass the same one again.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    // t wrapped into [0, length].
    static float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length) {
        // Folds a range of twice the length into a triangle wave: for t = 7 and length 5, Repeat
        // gives 7 and the result is 5 - |7 - 5| = 3. A length of 0 makes Repeat divide by zero and
        // the result is NaN.
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // The shortest difference between two angles, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        // Repeat first makes the difference non-negative, then the upper half is shifted down: 350
        // to 10 is -340, wrapped to 20; 10 to 350 is 340, shifted to -20. Exactly 180 stays
        // positive.
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // Takes the short way round and leaves the result unwrapped: halfway from 350 to 10 is 360,
    // not 0. Compare such results through DeltaAngle rather than directly.
    static float LerpAngle(float a, float b, float t) {
        float delta = Repeat(b - a, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return a + delta * Clamp01(t);
    }
    static bool Approximately(float a, float b) {
        // The tolerance is a millionth of the larger magnitude, so near 1000 a difference of
        // 0.0005 still passes. Near zero it shrinks to a few denormals, so 0 and 1e-10 count as
        // different. Two equal infinities also fail, as their difference is NaN.
        return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }
    // A power of two has a single bit set, and subtracting 1 flips it and the bits below: 8 & 7 is
    // 0, while 6 & 5 is 4. Testing value > 0 first rejects zero, which would pass the bit test,
    // and avoids overflow at the most negative int.
    static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    static int NextPowerOfTwo(int value);
    static int ClosestPowerOfTwo(int value);
};

// Vector2 and Vector3 convert into each other, so one must be named before it is complete. A
// reference parameter is enough until the constructor body, which follows Vector3.
struct Vector3;

// Converts implicitly to and from Vector3. An expression that mixes the two, such as a Vector2
// plus a Vector3, is therefore ambiguous and needs an explicit conversion of one side.
struct Vector2 {
    float x = 0, y = 0;

    // A length, not a squared length: equality squares it before comparing with a squared
    // distance, which saves the root.
    static constexpr float kEpsilon = 0.00001f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;
    // Objects of a class cannot be defined while the class is incomplete, so these are declared
    // here and given their values after the struct.
    static const Vector2 zero, one, up, down, left, right, positiveInfinity, negativeInfinity;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2(const Vector3& v);  // drops z

    // 0 is x, 1 is y; others throw std::out_of_range("Invalid Vector2 index!").
    float operator[](int index) const;
    float& operator[](int index);
    void Set(float newX, float newY) { x = newX, y = newY; }

    // Cheaper than Magnitude, and enough for comparing lengths. Components above about 1.8e19
    // overflow to infinity when squared, and Magnitude is then infinite as well.
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Zero when the magnitude is 1e-5 or less.
    Vector2 Normalized() const;
    // A vector too short to normalise becomes zero, so code after this call cannot take a length
    // of 1 for granted.
    void Normalize() { *this = Normalized(); }
    std::string ToString(std::string_view format = "F2") const;

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    // Component by component, not a dot product: (2, 3) * (4, 5) is (8, 15).
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }
    // Equal when the squared distance is below 1e-10.
    friend bool operator==(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < kEpsilon * kEpsilon; }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static float SqrMagnitude(Vector2 v) { return v.SqrMagnitude(); }
    static float Magnitude(Vector2 v) { return v.Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    static Vector2 Scale(Vector2 a, Vector2 b) { return a * b; }
    static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // normal must have length 1. For direction (1, -1) and normal (0, 1) the dot product is -1,
    // the factor is 2 and the result is (1, 1).
    static Vector2 Reflect(Vector2 direction, Vector2 normal) {
        float factor = -2.0f * Dot(normal, direction);
        return {factor * normal.x + direction.x, factor * normal.y + direction.y};
    }
    // A quarter turn counter-clockwise with the length kept: (1, 0) becomes (0, 1).
    static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // Unsigned angle in degrees, 0 when either vector is (near) zero.
    static float Angle(Vector2 from, Vector2 to);
    // Positive counter-clockwise.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The 2D cross product supplies the sign: from (1, 0) to (0, 1) it is 1, giving +90. For
        // opposite vectors it is 0, which Sign counts as positive, so the result is +180.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed = Mathf::Infinity);
    // currentVelocity is both read and written, so it belongs to one moving value and must survive
    // between calls.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    static constexpr float kEpsilon = 0.00001f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;
    static const Vector3 zero, one, up, down, left, right, forward, back, positiveInfinity, negativeInfinity;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Implicit, and z becomes 0, so a Vector3 that passes through a Vector2 parameter and back
    // loses its depth.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    // 0 x, 1 y, 2 z; others throw std::out_of_range("Invalid Vector3 index!").
    float operator[](int index) const;
    float& operator[](int index);
    void Set(float newX, float newY, float newZ) { x = newX, y = newY, z = newZ; }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Zero when the magnitude is 1e-5 or less.
    Vector3 Normalized() const;
    void Normalize() { *this = Normalized(); }
    std::string ToString(std::string_view format = "F2") const;

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }
    // Equal when the squared distance is below 1e-10.
    friend bool operator==(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < kEpsilon * kEpsilon; }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: right x up is forward, (1, 0, 0) x (0, 1, 0) = (0, 0, 1), and swapping the
    // operands negates the result. Parallel vectors give zero, so check the length before using
    // the result as an axis.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static float SqrMagnitude(Vector3 v) { return v.SqrMagnitude(); }
    static float Magnitude(Vector3 v) { return v.Magnitude(); }
    // Returns a normalised copy and leaves the argument alone, unlike the member without
    // parameters, which changes the vector in place.
    static Vector3 Normalize(Vector3 v) { return v.Normalized(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    // There is no operator for this product here, unlike in Vector2, so two Vector3 values have to
    // be multiplied through a named function.
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Zero when onNormal is (near) zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    // v itself when planeNormal is (near) zero.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    static Vector3 Reflect(Vector3 direction, Vector3 normal) {
        // The normal enters twice, here and in the line below, so its length counts squared. With
        // direction (1, -1, 0), a normal of (0, 2, 0) gives y = 4 * 2 - 1 = 7, where the unit
        // normal gives 1.
        float factor = -2.0f * Dot(normal, direction);
        return {factor * normal.x + direction.x, factor * normal.y + direction.y,
                factor * normal.z + direction.z};
    }
    // Unsigned angle in degrees, 0 when either vector is (near) zero.
    static float Angle(Vector3 from, Vector3 to);
    // The angle with the sign of the rotation about axis (positive clockwise looking along the axis).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed = Mathf::Infinity);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
};

// Placed after Vector3 because it reads the members of v, which needs the complete type.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

// Being inline constexpr, these constants are single objects shared by the whole program and fixed
// at compile time, so other static initialisers can use them without any ordering concern.
inline constexpr Vector2 Vector2::zero{0, 0};
inline constexpr Vector2 Vector2::one{1, 1};
inline constexpr Vector2 Vector2::up{0, 1};
inline constexpr Vector2 Vector2::down{0, -1};
inline constexpr Vector2 Vector2::left{-1, 0};
inline constexpr Vector2 Vector2::right{1, 0};
// Not equal even to itself under ==, because infinity minus infinity is NaN and the distance test
// then fails. Test the components instead; positiveInfinity suits a starting value for a running
// Min.
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

inline constexpr Vector3 Vector3::zero{0, 0, 0};
inline constexpr Vector3 Vector3::one{1, 1, 1};
inline constexpr Vector3 Vector3::up{0, 1, 0};
inline constexpr Vector3 Vector3::down{0, -1, 0};
inline constexpr Vector3 Vector3::left{-1, 0, 0};
inline constexpr Vector3 Vector3::right{1, 0, 0};
inline constexpr Vector3 Vector3::forward{0, 0, 1};
inline constexpr Vector3 Vector3::back{0, 0, -1};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

// Converts implicitly to and from the shorter vectors. Going down drops the extra components
// without notice, and going up fills them with 0.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    static constexpr float kEpsilon = 0.00001f;
    static const Vector4 zero, one;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
    // w becomes 0, which marks a direction: in a matrix product w scales the translation column,
    // so a converted point does not receive the translation. Pass w = 1 explicitly for a position.
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y) {}
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }

    float operator[](int index) const;
    float& operator[](int index);

    float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector4 Normalized() const;
    void Normalize() { *this = Normalized(); }
    std::string ToString(std::string_view format = "F2") const;

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    friend bool operator==(Vector4 a, Vector4 b) { return (a - b).SqrMagnitude() < kEpsilon * kEpsilon; }

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
    static Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    // b must not be zero: Dot(b, b) is then 0 and the 0 / 0 turns the components into NaN. b need
    // not have unit length, since the division cancels it.
    static Vector4 Project(Vector4 a, Vector4 b) { return b * (Dot(a, b) / Dot(b, b)); }
};

inline constexpr Vector4 Vector4::zero{0, 0, 0, 0};
inline constexpr Vector4 Vector4::one{1, 1, 1, 1};

// Exact integer coordinates. Adding a Vector2 gives a Vector2, because the integer side converts
// implicitly and the float side does not convert back.
struct Vector2Int {
    int x = 0, y = 0;

    static const Vector2Int zero, one, up, down, left, right;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    // A float holds integers exactly up to 16777216 in magnitude; larger coordinates may be
    // rounded by this conversion.
    constexpr operator Vector2() const { return {float(x), float(y)}; }

    int operator[](int index) const;
    int& operator[](int index);
    // Computed in int, so large components overflow: 32767 in both still fits, 32768 in both does
    // not. Magnitude and Distance convert to float only afterwards and share that limit.
    int SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(float(SqrMagnitude())); }
    std::string ToString() const;

    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a) { return {-a.x, -a.y}; }
    friend constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    // d is an int, so a float factor is truncated before the product: v * 0.5f multiplies by 0.
    // Convert to Vector2 first to scale by a fraction.
    friend constexpr Vector2Int operator*(Vector2Int a, int d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2Int operator*(int d, Vector2Int a) { return {a.x * d, a.y * d}; }
    // Truncates towards zero, so -3 / 2 is -1, whereas FloorToInt of -1.5 gives -2. d must not be
    // 0.
    friend constexpr Vector2Int operator/(Vector2Int a, int d) { return {a.x / d, a.y / d}; }
    Vector2Int& operator+=(Vector2Int o) { return *this = *this + o; }
    Vector2Int& operator-=(Vector2Int o) { return *this = *this - o; }
    // Exact, unlike the float vectors, so equal values can be relied on for grid lookups.
    friend constexpr bool operator==(Vector2Int, Vector2Int) = default;

    static float Distance(Vector2Int a, Vector2Int b) { return (a - b).Magnitude(); }
    static Vector2Int Min(Vector2Int a, Vector2Int b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2Int Max(Vector2Int a, Vector2Int b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static Vector2Int Scale(Vector2Int a, Vector2Int b) { return a * b; }
    // Gives cells of equal width on both sides of zero: (-0.5, 1.9) lands in (-1, 1), where
    // truncation would put -0.5 and 0.5 into the same column.
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
};

inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector2Int Vector2Int::up{0, 1};
inline constexpr Vector2Int Vector2Int::down{0, -1};
inline constexpr Vector2Int Vector2Int::left{-1, 0};
inline constexpr Vector2Int Vector2Int::right{1, 0};

// The three-component counterpart, with the same exact equality, truncating division and one-way
// implicit conversion to floats. It does not convert to or from Vector2Int.
struct Vector3Int {
    int x = 0, y = 0, z = 0;

    static const Vector3Int zero, one, up, down, left, right, forward, back;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr operator Vector3() const { return {float(x), float(y), float(z)}; }

    int operator[](int index) const;
    int& operator[](int index);
    // The int sum has room for 26754 in all three components; 26755 in all three overflows.
    // Magnitude and Distance inherit the limit.
    int SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(float(SqrMagnitude())); }
    std::string ToString() const;

    friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3Int operator-(Vector3Int a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3Int operator*(Vector3Int a, Vector3Int b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    friend constexpr Vector3Int operator*(Vector3Int a, int d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3Int operator*(int d, Vector3Int a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3Int operator/(Vector3Int a, int d) { return {a.x / d, a.y / d, a.z / d}; }
    Vector3Int& operator+=(Vector3Int o) { return *this = *this + o; }
    Vector3Int& operator-=(Vector3Int o) { return *this = *this - o; }
    friend constexpr bool operator==(Vector3Int, Vector3Int) = default;

    static float Distance(Vector3Int a, Vector3Int b) { return (a - b).Magnitude(); }
    static Vector3Int Min(Vector3Int a, Vector3Int b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3Int Max(Vector3Int a, Vector3Int b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3Int Scale(Vector3Int a, Vector3Int b) { return a * b; }
    static Vector3Int FloorToInt(Vector3 v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(Vector3 v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }
    static Vector3Int RoundToInt(Vector3 v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
};

inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};
inline constexpr Vector3Int Vector3Int::up{0, 1, 0};
inline constexpr Vector3Int Vector3Int::down{0, -1, 0};
inline constexpr Vector3Int Vector3Int::left{-1, 0, 0};
inline constexpr Vector3Int Vector3Int::right{1, 0, 0};
inline constexpr Vector3Int Vector3Int::forward{0, 0, 1};
inline constexpr Vector3Int Vector3Int::back{0, 0, -1};

// A rotation as a unit quaternion (x, y, z, w). A default-constructed one is all zeros, as the engine's
// default value is; use identity for "no rotation".
struct Quaternion {
    // For a turn by an angle about a unit axis, x, y and z hold the axis times the sine of half
    // the angle and w holds the cosine of half the angle. A turn of 90 degrees about Y is about
    // (0, 0.7071, 0, 0.7071). Editing one component alone breaks the unit length.
    float x = 0, y = 0, z = 0, w = 0;

    // Compared with a dot product, not with a distance as in the vectors, so the two constants are
    // not interchangeable.
    static constexpr float kEpsilon = 0.000001f;
    static const Quaternion identity;
    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    float operator[](int index) const;
    float& operator[](int index);

    // Degrees in [0, 360) that Euler() turns back into this rotation.
    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 euler) { *this = Euler(euler); }
    Quaternion Normalized() const { return Normalize(*this); }
    void ToAngleAxis(float& angle, Vector3& axis) const;
    std::string ToString(std::string_view format = "F5") const;

    // Rotation composition: (a * b) * v == a * (b * v).
    friend Quaternion operator*(Quaternion a, Quaternion b) {
        // The right operand acts first, so swapping operands generally changes the result. An
        // all-zero operand gives an all-zero product, which is why an accumulated rotation has to
        // start from identity. Rounding slowly moves long chains of products away from unit
        // length; Normalize restores it.
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend Vector3 operator*(Quaternion q, Vector3 v);
    // Equal when their dot product exceeds 1 - 1e-6 (q and -q are not equal, as in the engine).
    friend bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - kEpsilon; }

    // For unit quaternions this is the cosine of half the angle between them, so the equality
    // above accepts rotations about 0.16 degrees apart. An all-zero quaternion has a dot product
    // of 0 with itself and so does not equal itself.
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Rotates z degrees about z, then x about x, then y about y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // Identity for a (near) zero axis.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // Looks along forward with the given up; identity for a zero forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q);
    static Quaternion Normalize(Quaternion q);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    // The angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
};

inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};

// Color and Color32 convert into each other, so one has to be named first; the conversion body
// follows once both are complete.
struct Color32;

// A colour with float components 0..1 (values above 1 are allowed for HDR).
struct Color {
    // A default-constructed colour is transparent because a starts at 0, while the constructor
    // with three components makes it opaque.
    float r = 0, g = 0, b = 0, a = 0;

    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(Color32 c);
    // Explicit in both directions, so a colour does not slip into a vector parameter by accident;
    // Vector4 would otherwise open the way to positions as well.
    explicit constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    explicit constexpr operator Vector4() const { return {r, g, b, a}; }

    float operator[](int index) const;
    float& operator[](int index);
    // The weights add up to 1, so white gives 1 and pure green gives 0.587. Alpha plays no part.
    float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float MaxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    std::string ToString(std::string_view format = "F3") const;

    friend constexpr Color operator+(Color x, Color y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(Color x, Color y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Alpha is scaled too: white * 0.5f has alpha 0.5. To darken a colour and keep it opaque,
    // restore a afterwards or multiply by a colour whose alpha is 1.
    friend constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator*(float d, Color x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
    // Approximate, as vectors compare.
    friend bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }

    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    static Color LerpUnclamped(Color x, Color y, float t) {
        // The four components blend independently, so fading to clear also darkens: halfway from
        // red to clear is (0.5, 0, 0, 0.5). To fade without darkening, aim for the same colour
        // with alpha 0.
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Hue, saturation and value in 0..1; the alpha of the result is 1. Without hdr the result is clamped.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
    // Alpha has no output here, so a trip through HSV and back loses it; save it first if it
    // matters.
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
};

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
// Not pure (1, 1, 0): as bytes this is 255, 235, 4, so comparing it with Color(1, 1, 0) is false.
inline constexpr Color Color::yellow{1, 0.921568632f, 0.0156862754f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};

// A colour with byte components.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    // Alpha has no default here, unlike in Color. Arguments are reduced to a byte, so an int
    // variable holding 256 arrives as 0.
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Each component clamped to 0..1, times 255, rounded (halves to even).
    Color32(Color c);

    std::string ToString() const;
    // Exact on the bytes, so two colours that differ slightly as floats can become equal once
    // converted.
    friend constexpr bool operator==(Color32, Color32) = default;

    // Clamping t keeps the blend between the two byte colours.
    static Color32 Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    static Color32 LerpUnclamped(Color32 x, Color32 y, float t);
};

// Bytes survive the trip to float and back, but floats need not: 0.5 * 255 is 127.5, which rounds
// to 128 and returns as about 0.50196, no longer equal to 0.5.
constexpr Color::Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

// HTML colour texts.
struct ColorUtility {
    // "RRGGBB" / "RRGGBBAA", uppercase hex without '#', of the colour's Color32 form.
    static std::string ToHtmlStringRGB(Color c);
    // Color::yellow, with bytes 255, 235, 4, 255, gives FFEB04FF.
    static std::string ToHtmlStringRGBA(Color c);
    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name (red, cyan, blue, darkblue, lightblue, purple,
    // yellow, lime, fuchsia, white, silver, grey, gray, black, orange, brown, maroon, green, olive, navy,
    // teal, aqua, magenta; any case). False leaves `color` unchanged.
    static bool TryParseHtmlString(std::string_view text, Color& color);
};

// An axis-aligned rectangle: position (x, y) and size (width, height).
struct Rect {
    // Width and height may be negative; x and y then name the larger edge, and the plain Contains
    // finds no point inside.
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}
    // Takes two corners where the constructor takes a corner and a size: MinMaxRect(1, 2, 4, 6)
    // has width 3 and height 4. Corners given in the wrong order produce a negative size.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    static const Rect zero;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    // Derived from x and width, not stored, so writing x directly moves both edges.
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    // Moving one edge keeps the opposite one.
    void SetXMin(float v) {
        // Read before x changes, because xMax depends on x. With x = 2 and width 5 the right edge
        // is 7, and SetXMin(4) leaves width 3. A value past the right edge makes the width
        // negative.
        float old = xMax();
        x = v;
        width = old - x;
    }
    void SetYMin(float v) {
        // The old upper edge has to be saved before y is overwritten, for the same reason as in
        // SetXMin.
        float old = yMax();
        y = v;
        height = old - y;
    }
    void SetXMax(float v) { width = v - x; }
    void SetYMax(float v) { height = v - y; }
    void SetPosition(Vector2 p) { x = p.x, y = p.y; }
    // Grows from the (x, y) corner, so the centre moves.
    void SetSize(Vector2 s) { width = s.x, height = s.y; }
    // Uses the current size, so when both change, call SetSize first; resizing afterwards would
    // shift the centre again.
    void SetCenter(Vector2 c) { x = c.x - width / 2.0f, y = c.y - height / 2.0f; }
    std::string ToString(std::string_view format = "F2") const;

    // Minimum edges included, maximum edges excluded.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // Ignores z and tests x and y alone.
    bool Contains(Vector3 p) const { return Contains(Vector2(p)); }
    // With allowInverse, a negative width or height counts as its mirror.
    bool Contains(Vector3 p, bool allowInverse) const;
    bool Overlaps(const Rect& o) const {
        // Strict comparisons, so rectangles that merely share an edge do not overlap: spans 0..2
        // and 2..4 fail on 2 > 2. A zero-width rectangle strictly inside the other still counts.
        // Assumes sizes that are not negative.
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    bool Overlaps(const Rect& o, bool allowInverse) const;
    // Compares the four floats exactly, unlike the vectors, so two rectangles computed in
    // different ways may differ by rounding.
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

inline constexpr Rect Rect::zero{0, 0, 0, 0};

// An axis-aligned box: center and extents (half the size).
struct Bounds {
    Vector3 center;
    // Expected to be non-negative; a negative component puts min() above max() on that axis.
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size and stores half: size (4, 2, 2) becomes extents (2, 1, 1).
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetSize(Vector3 s) { extents = s * 0.5f; }
    void SetMinMax(Vector3 min, Vector3 max) {
        // extents must be set first because center is built from it: for 1..5 on an axis the
        // extent is 2 and the centre 3. The parameters hide the member functions of the same names
        // here.
        extents = (max - min) * 0.5f;
        center = min + extents;
    }
    std::string ToString(std::string_view format = "F2") const;

    // Faces included.
    bool Contains(Vector3 p) const;
    // Both corners are computed and passed by value before SetMinMax changes the box. A default
    // Bounds is a point at the origin, so growing one keeps the origin inside; start from
    // Bounds(firstPoint, Vector3::zero) to enclose just the given points.
    void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        // Two opposite corners are enough, since both boxes are aligned to the axes.
        Encapsulate(b.center - b.extents);
        Encapsulate(b.center + b.extents);
    }
    // amount is added to the full size, so Expand(2) moves each face outwards by 1. A negative
    // amount shrinks the box and can push extents below zero.
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    void Expand(Vector3 amount) { extents += amount * 0.5f; }
    // Touching faces count as intersecting.
    bool Intersects(const Bounds& b) const;
    Vector3 ClosestPoint(Vector3 p) const;
    // Stays squared to save the root, so compare it with a squared radius: within 3 units means a
    // result of at most 9.
    float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }
    // Inherits the vectors' tolerance, applied separately to center and extents.
    friend bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
};

// A 4x4 matrix in column-major order (mRC is row R, column C), acting on column vectors.
struct Matrix4x4 {
    // Each source line here is one column, so memory order equals index order: m00 is 0, m10 is 1,
    // m01 is 4 and m03 is 12. Reordering the members would change the layout that column-major
    // consumers read.
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

    static const Matrix4x4 zero, identity;

    constexpr Matrix4x4() = default;
    // Columns.
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : m00(c0.x),
          m10(c0.y),
          m20(c0.z),
          m30(c0.w),
          m01(c1.x),
          m11(c1.y),
          m21(c1.z),
          m31(c1.w),
          m02(c2.x),
          m12(c2.y),
          m22(c2.z),
          m32(c2.w),
          m03(c3.x),
          m13(c3.y),
          m23(c3.z),
          m33(c3.w) {}

    // Column-major element index 0..15; (row, column).
    float operator[](int index) const;
    float& operator[](int index);
    // (1, 3) becomes 1 + 3 * 4 = 13, which is m13. Keep both arguments within 0..3: a row of 4 in
    // column 0 gives index 4, an element of the next column.
    float operator()(int row, int column) const { return (*this)[row + column * 4]; }
    float& operator()(int row, int column) { return (*this)[row + column * 4]; }
    // In an affine matrix, column 3 holds the translation and columns 0 to 2 hold the images of
    // the X, Y and Z axes.
    Vector4 GetColumn(int i) const { return {(*this)(0, i), (*this)(1, i), (*this)(2, i), (*this)(3, i)}; }
    Vector4 GetRow(int i) const { return {(*this)(i, 0), (*this)(i, 1), (*this)(i, 2), (*this)(i, 3)}; }
    void SetColumn(int i, Vector4 c);
    void SetRow(int i, Vector4 r);

    Matrix4x4 Transpose() const;
    // The zero matrix when singular.
    Matrix4x4 Inverse() const;
    float Determinant() const;
    // With the projective divide.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine: ignores the bottom row.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    std::string ToString(std::string_view format = "F5") const;

    // With column vectors the right operand acts first, so a parent's matrix goes on the left:
    // parent * local takes a local point to the parent's space.
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, Vector4 v);
    // Column by column, with the vectors' approximate equality.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
        // The tolerance is absolute per column, so matrices with very small scales can compare
        // equal although their ratios differ.
        for (int i = 0; i < 4; ++i)
            if (!(a.GetColumn(i) == b.GetColumn(i))) return false;
        return true;
    }

    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 v);
    // Translation * rotation * scale.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
};

// Empty braces use the member defaults, which are zeros, so this equals a default-constructed
// matrix; start from identity when no transformation is wanted.
inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, 1, 0),
                                               Vector4(0, 0, 0, 1)};

}  // namespace wf
