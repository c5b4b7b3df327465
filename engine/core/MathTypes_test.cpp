/*
 * These GoogleTest cases pin down the numeric conventions of the wf math types: rotations,
 * vectors, scalar helpers, colours, rectangles, bounds, matrices and their text forms. The two
 * helpers at the top compare within a tolerance, vectors component by component and quaternions as
 * rotations, while EXPECT_EQ on a math type goes through that type's own operator==. For vectors
 * and quaternions that operator is itself approximate, as the tests below establish. Each test
 * builds its own values, so none depends on the order of execution.
 */
#include "engine/core/MathTypes.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace wf {
namespace {

// The tolerance is absolute and applies to each component separately, so cases that chain several
// rotations pass a looser one. The checks are non-fatal, so one call can report all three
// components.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The same rotation (q and -q both count).
void ExpectSameRotation(Quaternion a, Quaternion b, float tolerance = 1e-5f) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // so its absolute value is 1 for both q and -q. The cosine is flat near 1: a tolerance of 1e-5
    // still accepts rotations about half a degree apart. Finer angles have to be checked through
    // Angle or through rotated vectors.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, tolerance) << a.ToString() << " vs " << b.ToString();
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // A positive yaw turns forward to right, which fixes the left-handed sense of rotation that
    // the later angle tests share.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down);
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up);
    // Roll, then pitch, then yaw: x=90 keeps right where it is, then y=90 turns it to back.
    ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3::right, Vector3::back);
    // Roll first takes right to up, and the yaw about up then leaves it there. With yaw first,
    // right would become back and the roll would not move it, so this line tells the two orders
    // apart.
    ExpectNear(Quaternion::Euler(0, 90, 90) * Vector3::right, Vector3::up);
    ExpectSameRotation(Quaternion::Euler(0, 90, 0), Quaternion::AngleAxis(90, Vector3::up));
    // A product applies its rightmost factor first, so roll stands last here, pitch in the middle
    // and yaw first.
    ExpectSameRotation(Quaternion::Euler(10, 20, 30), Quaternion::AngleAxis(20, Vector3::up) *
                                                          Quaternion::AngleAxis(10, Vector3::right) *
                                                          Quaternion::AngleAxis(30, Vector3::forward));
    ExpectSameRotation(Quaternion::Euler(0, 0, 0), Quaternion::identity);
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    // Every pitch here lies strictly between -90 and 90. Outside that range a different triple
    // describes the same rotation, and the per-angle comparison would fail although the rotation
    // matched.
    const Vector3 cases[] = {{30, 45, 60},    {10, 200, 300}, {-10, 0, 0}, {85, 10, 20},
                             {-60, -30, 170}, {0, 359, 1},    {45, 0, 0}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.EulerAngles();
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        // DeltaAngle compares modulo 360: for the input -10 the result is 350, and the difference
        // still counts as 0.
        EXPECT_NEAR(Mathf::DeltaAngle(back.x, e.x), 0.0f, 1e-3f) << e.ToString();
        EXPECT_NEAR(Mathf::DeltaAngle(back.y, e.y), 0.0f, 1e-3f) << e.ToString();
        EXPECT_NEAR(Mathf::DeltaAngle(back.z, e.z), 0.0f, 1e-3f) << e.ToString();
        ExpectSameRotation(Quaternion::Euler(back), q);
    }
    ExpectNear(Quaternion::Euler(-10, 0, 0).EulerAngles(), Vector3(350, 0, 0), 1e-3f);
    // Straight down: roll folds into yaw.
    Vector3 gimbal = Quaternion::Euler(90, 30, 0).EulerAngles();
    // The looser tolerance is needed because pitch is very sensitive to rounding close to 90
    // degrees.
    ExpectNear(gimbal, Vector3(90, 30, 0), 1e-2f);
    // At pitch 90 only yaw minus roll matters: (90, 30, 20) is the same rotation as (90, 10, 0).
    // The angles therefore need not come back as given, and only the rotations are compared.
    ExpectSameRotation(Quaternion::Euler(Quaternion::Euler(90, 30, 20).EulerAngles()),
                       Quaternion::Euler(90, 30, 20), 1e-4f);
}

TEST(Quaternion, RotatingVectors) {
    Quaternion a = Quaternion::Euler(20, 40, 60), b = Quaternion::Euler(-70, 10, 5);
    Vector3 v(1, -2, 3);
    ExpectNear((a * b) * v, a * (b * v), 1e-4f);
    EXPECT_NEAR((a * v).Magnitude(), v.Magnitude(), 1e-4f);
    ExpectNear(Quaternion::Inverse(a) * (a * v), v, 1e-4f);
    ExpectNear(Quaternion::identity * v, v);
    EXPECT_EQ(Quaternion::Identity(), Quaternion::identity);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // An exact zero is required, even though the dot product of a rounded quaternion with itself
    // may not be exactly 1.
    EXPECT_EQ(Quaternion::Angle(a, a), 0.0f);
    float angle;
    Vector3 axis;
    // The axis has length 2 on purpose: AngleAxis has to normalize it, and ToAngleAxis then
    // returns the unit axis. Both output variables are filled by that call.
    Quaternion::AngleAxis(60, Vector3(0, 0, 2)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 60.0f, 1e-3f);
    ExpectNear(axis, Vector3::forward);
    // A zero axis has no direction to turn about, so the result is identity instead of NaN.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity);
}

TEST(Quaternion, LookAndFromTo) {
    ExpectNear(Quaternion::LookRotation(Vector3::right) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::LookRotation(Vector3::right) * Vector3::up, Vector3::up);
    ExpectSameRotation(Quaternion::LookRotation(Vector3::forward), Quaternion::identity);
    Vector3 dir = Vector3(1, 2, -3).Normalized();
    Quaternion look = Quaternion::LookRotation(dir, Vector3::up);
    ExpectNear(look * Vector3::forward, dir);
    EXPECT_NEAR(Vector3::Dot(look * Vector3::right, Vector3::up), 0.0f, 1e-5f);         // no roll
    // With forward parallel to up their cross product is zero, so the right axis has to come from
    // elsewhere. Only the forward direction is checked, since the roll is arbitrary here.
    ExpectNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up);  // forward along up
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    // The pairs are perpendicular, general, opposite and parallel. Opposite vectors have no unique
    // rotation axis, so any perpendicular one will do. Lengths differ between the ends, hence the
    // normalizing before the comparison.
    for (auto [from, to] :
         {std::pair{Vector3(1, 0, 0), Vector3(0, 1, 0)}, std::pair{Vector3(1, 2, 3), Vector3(-3, 1, 0)},
          std::pair{Vector3(0, 0, 1), Vector3(0, 0, -1)}, std::pair{Vector3(1, 1, 0), Vector3(2, 2, 0)}})
        ExpectNear(Quaternion::FromToRotation(from, to) * from.Normalized(), to.Normalized(), 1e-4f);
}

TEST(Quaternion, Interpolation) {
    Quaternion a = Quaternion::identity, b = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);  // clamped
    // Without the clamp, t = 2 carries on along the same arc, so 90 degrees become 180.
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0), 1e-4f);
    // Lerp and Slerp agree at the midpoint by symmetry; other values of t would give slightly
    // different angles.
    ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    // The shorter way round even when the target has the opposite sign.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // The dot product of a and negB is about -0.707. Unless one end is negated first, the path
    // would take the 270 degree way round.
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30.0f, 1e-3f);
    // The step is in degrees, and one larger than the remaining angle lands on the target without
    // passing it.
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 1000), b);
    EXPECT_TRUE(Quaternion::Euler(0, 90, 0) == Quaternion::Euler(0, 90.0001f, 0));
    EXPECT_FALSE(Quaternion::Euler(0, 90, 0) == Quaternion::Euler(0, 91, 0));
}

TEST(Vector, ApproximateEqualityAndNormalizing) {
    // Equality tolerates a difference of 1e-6 but not 1e-4, so EXPECT_EQ on vectors cannot show
    // bit-exact results.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1.000001f, 2, 3));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1.0001f, 2, 3));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2.000001f));
    EXPECT_FALSE(Vector2(1, 2) != Vector2(1, 2));
    // Vectors this short normalize to zero, not to a unit vector, which avoids dividing by a
    // length near zero.
    EXPECT_EQ(Vector3(0.000001f, 0, 0).Normalized(), Vector3::zero);
    EXPECT_EQ(Vector2(0, 0.000005f).Normalized(), Vector2::zero);
    ExpectNear(Vector3(3, 4, 0).Normalized(), Vector3(0.6f, 0.8f, 0));
    Vector3 v(0, 0, 5);
    v.Normalize();
    EXPECT_EQ(v, Vector3::forward);
    EXPECT_FLOAT_EQ(Vector3(1, 2, 2).Magnitude(), 3.0f);
    EXPECT_FLOAT_EQ(Vector3(1, 2, 2).SqrMagnitude(), 9.0f);
    EXPECT_FLOAT_EQ(Vector4(1, 1, 1, 1).Magnitude(), 2.0f);
    EXPECT_EQ(Vector4(0, 0, 0, 2).Normalized(), Vector4(0, 0, 0, 1));
    Vector3 fromTwo = Vector2(1, 2);
    EXPECT_EQ(fromTwo, Vector3(1, 2, 0));
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(Vector3(Vector3Int(1, 2, 3)), Vector3(1, 2, 3));
    EXPECT_THROW(Vector3::zero[3], std::out_of_range);
    EXPECT_EQ(Vector3(4, 5, 6)[2], 6.0f);
}

TEST(Vector, Geometry) {
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_FLOAT_EQ(Vector3::Dot(Vector3(1, 2, 3), Vector3(4, 5, 6)), 32.0f);
    EXPECT_NEAR(Vector3::Angle(Vector3::right, Vector3::up), 90.0f, 1e-4f);
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    // The sign follows the axis: forward to right about up is positive, matching a yaw of +90. In
    // 2D, below, counterclockwise is positive.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
    ExpectNear(Vector3::Project(Vector3(2, 3, 4), Vector3(0, 2, 0)), Vector3(0, 3, 0));
    EXPECT_EQ(Vector3::Project(Vector3(2, 3, 4), Vector3::zero), Vector3::zero);
    ExpectNear(Vector3::ProjectOnPlane(Vector3(2, 3, 4), Vector3::up), Vector3(2, 0, 4));
    EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(2, 3, 4), Vector3::zero), Vector3(2, 3, 4));
    // Reflection removes the normal component twice: the dot product is -1, so (1, -1, 0) + 2 *
    // (0, 1, 0) gives (1, 1, 0).
    ExpectNear(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), Vector3(1, 1, 0));
    ExpectNear(Vector3::ClampMagnitude(Vector3(0, 10, 0), 2), Vector3(0, 2, 0));
    ExpectNear(Vector3::ClampMagnitude(Vector3(0, 1, 0), 2), Vector3(0, 1, 0));
    ExpectNear(Vector3::MoveTowards(Vector3::zero, Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, Vector3(1, 0, 0), 3), Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
    EXPECT_EQ(Vector3::Lerp(Vector3::zero, Vector3(10, 0, 0), 2.0f), Vector3(10, 0, 0));
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero, Vector3(10, 0, 0), 2.0f), Vector3(20, 0, 0));
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 3, 4)), Vector3(1, 3, 3));
    EXPECT_EQ(Vector3::Max(Vector3(1, 5, 3), Vector3(2, 3, 4)), Vector3(2, 5, 4));
    EXPECT_EQ(Vector2(1, 2) * Vector2(3, 4), Vector2(3, 8));
    EXPECT_EQ(Vector2Int(1, 2) + Vector2Int::one * 2, Vector2Int(3, 4));
    // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4 and -0.5 to 0.
    EXPECT_EQ(Vector3Int::RoundToInt(Vector3(2.5f, 3.5f, -0.5f)), Vector3Int(2, 4, 0));
    EXPECT_FLOAT_EQ(Vector2Int::Distance(Vector2Int(0, 0), Vector2Int(3, 4)), 5.0f);
}

TEST(Vector, SmoothDampSettlesWithoutOvershoot) {
    Vector3 pos, velocity;
    const Vector3 target(10, -5, 2);
    // The velocity is read and updated by each call, so the same variable must be passed through
    // the whole loop. 600 steps of 1/60 s make 10 seconds, over 33 times the smoothing time.
    for (int i = 0; i < 600; ++i) {
        pos = Vector3::SmoothDamp(pos, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
        ASSERT_LE(pos.x, target.x + 1e-4f);
    }
    ExpectNear(pos, target, 1e-3f);
    float x = 0, speed = 0;
    for (int i = 0; i < 600; ++i) {
        x = Mathf::SmoothDamp(x, 1.0f, speed, 0.2f, 100.0f, 1.0f / 60);
        ASSERT_LE(x, 1.0f);
    }
    EXPECT_NEAR(x, 1.0f, 1e-4f);
    // A speed limit slows it down.
    float limited = 0, v = 0;
    // One step of 0.1 s at a limit of 1 unit per second allows about 0.1 units, although the
    // target is 100 away. The bound of 0.2 leaves some slack.
    limited = Mathf::SmoothDamp(limited, 100.0f, v, 0.1f, 1.0f, 0.1f);
    EXPECT_LE(limited, 0.2f);
}

TEST(Mathf, EngineConventions) {
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_EQ(Mathf::RoundToInt(2.6f), 3);
    EXPECT_EQ(Mathf::Round(0.5f), 0.0f);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    // Sign has no zero result: both zeros count as positive.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // Equal ends leave no range to divide by, and the answer is 0.
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 9), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 1, 0.5f), 0.5f);
    // Repeat wraps negatives upwards, so -1 becomes -1 + 3 = 2, where fmod would keep -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7, 3), 1.0f);
    // PingPong has a period of twice the length: 4 is one past the turn at 3, so it comes back to
    // 2.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2.0f);
    // The raw difference of 340 is more than half a turn, so 360 is subtracted. Exactly half a
    // turn stays +180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180.0f);
    // The result is not wrapped: 350 plus half of the 20 degree difference gives 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::Rad2Deg * Mathf::PI, 180.0f);
    EXPECT_EQ(Mathf::NextPowerOfTwo(17), 32);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(20), 16);
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
}

TEST(Color, ConversionsAndHsv) {
    EXPECT_EQ(Color32(Color(1, 0.5f, 0, 1)), Color32(255, 128, 0, 255));  // 127.5 rounds to even
    // Channels are clamped before conversion to bytes, so 2 gives 255 and -1 gives 0, while 0.2 *
    // 255 is 51.
    EXPECT_EQ(Color32(Color(2, -1, 0.2f, 0)), Color32(255, 0, 51, 0));
    Color back = Color32(255, 0, 51, 0);
    EXPECT_EQ(back, Color(1, 0, 0.2f, 0));
    EXPECT_EQ(Color::HSVToRGB(0, 1, 1), Color::red);
    EXPECT_EQ(Color::HSVToRGB(1.0f / 3, 1, 1), Color::green);
    EXPECT_EQ(Color::HSVToRGB(2.0f / 3, 1, 1), Color::blue);
    // With zero saturation the hue has no effect, and all three channels equal the value.
    EXPECT_EQ(Color::HSVToRGB(0.5f, 0, 0.25f), Color(0.25f, 0.25f, 0.25f));
    EXPECT_EQ(Color::HSVToRGB(0, 1, 2, false), Color::red);
    // Gray has no hue of its own, yet RGBToHSV must still return one in [0, 1) that converts back.
    for (Color c :
         {Color(0.5f, 0.25f, 0.25f), Color(0.1f, 0.9f, 0.4f), Color(0.3f, 0.2f, 0.8f), Color::gray}) {
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        EXPECT_GE(h, 0.0f);
        EXPECT_LT(h, 1.0f);
        EXPECT_TRUE(Color::HSVToRGB(h, s, v) == c) << c.ToString();
    }
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3.0f), Color::white);
    // Scaling a colour also scales its alpha, from 1 to 0.5 here.
    EXPECT_EQ(Color::red * 0.5f, Color(0.5f, 0, 0, 0.5f));
}

TEST(Color, HtmlStrings) {
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color::red), "FF0000");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(1, 1, 1, 0.5f)), "FFFFFF80");
    // 0.0625 * 255 is about 15.94, which rounds to 16, or hex 10; 2.0 is clamped to FF.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(0.0625f, 0.5f, 2.0f)), "1080FF");
    struct Case {
        const char* text;
        Color32 expected;
    };
    // Short forms double each digit, so the alpha digit 8 becomes 0x88, or 136. Without alpha
    // digits the colour is opaque, and names ignore case.
    const Case cases[] = {
        {"#F00", {255, 0, 0, 255}},           {"#F008", {255, 0, 0, 136}},
        {"#12AbEf", {0x12, 0xab, 0xef, 255}}, {"#12345678", {0x12, 0x34, 0x56, 0x78}},
        {"teal", {0, 128, 128, 255}},         {"RED", {255, 0, 0, 255}},
        {"white", {255, 255, 255, 255}},      {"grey", {128, 128, 128, 255}},
    };
    for (const auto& c : cases) {
        Color color;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, color)) << c.text;
        EXPECT_EQ(Color32(color), c.expected) << c.text;
    }
    for (const char* bad : {"", "#", "#GG0000", "FF0000", "#12345", "#1234567", "nocolour"}) {
        // Starting from magenta shows that a failed parse leaves the caller's colour untouched.
        Color color = Color::magenta;
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(bad, color)) << bad;
        EXPECT_EQ(color, Color::magenta);
    }
}

TEST(RectAndBounds, ContainmentAndOverlap) {
    Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains(Vector2(0, 0)));
    EXPECT_TRUE(r.Contains(Vector2(9.99f, 4.99f)));
    EXPECT_FALSE(r.Contains(Vector2(10, 2)));  // the maximum edge is outside
    EXPECT_FALSE(r.Contains(Vector2(2, 5)));
    EXPECT_EQ(r.center(), Vector2(5, 2.5f));
    EXPECT_EQ(r.size(), Vector2(10, 5));
    EXPECT_EQ(r.xMax(), 10.0f);
    EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));  // touching edges do not overlap
    // Negative sizes put the minimum edge above the maximum, though the area is still 0..10 by
    // 0..5. Contains finds points in it only when the last argument is true.
    Rect inverted(10, 5, -10, -5);
    EXPECT_FALSE(inverted.Contains(Vector3(5, 2, 0)));
    EXPECT_TRUE(inverted.Contains(Vector3(5, 2, 0), true));
    EXPECT_TRUE(inverted.Overlaps(Rect(1, 1, 1, 1), true));
    Rect moved = r;
    // Moving the left edge keeps the right edge at 10, so the width shrinks to 6.
    moved.SetXMin(4);
    EXPECT_EQ(moved, Rect(4, 0, 6, 5));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));

    // Bounds takes a centre and a full size, so a size of 2 spans -1 to 1 on each axis.
    Bounds b(Vector3::zero, Vector3(2, 2, 2));
    EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));  // faces are inside
    EXPECT_FALSE(b.Contains(Vector3(1.01f, 0, 0)));
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));  // touching
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(2.5f, 0, 0), Vector3(2, 2, 2))));
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    EXPECT_EQ(b.center, Vector3(1, 0, 0));
    b.Encapsulate(Bounds(Vector3(0, 5, 0), Vector3(1, 1, 1)));
    EXPECT_EQ(b.max(), Vector3(3, 5.5f, 1));
    EXPECT_EQ(b.ClosestPoint(Vector3(10, 0, 0)), Vector3(3, 0, 0));
    // The box ends at x = 3 and the other two coordinates lie inside, so the distance is 2 and its
    // square 4.
    EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(5, 0, 0)), 4.0f);
}

TEST(Matrix4x4, TransformsAndInverse) {
    Vector3 p(1, 2, 3), s(2, 3, 4);
    Quaternion q = Quaternion::Euler(10, 20, 30);
    Matrix4x4 m = Matrix4x4::TRS(p, q, s);
    Vector3 v(0.5f, -1, 2);
    // TRS scales first, then rotates, then translates.
    ExpectNear(m.MultiplyPoint3x4(v), p + q * Vector3::Scale(s, v), 1e-4f);
    // The bottom row of a TRS matrix is (0, 0, 0, 1), so the perspective divide in MultiplyPoint
    // changes nothing.
    ExpectNear(m.MultiplyPoint(v), m.MultiplyPoint3x4(v), 1e-4f);
    // Directions take scale and rotation but no translation.
    ExpectNear(m.MultiplyVector(v), q * Vector3::Scale(s, v), 1e-4f);
    Matrix4x4 product = m.Inverse() * m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(product(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
    EXPECT_NEAR(Matrix4x4::Scale(s).Determinant(), 24.0f, 1e-4f);
    // A zero scale makes the determinant 0, and Inverse answers a singular matrix with the zero
    // matrix, so callers can't rely on an exception.
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).Inverse(), Matrix4x4::zero);
    EXPECT_EQ(m.Transpose().Transpose(), m);
    EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(Matrix4x4::identity[15], 1.0f);
    EXPECT_THROW(Matrix4x4::identity[16], std::out_of_range);
}

TEST(MathTypes, Texts) {
    // The number of decimals is fixed per type: two for float vectors and rectangles, five for
    // quaternions, three for Color and none for the integer types.
    EXPECT_EQ(Vector3(1, 2, 3).ToString(), "(1.00, 2.00, 3.00)");
    EXPECT_EQ(Vector2(0.5f, -1).ToString(), "(0.50, -1.00)");
    EXPECT_EQ(Vector2Int(1, -2).ToString(), "(1, -2)");
    EXPECT_EQ(Quaternion::identity.ToString(), "(0.00000, 0.00000, 0.00000, 1.00000)");
    EXPECT_EQ(Color::red.ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
    EXPECT_EQ(Color32(1, 2, 3, 4).ToString(), "RGBA(1, 2, 3, 4)");
    EXPECT_EQ(Rect(1, 2, 3, 4).ToString(), "(x:1.00, y:2.00, width:3.00, height:4.00)");
}

}  // namespace
}  // namespace wf
