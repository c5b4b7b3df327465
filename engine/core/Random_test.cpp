/*
 * Checks that the generator repeats for a seed or saved state, that draws respect their bounds,
 * and that geometric draws have the right length and spread. Most tests use a local Rng with a
 * fixed seed, so their statistical checks give the same result on every run. Tests that use the
 * shared Random reseed it first and so do not depend on test order.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <stdexcept>
#include <vector>

namespace wf {
namespace {

std::vector<float> Draw(Rng& rng, int n) {
    std::vector<float> v;
    for (int i = 0; i < n; ++i) v.push_back(rng.Value());
    return v;
}

TEST(Random, SameSeedSameSequence) {
    Rng a(42), b(42), c(43);
    auto first = Draw(a, 200);
    EXPECT_EQ(first, Draw(b, 200));
    EXPECT_NE(first, Draw(c, 200));
    a.InitState(42);
    EXPECT_EQ(Draw(a, 200), first);
    // The shared source runs the same generator.
    Random::InitState(42);
    for (float expected : first) ASSERT_EQ(Random::Value(), expected);
}

TEST(Random, StateSaveAndRestore) {
    Random::InitState(7);
    Random::Value();
    Random::State saved = Random::GetState();
    // Recording starts after one draw, so the saved state is from mid-sequence and not just a
    // fresh seed.
    std::vector<float> once;
    for (int i = 0; i < 20; ++i) once.push_back(Random::Range(-5.0f, 5.0f));
    Random::SetState(saved);
    for (float expected : once) ASSERT_EQ(Random::Range(-5.0f, 5.0f), expected);
    EXPECT_NE(Random::GetState(), saved);
}

TEST(Random, ValueIncludesBothEnds) {
    Rng rng(1);
    // States whose next output has its low 23 bits all clear / all set.
    rng.SetState({0, 1, 1, 0});
    // With s0 and s3 zero, the next output is 0.
    EXPECT_EQ(rng.Value(), 0.0f);
    rng.SetState({0, 1, 1, 0x7FFFF0});
    // The output is 0x7FFFF0 ^ (0x7FFFF0 >> 19) = 0x7FFFF0 ^ 0xF = 0x7FFFFF, which Value divides
    // by 8388607 to get 1. The state is set again before the next check because the draw has moved
    // it on.
    EXPECT_EQ(rng.Value(), 1.0f);
    rng.SetState({0, 1, 1, 0x7FFFF0});
    EXPECT_EQ(rng.Range(2.0f, 5.0f), 5.0f);
    rng.SetState({0, 1, 1, 0});
    EXPECT_EQ(rng.Range(2.0f, 5.0f), 2.0f);
    for (int i = 0; i < 100000; ++i) {
        float v = rng.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(Random, FloatRangeStaysInside) {
    Rng rng(3);
    for (int i = 0; i < 50000; ++i) {
        float v = rng.Range(0.1f, 0.7f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.7f);
        float r = rng.Range(10.0f, -10.0f);  // reversed bounds
        ASSERT_GE(r, -10.0f);
        ASSERT_LE(r, 10.0f);
    }
    EXPECT_EQ(rng.Range(3.0f, 3.0f), 3.0f);
    float mixed = rng.Range(0, 0.5);  // mixed arguments pick the float draw
    EXPECT_GE(mixed, 0.0f);
    EXPECT_LE(mixed, 0.5f);
}

TEST(Random, IntRangeExcludesMax) {
    Rng rng(5);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        int v = rng.Range(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        seen.insert(v);
        ASSERT_EQ(rng.Range(0, 1), 0);
        int n = rng.Range(-3, 3);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 3);
        // The widest span an int pair can give; computing it in int would overflow.
        ASSERT_LT(rng.Range(INT_MIN, INT_MAX), INT_MAX);
    }
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(5, 3), 5);
    Random::InitState(9);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(Random::Range(0, 1), 0);
}

TEST(Random, GeometricDraws) {
    Rng rng(11);
    Vector3 sum;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        // No tolerance here, unlike the sphere check: rounding past radius 1 must already have
        // been corrected.
        ASSERT_LE(rng.InsideUnitCircle().SqrMagnitude(), 1.0f);
        ASSERT_LE(rng.InsideUnitSphere().SqrMagnitude(), 1.0f);
        Vector3 on = rng.OnUnitSphere();
        ASSERT_NEAR(on.Magnitude(), 1.0f, 1e-5f);
        sum += on;
        Quaternion q = rng.RotationUniform();
        // The dot product with itself is the squared length, so this checks for a unit quaternion.
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // Uniform on the sphere: no direction is favoured.
    Vector3 mean = sum / float(n);
    // The mean of 20000 independent unit vectors has a typical length near 1/sqrt(20000), about
    // 0.007, so 0.03 leaves roughly a fourfold margin.
    EXPECT_LT(mean.Magnitude(), 0.03f);
}

TEST(Random, SystemRandomDraws) {
    Rng rng(13);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i) {
        int v = rng.Next(6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        seen.insert(v);
        int w = rng.Next(-2, 2);
        ASSERT_GE(w, -2);
        ASSERT_LT(w, 2);
        int x = rng.Next();
        ASSERT_GE(x, 0);
        ASSERT_LT(x, INT_MAX);
        double d = rng.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(rng.Next(0), 0);
    EXPECT_EQ(rng.Next(4, 4), 4);
    EXPECT_THROW(rng.Next(-1), std::out_of_range);
    EXPECT_THROW(rng.Next(5, 4), std::out_of_range);
    Rng a(99), b(99);
    // Bounded draws may reject and redraw, but equal seeds reject at the same points, so the two
    // stay in step.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Next(1000), b.Next(1000));
}

}  // namespace
}  // namespace wf
