#pragma once
// Uniform random numbers. Random is the engine's shared source (one xorshift128 stream, main thread only,
// reseeded with InitState; a fixed seed until then, so headless runs repeat). Rng is an instance with its own
// stream and the same draws, plus System.Random's Next/NextDouble for code that keeps its own generator.

#include <concepts>
#include <cstdint>

#include "engine/core/MathTypes.h"

namespace wf {

class Rng {
public:
    // The four words of the xorshift128 generator.
    struct State {
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        friend constexpr bool operator==(const State&, const State&) = default;
    };

    // The same seed gives the same sequence.
    explicit Rng(int seed) { InitState(seed); }
    // Seeded from the system's entropy, as `new System.Random()` is.
    Rng();

    void InitState(int seed);
    State GetState() const { return _s; }
    void SetState(const State& state) { _s = state; }

    std::uint32_t NextUInt32();
    // [0, 1], both ends included.
    float Value();
    // Between min and max, both included; min > max gives a value in [max, min].
    float Range(float min, float max);
    // [min, max); min when max <= min.
    int Range(int min, int max);
    // Mixed or double arguments mean the float draw, as in C#.
    template <class A, class B>
    requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B> &&
             (std::floating_point<A> || std::floating_point<B>)) float Range(A min, B max) {
        return Range(float(min), float(max));
    }
    // A point in the disc / ball of radius 1, and a point on the sphere of radius 1.
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    // A rotation drawn uniformly from all rotations.
    Quaternion RotationUniform();

    // System.Random: [0, 2^31 - 1).
    int Next();
    // [0, maxValue); 0 when maxValue is 0; std::out_of_range for a negative maxValue.
    int Next(int maxValue);
    // [minValue, maxValue); minValue when they are equal; std::out_of_range when minValue > maxValue.
    int Next(int minValue, int maxValue);
    // [0, 1).
    double NextDouble();

private:
    std::uint32_t Below(std::uint32_t bound);  // [0, bound), bound > 0, without bias

    State _s;
};

class Random {
public:
    using State = Rng::State;

    static void InitState(int seed) { Stream().InitState(seed); }
    static State GetState() { return Stream().GetState(); }
    static void SetState(const State& state) { Stream().SetState(state); }

    static float Value() { return Stream().Value(); }
    static float Range(float min, float max) { return Stream().Range(min, max); }
    static int Range(int min, int max) { return Stream().Range(min, max); }
    template <class A, class B>
    requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B> &&
             (std::floating_point<A> || std::floating_point<B>)) static float Range(A min, B max) {
        return Stream().Range(float(min), float(max));
    }
    static Vector2 InsideUnitCircle() { return Stream().InsideUnitCircle(); }
    static Vector3 InsideUnitSphere() { return Stream().InsideUnitSphere(); }
    static Vector3 OnUnitSphere() { return Stream().OnUnitSphere(); }
    static Quaternion RotationUniform() { return Stream().RotationUniform(); }

private:
    static Rng& Stream();
};

}  // namespace wf
