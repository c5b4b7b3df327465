/*
 * Pins down the vector helpers with small inputs whose results can be worked out by hand, edge
 * cases included: zero normals, degenerate segments, points on a border and empty lists. Most
 * cases call a helper and compare at once. The random test instead seeds the engine's stream and
 * looks at many draws.
 */
#include "app/lark/VectorExtensions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"

namespace wf::lark {
namespace {

// Exact component checks (the engine's == on vectors is approximate).
void ExpectVector(Vector3 actual, Vector3 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

TEST(LarkVectorExtensions, ComponentEditsReturnNewValues) {
    const Vector3 v(1, 2, 3);
    ExpectVector(Translate(v, 1, 1, 1), {2, 3, 4});
    ExpectVector(Translate(v, Vector3(0, 0, -3)), {1, 2, 0});
    ExpectVector(Translate(v, Vector2(10, 20)), {11, 22, 3});
    ExpectVector(TranslateX(v, 5), {6, 2, 3});
    ExpectVector(TranslateY(v, 5), {1, 7, 3});
    ExpectVector(TranslateZ(v, 5), {1, 2, 8});
    ExpectVector(SetX(v, 0), {0, 2, 3});
    ExpectVector(SetY(v, 0), {1, 0, 3});
    ExpectVector(SetZ(v, 0), {1, 2, 0});
    ExpectVector(FlipX(v), {-1, 2, 3});
    ExpectVector(FlipY(v), {1, -2, 3});
    ExpectVector(FlipZ(v), {1, 2, -3});
    // v still holds its first value, so the edits above worked on copies.
    ExpectVector(v, {1, 2, 3});

    const Vector2 w(1, 2);
    EXPECT_EQ(Translate(w, 1, 1), Vector2(2, 3));
    EXPECT_EQ(Translate(w, Vector2(-1, -2)), Vector2(0, 0));
    ExpectVector(Translate(w, 1, 1, 7), {2, 3, 7});  // z is the offset itself
    EXPECT_EQ(TranslateX(w, 3), Vector2(4, 2));
    EXPECT_EQ(TranslateY(w, 3), Vector2(1, 5));
    EXPECT_EQ(SetX(w, 9), Vector2(9, 2));
    EXPECT_EQ(SetY(w, 9), Vector2(1, 9));
    EXPECT_EQ(FlipX(w), Vector2(-1, 2));
    EXPECT_EQ(FlipY(w), Vector2(1, -2));
    ExpectVector(AddZ(w), {1, 2, 0});
    ExpectVector(AddZ(w, 4), {1, 2, 4});
}

TEST(LarkVectorExtensions, MeasuresClampAndDivide) {
    // One component below the range, one inside it and one above it, so both bounds and the
    // pass-through are covered.
    ExpectVector(Clamp(Vector3(-2, 0.5f, 9), 0, 1), {0, 0.5f, 1});
    EXPECT_EQ(Clamp(Vector2(-2, 9), -1, 1), Vector2(-1, 1));
    EXPECT_FLOAT_EQ(Volume(Vector3(2, 3, 4)), 24.0f);
    EXPECT_FLOAT_EQ(Area(Vector2(2, 3)), 6.0f);
    ExpectVector(Divide(Vector3(6, 4, 2), Vector3(3, 2, 1)), {2, 2, 2});
    EXPECT_EQ(Divide(Vector2(6, 4), Vector2(2, 4)), Vector2(3, 1));
}

TEST(LarkVectorExtensions, Project) {
    // dot = 6 and the squared length is 4, so x = 2 × 6 / 4 = 3, while y drops out with the
    // normal's zero y.
    EXPECT_EQ(Project(Vector2(3, 4), Vector2(2, 0)), Vector2(3, 0));
    // A zero normal takes the early return; dividing by its squared length would give no usable
    // number.
    EXPECT_EQ(Project(Vector2(1, 1), Vector2(0, 0)), Vector2(0, 0));
    // The normal need not have length 1: dot = 2 and the squared length is 2, which gives back (1,
    // 1).
    EXPECT_EQ(Project(Vector2(2, 0), Vector2(1, 1)), Vector2(1, 1));
}

TEST(LarkVectorExtensions, ClosestPointOnLine) {
    const Vector3 a(0, 0, 0), b(10, 0, 0);
    // The segment is 10 long. The distances along it in these four cases are 4, -4, 14 and 10: one
    // inside, one before the start, one past the end and one exactly at the end.
    ExpectVector(ClosestPointOnLine({4, 3, 0}, a, b), {4, 0, 0});
    ExpectVector(ClosestPointOnLine({-4, 3, 0}, a, b), a);
    ExpectVector(ClosestPointOnLine({14, 3, 0}, a, b), b);
    ExpectVector(ClosestPointOnLine({10, 5, 0}, a, b), b);
    // A degenerate segment has no direction: the projection is 0, so the start.
    ExpectVector(ClosestPointOnLine({4, 3, 0}, a, a), a);
}

TEST(LarkVectorExtensions, IsInsideRectangle) {
    const Rect rect(0, 0, 4, 2);
    struct Case {
        Vector2 p;
        bool inside;
    };
    // Borders and corners count as inside; the points just beyond the right, left and top sides do
    // not.
    const Case cases[] = {{{1, 1}, true},      {{0, 0}, true},       {{4, 2}, true},    {{4, 1}, true},
                          {{4.01f, 1}, false}, {{-0.01f, 1}, false}, {{2, 2.5f}, false}};
    for (const Case& c : cases) EXPECT_EQ(IsInsideRectangle(c.p, rect), c.inside) << c.p.ToString();

    // A rotated square (a diamond) by its corners.
    const std::vector<Vector2> diamond = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    // Measured from the corner (0, -1) along the edge to (1, 0), this point gives 0.4 + 1.4 = 1.8,
    // within the edge's squared length of 2. The next point gives 0.6 + 1.6 = 2.2 and falls
    // outside.
    EXPECT_TRUE(IsInsideRectangle(Vector2(0.4f, 0.4f), diamond));
    EXPECT_FALSE(IsInsideRectangle(Vector2(0.6f, 0.6f), diamond));
    // The same corners passed one by one reach the four-corner overload without the size check.
    EXPECT_TRUE(IsInsideRectangle(Vector2(0, 0), diamond[0], diamond[1], diamond[2], diamond[3]));

    const std::vector<Vector2> triangle = {{0, 0}, {1, 0}, {0, 1}};
    try {
        IsInsideRectangle(Vector2(0, 0), triangle);
        // Reached only when the call returns, so a missing exception fails the test instead of
        // passing unnoticed.
        FAIL() << "three corners were accepted";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "The rect argument must be a 4 point array!");
    }
}

TEST(LarkVectorExtensions, IsInPolygon) {
    const std::vector<Vector3> square = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    EXPECT_TRUE(IsInPolygon({1, 1, 5}, square));  // z plays no part
    // The sides against the first three edges are -6, -2 and 2; the change of sign between the
    // last two puts the point outside.
    EXPECT_FALSE(IsInPolygon({3, 1, 0}, square));
    EXPECT_TRUE(IsInPolygon({2, 1, 0}, square));  // on an edge
    // On the line through the bottom edge, far outside the square: counted inside.
    EXPECT_TRUE(IsInPolygon({5, 0, 0}, square));
    // A zero side late in the walk still wins over an earlier change of side.
    EXPECT_TRUE(IsInPolygon({-3, 2, 0}, square));
    // No edges means no sides, so neither loop in IsInPolygon finds a reason to return early and
    // the result is true.
    EXPECT_TRUE(IsInPolygon({42, -7, 0}, std::vector<Vector3>{}));
    // Clockwise order works the same.
    const std::vector<Vector3> clockwise(square.rbegin(), square.rend());
    // Reversing the corners flips the sign of the sides, and only a difference between signs
    // matters, not which sign it is.
    EXPECT_TRUE(IsInPolygon({1, 1, 0}, clockwise));
    EXPECT_FALSE(IsInPolygon({1, -1, 0}, clockwise));
}

TEST(LarkVectorExtensions, Average) {
    const std::vector<Vector3> points = {{0, 0, 0}, {2, 4, 6}, {4, 2, 0}};
    // The sum is (6, 6, 6), divided by three points.
    ExpectVector(Average(points), {2, 2, 2});
    ExpectVector(Average(std::vector<Vector3>{}), {0, 0, 0});
    EXPECT_EQ(Average(std::vector<Vector2>{{1, 1}, {3, 5}}), Vector2(2, 3));
    EXPECT_EQ(Average(std::vector<Vector2>{}), Vector2(0, 0));
}

TEST(LarkVectorExtensions, RandomBetween) {
    // A fixed seed makes the draws below the same on each run, so the test cannot pass or fail by
    // chance.
    wf::Random::InitState(7);
    bool sawMax = false, sawMaxInclusive = false;
    // The range 3 to 5 holds three integers at most, so with 2000 draws an upper end that can be
    // drawn is all but certain to turn up.
    for (int i = 0; i < 2000; ++i) {
        float f = RandomBetween(Vector2(-1, 1));
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        // Leaves inclusiveMax at its default of false, so 5 must not appear.
        int exclusive = RandomBetween(Vector2Int(3, 5));
        EXPECT_GE(exclusive, 3);
        EXPECT_LT(exclusive, 5);
        sawMax = sawMax || exclusive == 5;
        int inclusive = RandomBetween(Vector2Int(3, 5), true);
        EXPECT_GE(inclusive, 3);
        EXPECT_LE(inclusive, 5);
        sawMaxInclusive = sawMaxInclusive || inclusive == 5;
    }
    EXPECT_FALSE(sawMax);
    EXPECT_TRUE(sawMaxInclusive);
}

}  // namespace
}  // namespace wf::lark
