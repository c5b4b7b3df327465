/*
 * Implements the heavier operations of the engine's math types: scalar helpers, float and integer
 * vectors, quaternions, colours, rectangles, bounds and 4x4 matrices. Component serves the indexed
 * access of the vectors, quaternions and float colours, and Num prints their float values. The
 * quaternion builders lean on one another: LookRotation goes through FromMatrix or FromToRotation,
 * and interpolation ends in Normalize. Smoothing calls keep their state in the caller's velocity
 * variable, which must be passed back on the next call. Matrices multiply column vectors, so the
 * right-hand factor of a product acts first.
 */
#include "engine/core/MathTypes.h"

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include <array>
#include <stdexcept>

#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"

namespace wf {
namespace {

// Fixes the culture to the invariant one, so printed values do not vary with the user's regional
// settings.
std::string Num(float v, std::string_view format) {
    return wf::ToString(v, format, CultureInfo::Invariant());
}

// The engine's index errors; with a suffix, the index goes between the two parts.
template <class T, size_t N>
T& Component(const std::array<T*, N>& members, int index, const char* error, const char* suffix = nullptr) {
    // The array holds pointers to the owner's fields, so the returned reference stays good after
    // the temporary array is gone. The non-const operators rely on this to allow assignment.
    if (index < 0 || size_t(index) >= N)
        throw std::out_of_range(suffix ? error + std::to_string(index) + suffix : std::string(error));
    return *members[size_t(index)];
}

// Degrees wrapped into [0, 360).
float Wrap360(double degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 after the addition.
    double a = std::fmod(degrees, 360.0);
    if (a < 0) a += 360.0;
    auto f = float(a);
    // A tiny negative angle such as -1e-9 becomes 359.999999999, which rounds to 360.0f in the
    // cast; returning 0 keeps the upper bound exclusive.
    return f >= 360.0f ? 0.0f : f;
}

// Takes the matrix row by row. Each branch solves first for a component that is well away from
// zero, because s is the divisor of the other three; always using w would divide by almost nothing
// near half a turn. For 90 degrees about z the trace is 1, s is 2.828, and z and w both come out
// as 0.7071.
Quaternion FromMatrix(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21,
                      float m22) {
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

// The engine's damped spring, per component with the overshoot guard on the whole vector.
template <int N>
void SmoothDampN(const float* current, float* target, float* velocity, float smoothTime, float maxSpeed,
                 float deltaTime, float* output) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A rational approximation of e^-x, the spring's decay over this step: for x = 1 it gives
    // 0.3683 against the true 0.3679.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change[N], originalTo[N], temp[N];
    float sqr = 0;
    for (int i = 0; i < N; ++i) {
        change[i] = current[i] - target[i];
        // target is overwritten below to fit the limited change, so the real goal is kept here for
        // the overshoot test.
        originalTo[i] = target[i];
        sqr += change[i] * change[i];
    }
    float maxChange = maxSpeed * smoothTime;
    // Limits the length of the whole vector rather than each component, which keeps its direction.
    // mag cannot be zero here, as sqr is greater than a square.
    if (sqr > maxChange * maxChange) {
        float mag = std::sqrt(sqr);
        for (int i = 0; i < N; ++i) change[i] = change[i] / mag * maxChange;
    }
    float overshoot = 0;
    for (int i = 0; i < N; ++i) {
        target[i] = current[i] - change[i];
        // temp must be taken from the old velocity; the next line replaces it.
        temp[i] = (velocity[i] + omega * change[i]) * deltaTime;
        velocity[i] = (velocity[i] - omega * temp[i]) * exp;
        output[i] = target[i] + (change[i] + temp[i]) * exp;
        // Sums the dot product of the way to the goal and the way from the goal to the output. A
        // positive sum means that the output has passed the goal, and the output is then set to
        // the goal.
        overshoot += (originalTo[i] - current[i]) * (output[i] - originalTo[i]);
    }
    if (overshoot > 0) {
        for (int i = 0; i < N; ++i) {
            output[i] = originalTo[i];
            velocity[i] = (output[i] - originalTo[i]) / deltaTime;
        }
    }
}

glm::mat4 ToGlm(const Matrix4x4& m) {
    glm::mat4 g;
    // glm indexes the column first, while Matrix4x4's call operator takes the row first.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) g[c][r] = m(r, c);
    return g;
}

}  // namespace

// --- Mathf ---

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::DeltaTime());
}

// The one-dimensional form of the damped spring in SmoothDampN. The distance still to cover is
// clamped to maxSpeed * smoothTime, and target is shifted to match, so that a far goal pulls no
// harder than one at that distance.
float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Both sides are true when a rising value has passed the goal, and both are false when a
    // falling value has reached or passed it. Going from 0 to 10, an output of 10.2 is set back to
    // 10.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = (output - originalTo) / deltaTime;
    }
    return output;
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 1) return 1;
    // Subtracting one first lets an exact power map to itself. The shifts then copy the top set
    // bit into every lower place: 5 gives 4, binary 100, which fills to 111, and adding one gives
    // 8; 8 gives 7 and returns to 8.
    unsigned v = unsigned(value - 1);
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return int(v + 1);
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 1) return 1;
    int next = NextPowerOfTwo(value);
    int prev = next >> 1;
    // The strict comparison sends a tie to the lower power: 6 lies 2 from both 8 and 4 and gives
    // 4, while 7 gives 8.
    return next - value < value - prev ? next : prev;
}

// --- Vector2 ---

float Vector2::operator[](int i) const {
    return Component(std::array{&x, &y}, i, "Invalid Vector2 index!");
}
float& Vector2::operator[](int i) {
    return Component(std::array{&x, &y}, i, "Invalid Vector2 index!");
}

// A vector no longer than kEpsilon has no usable direction and yields zero instead of a division
// by almost nothing.
Vector2 Vector2::Normalized() const {
    float mag = Magnitude();
    return mag > kEpsilon ? *this / mag : zero;
}

std::string Vector2::ToString(std::string_view format) const {
    return "(" + Num(x, format) + ", " + Num(y, format) + ")";
}

// Never steps past the target when maxDistanceDelta is positive. A negative step skips the arrival
// test and moves away from the target. From (0, 0) to (3, 4) with a step of 2 the distance is 5
// and the result is (1.2, 1.6).
Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 to = target - current;
    float sqdist = to.SqrMagnitude();
    // Comparing squares avoids a root on arrival, and the zero test keeps the division below from
    // dividing by zero.
    if (sqdist == 0 || (maxDistanceDelta >= 0 && sqdist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    float dist = std::sqrt(sqdist);
    return current + to / dist * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    float sqr = v.SqrMagnitude();
    // Dividing by the length before scaling keeps the direction: (3, 4) limited to 1 becomes (0.6,
    // 0.8).
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    // The angle is unsigned, from 0 to 180 degrees.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::DeltaTime());
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // SmoothDampN writes to its target and velocity arrays, so it works on copies; only the
    // velocity is handed back to the caller.
    float c[2] = {current.x, current.y}, t[2] = {target.x, target.y},
          v[2] = {currentVelocity.x, currentVelocity.y};
    float out[2];
    SmoothDampN<2>(c, t, v, smoothTime, maxSpeed, deltaTime, out);
    currentVelocity = {v[0], v[1]};
    return {out[0], out[1]};
}

// --- Vector3 ---

float Vector3::operator[](int i) const {
    return Component(std::array{&x, &y, &z}, i, "Invalid Vector3 index!");
}
float& Vector3::operator[](int i) {
    return Component(std::array{&x, &y, &z}, i, "Invalid Vector3 index!");
}

// LookRotation and FromToRotation depend on the zero result, testing for it to detect an input
// without a direction.
Vector3 Vector3::Normalized() const {
    float mag = Magnitude();
    return mag > kEpsilon ? *this / mag : zero;
}

std::string Vector3::ToString(std::string_view format) const {
    return "(" + Num(x, format) + ", " + Num(y, format) + ", " + Num(z, format) + ")";
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 to = target - current;
    float sqdist = to.SqrMagnitude();
    if (sqdist == 0 || (maxDistanceDelta >= 0 && sqdist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    float dist = std::sqrt(sqdist);
    return current + to / dist * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sqr = v.SqrMagnitude();
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

// onNormal need not have unit length, because the division by its squared length makes up for it.
// Projecting (2, 3, 0) on (0, 2, 0) gives dot 6 and squared length 4, so y is 2 * 6 / 4 = 3.
Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) return zero;
    float dot = Dot(v, onNormal);
    return {onNormal.x * dot / sqrMag, onNormal.y * dot / sqrMag, onNormal.z * dot / sqrMag};
}

// Subtracts what Project would return, so (2, 3, 0) with the normal (0, 2, 0) leaves (2, 0, 0).
// With a normal too short to define a plane, the vector comes back unchanged.
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    float sqrMag = Dot(planeNormal, planeNormal);
    if (sqrMag < Mathf::Epsilon) return v;
    float dot = Dot(v, planeNormal);
    return {v.x - planeNormal.x * dot / sqrMag, v.y - planeNormal.y * dot / sqrMag,
            v.z - planeNormal.z * dot / sqrMag};
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

// The cross product shows which way the turn goes, and axis decides which way counts as positive.
// From (1, 0, 0) to (0, 1, 0) the cross product is (0, 0, 1), so an axis of (0, 0, 1) gives 90 and
// the opposite axis -90.
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::DeltaTime());
}

// As in the two-dimensional version, currentVelocity carries the motion from call to call and is
// replaced only after the step is computed.
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    float c[3] = {current.x, current.y, current.z}, t[3] = {target.x, target.y, target.z};
    float v[3] = {currentVelocity.x, currentVelocity.y, currentVelocity.z};
    float out[3];
    SmoothDampN<3>(c, t, v, smoothTime, maxSpeed, deltaTime, out);
    currentVelocity = {v[0], v[1], v[2]};
    return {out[0], out[1], out[2]};
}

// --- Vector4 ---

float Vector4::operator[](int i) const {
    return Component(std::array{&x, &y, &z, &w}, i, "Invalid Vector4 index!");
}
float& Vector4::operator[](int i) {
    return Component(std::array{&x, &y, &z, &w}, i, "Invalid Vector4 index!");
}

Vector4 Vector4::Normalized() const {
    float mag = Magnitude();
    return mag > kEpsilon ? *this / mag : zero;
}

std::string Vector4::ToString(std::string_view format) const {
    return "(" + Num(x, format) + ", " + Num(y, format) + ", " + Num(z, format) + ", " + Num(w, format) + ")";
}

// Follows the same rules as the shorter vectors: arrival returns the exact target, and a negative
// step moves away.
Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    Vector4 to = target - current;
    float sqdist = to.SqrMagnitude();
    if (sqdist == 0 || (maxDistanceDelta >= 0 && sqdist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + to / std::sqrt(sqdist) * maxDistanceDelta;
}

// --- Integer vectors ---

int Vector2Int::operator[](int i) const {
    // Unlike the float vectors, the integer ones report the offending index in the exception text.
    return Component(std::array{&x, &y}, i, "Invalid Vector2Int index addressed: ", "");
}
int& Vector2Int::operator[](int i) {
    return Component(std::array{&x, &y}, i, "Invalid Vector2Int index addressed: ", "");
}
std::string Vector2Int::ToString() const {
    return "(" + wf::ToString(x) + ", " + wf::ToString(y) + ")";
}

int Vector3Int::operator[](int i) const {
    return Component(std::array{&x, &y, &z}, i, "Invalid Vector3Int index addressed: ", "");
}
int& Vector3Int::operator[](int i) {
    return Component(std::array{&x, &y, &z}, i, "Invalid Vector3Int index addressed: ", "");
}
std::string Vector3Int::ToString() const {
    return "(" + wf::ToString(x) + ", " + wf::ToString(y) + ", " + wf::ToString(z) + ")";
}

// --- Quaternion ---

float Quaternion::operator[](int i) const {
    return Component(std::array{&x, &y, &z, &w}, i, "Invalid Quaternion index!");
}
float& Quaternion::operator[](int i) {
    return Component(std::array{&x, &y, &z, &w}, i, "Invalid Quaternion index!");
}

// Applies the rotation matrix of q without building it; the terms match those in
// Matrix4x4::Rotate. They assume a unit quaternion, since nothing here divides by its length. With
// q = (0, 0, 0.7071, 0.7071), zz and wz are both 1, so (1, 0, 0) turns into (0, 1, 0).
Vector3 operator*(Quaternion q, Vector3 p) {
    float x = q.x * 2.0f, y = q.y * 2.0f, z = q.z * 2.0f;
    float xx = q.x * x, yy = q.y * y, zz = q.z * z;
    float xy = q.x * y, xz = q.x * z, yz = q.y * z;
    float wx = q.w * x, wy = q.w * y, wz = q.w * z;
    return {(1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
            (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
            (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z};
}

// Angles are in degrees. Applied to a vector, this order turns about z first, then x, then y.
// Euler(0, 90, 0) gives (0, 0.7071, 0, 0.7071). The terms are computed in double and narrowed only
// at the end.
Quaternion Quaternion::Euler(float x, float y, float z) {
    // q = qy * qx * qz, multiplied out.
    double hx = double(x) * 0.5 * Mathf::Deg2Rad, hy = double(y) * 0.5 * Mathf::Deg2Rad,
           hz = double(z) * 0.5 * Mathf::Deg2Rad;
    double sx = std::sin(hx), cx = std::cos(hx), sy = std::sin(hy), cy = std::cos(hy), sz = std::sin(hz),
           cz = std::cos(hz);
    return {float(cy * sx * cz + sy * cx * sz), float(sy * cx * cz - cy * sx * sz),
            float(cy * cx * sz - sy * sx * cz), float(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::EulerAngles() const {
    // Rows of the rotation matrix R = Ry * Rx * Rz that the angles are read from.
    double qx = x, qy = y, qz = z, qw = w;
    double norm = qx * qx + qy * qy + qz * qz + qw * qw;
    // Rescales in double, because a quaternion stored in floats is rarely of exact unit length and
    // the formulas below need it to be. A zero quaternion skips this and reads as no rotation.
    if (norm > 0 && std::fabs(norm - 1.0) > 1e-12) {
        double inv = 1.0 / std::sqrt(norm);
        qx *= inv, qy *= inv, qz *= inv, qw *= inv;
    }
    // In this rotation order the element in row 1, column 2 is minus the sine of the x angle,
    // which is why the x angle is found first.
    double m12 = 2 * (qy * qz - qw * qx);
    double sx = -m12;
    double ex, ey, ez;
    // Close to 90 degrees of pitch, the cosine of the pitch scales both arguments of each atan2
    // towards zero, so yaw and roll could no longer be read reliably. The limit is reached at
    // about 89.97 degrees.
    if (std::fabs(sx) < 0.9999999) {
        ex = std::asin(sx);
        ey = std::atan2(2 * (qx * qz + qw * qy), 1 - 2 * (qx * qx + qy * qy));
        ez = std::atan2(2 * (qx * qy + qw * qz), 1 - 2 * (qx * qx + qz * qz));
    } else {
        // Looking straight up or down: the roll folds into the yaw.
        ex = sx > 0 ? std::acos(-1.0) / 2 : -std::acos(-1.0) / 2;
        ey = std::atan2(-2 * (qx * qz - qw * qy), 1 - 2 * (qy * qy + qz * qz));
        ez = 0;
    }
    constexpr double kToDegrees = 180.0 / 3.14159265358979323846;
    // Each angle is reported in [0, 360), so a pitch of -30 comes back as 330. Compare rotations
    // rather than angles after a round trip through Euler.
    return {Wrap360(ex * kToDegrees), Wrap360(ey * kToDegrees), Wrap360(ez * kToDegrees)};
}

// w is the cosine of half the angle and s the sine, so dividing the vector part by s recovers the
// unit axis. With almost no rotation s vanishes and any axis would do; a fixed one avoids the
// division. The angle runs from 0 to 360 degrees.
void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    float s = std::sqrt(1.0f - w * w);
    axis = s < 0.00001f ? Vector3::right : Vector3(q.x / s, q.y / s, q.z / s);
}

std::string Quaternion::ToString(std::string_view format) const {
    return "(" + Num(x, format) + ", " + Num(y, format) + ", " + Num(z, format) + ", " + Num(w, format) + ")";
}

// The axis may have any length above kEpsilon, as it is normalised here; a shorter one means no
// rotation.
Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    float mag = axis.Magnitude();
    if (mag < Vector3::kEpsilon) return identity;
    Vector3 n = axis / mag;
    float half = angle * 0.5f * Mathf::Deg2Rad;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// Builds three perpendicular axes and passes them to FromMatrix as columns. up is only a hint and
// need not be perpendicular to forward: r is taken perpendicular to both, and the true upward axis
// is then rebuilt from f and r. A forward without a direction gives identity.
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0) return identity;
    Vector3 r = Vector3::Cross(up, f);
    // When up and forward are parallel their cross product vanishes and gives no side axis, so the
    // roll is left to the shortest turn.
    if (r.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);  // up along forward
    r = r.Normalized();
    Vector3 u = Vector3::Cross(f, r);
    return FromMatrix(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    if (a.SqrMagnitude() == 0 || b.SqrMagnitude() == 0) return identity;
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity;
    // Here the cross product and 1 + d are both close to zero, so the general formula below would
    // have no axis to normalise.
    if (d <= -1.0f + 1e-6f) {
        // Opposite: half a turn about any axis perpendicular to from.
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        // The first choice fails when from itself lies along the right axis; the up axis is then
        // perpendicular to it.
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and 1 + d is 1 + cos(angle), which is the wanted
    // quaternion scaled by 2 cos(angle / 2); Normalize removes that factor without a half angle
    // being computed. For perpendicular vectors the parts are 1 and 1, giving 0.7071 each.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

// Dividing the conjugate by the squared length makes this a true inverse for quaternions that are
// not of unit length too. A zero quaternion has no inverse and is returned as it is.
Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (n == 0) return q;
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

// A quaternion too short to scale becomes identity, so callers receive a usable rotation.
Quaternion Quaternion::Normalize(Quaternion q) {
    float mag = std::sqrt(Dot(q, q));
    if (mag < Mathf::Epsilon) return identity;
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosom = Dot(a, b);
    if (cosom < 0) {  // the shorter way round
        cosom = -cosom;
        // A quaternion and its negation describe the same rotation, so flipping b changes the path
        // but not the end orientation.
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0, s1;
    // For nearly equal rotations sinom approaches zero, so linear weights take over; over so small
    // an arc the two methods hardly differ. t is not clamped, and values outside 0 to 1
    // extrapolate.
    if (cosom < 0.9999f) {
        float omega = std::acos(cosom);
        float sinom = std::sin(omega);
        s0 = std::sin((1.0f - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    } else {
        s0 = 1.0f - t;
        s1 = t;
    }
    return Normalize({s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w});
}

// Blends components along a straight line and rescales the result, so the turning speed is not
// constant over t as it is in SlerpUnclamped.
Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize(
        {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Avoids dividing by zero below; Angle reports exactly 0 for rotations it regards as equal.
    if (angle == 0.0f) return to;
    // The limit becomes a share of the remaining angle: 30 of 90 degrees gives t = 1/3. Min stops
    // at the goal, while a negative limit gives a negative t and turns away from it.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats a quaternion and its negation as equal, which keeps the result
    // between 0 and 180 degrees. Min guards acos against rounding above 1.
    float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

// --- Colours ---

float Color::operator[](int i) const {
    return Component(std::array{&r, &g, &b, &a}, i, "Invalid Color index(", ")!");
}
float& Color::operator[](int i) {
    return Component(std::array{&r, &g, &b, &a}, i, "Invalid Color index(", ")!");
}

std::string Color::ToString(std::string_view format) const {
    return "RGBA(" + Num(r, format) + ", " + Num(g, format) + ", " + Num(b, format) + ", " + Num(a, format) +
           ")";
}

// Splits the hue circle into six sectors; in each, one channel holds v, one holds p and one ramps
// between them as q or u. h = 0.5 with s = v = 1 gives sector 3, t = 0, p = 0 and q = 1, so the
// colour is (0, 1, 1). With zero s or v the grey set here stands.
Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color c(v, v, v, 1.0f);
    if (s != 0 && v != 0) {
        float scaled = h * 6.0f;
        int sector = int(std::floor(scaled));
        float t = scaled - float(sector);
        float p = v * (1.0f - s), q = v * (1.0f - s * t), u = v * (1.0f - s * (1.0f - t));
        // Hue wraps in both directions. The remainder of a negative number is negative in C++, so
        // 6 is added: h = -0.1 gives sector -1, which becomes 5, and h = 1 gives 6, which becomes
        // 0.
        switch (((sector % 6) + 6) % 6) {
            case 0:
                c = {v, u, p, 1.0f};
                break;
            case 1:
                c = {q, v, p, 1.0f};
                break;
            case 2:
                c = {p, v, u, 1.0f};
                break;
            case 3:
                c = {p, q, v, 1.0f};
                break;
            case 4:
                c = {u, p, v, 1.0f};
                break;
            default:
                c = {v, p, q, 1.0f};
                break;
        }
    }
    // With hdr set, channels above 1 are kept.
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    float max = Mathf::Max(rgb.r, Mathf::Max(rgb.g, rgb.b));
    float min = Mathf::Min(rgb.r, Mathf::Min(rgb.g, rgb.b));
    float delta = max - min;
    v = max;
    s = max > 0 ? delta / max : 0.0f;
    // Grey has no hue; returning 0 also avoids dividing by a zero delta.
    if (delta <= 0) {
        h = 0;
        return;
    }
    float sector;
    if (max == rgb.r)
        sector = (rgb.g - rgb.b) / delta;
    else if (max == rgb.g)
        sector = 2.0f + (rgb.b - rgb.r) / delta;
    else
        sector = 4.0f + (rgb.r - rgb.g) / delta;
    h = sector / 6.0f;
    // Reds leaning towards blue give a negative sector: (1, 0, 1) yields -1, then -1/6, and wraps
    // to 5/6.
    if (h < 0) h += 1.0f;
}

// Clamping before scaling keeps the value within a byte: 1.5 becomes 255 and 0.2 becomes 51.
Color32::Color32(Color c)
    : r(std::uint8_t(Mathf::Round(Mathf::Clamp01(c.r) * 255.0f))),
      g(std::uint8_t(Mathf::Round(Mathf::Clamp01(c.g) * 255.0f))),
      b(std::uint8_t(Mathf::Round(Mathf::Clamp01(c.b) * 255.0f))),
      a(std::uint8_t(Mathf::Round(Mathf::Clamp01(c.a) * 255.0f))) {}

std::string Color32::ToString() const {
    return "RGBA(" + wf::ToString(int(r)) + ", " + wf::ToString(int(g)) + ", " + wf::ToString(int(b)) + ", " +
           wf::ToString(int(a)) + ")";
}

Color32 Color32::LerpUnclamped(Color32 x, Color32 y, float t) {
    // q - p is computed as int, so a falling channel gives a proper negative difference. The cast
    // drops the fraction: halfway from 0 to 255 is 127.
    auto mix = [t](std::uint8_t p, std::uint8_t q) { return std::uint8_t(float(p) + float(q - p) * t); };
    return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

namespace {

// Writes two digits for every value, 10 as "0A", which keeps the HTML strings at a fixed width.
void AppendHexByte(std::string& out, std::uint8_t v) {
    constexpr const char* kHex = "0123456789ABCDEF";
    out += kHex[v >> 4];
    out += kHex[v & 0xF];
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// rgba packs red in the top byte and alpha in the lowest, the order in which TryParseHtmlString
// unpacks it: 0xFFA500FF is 255, 165, 0, 255.
struct NamedColor {
    const char* name;
    std::uint32_t rgba;
};

// Names must be written in lower case, because the lookup folds only the input text.
constexpr NamedColor kNamedColors[] = {
    {"red", 0xFF0000FF},       {"cyan", 0x00FFFFFF},   {"blue", 0x0000FFFF},    {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF}, {"yellow", 0xFFFF00FF},  {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF},   {"white", 0xFFFFFFFF},  {"silver", 0xC0C0C0FF},  {"grey", 0x808080FF},
    {"gray", 0x808080FF},      {"black", 0x000000FF},  {"orange", 0xFFA500FF},  {"brown", 0xA52A2AFF},
    {"maroon", 0x800000FF},    {"green", 0x008000FF},  {"olive", 0x808000FF},   {"navy", 0x000080FF},
    {"teal", 0x008080FF},      {"aqua", 0x00FFFFFF},   {"magenta", 0xFF00FFFF},
};

}  // namespace

// Conversion through Color32 clamps each channel first, so bright HDR colours print as FF. No
// leading '#' is written, yet TryParseHtmlString needs one to read the digits back.
std::string ColorUtility::ToHtmlStringRGB(Color c) {
    Color32 k(c);
    std::string out;
    AppendHexByte(out, k.r);
    AppendHexByte(out, k.g);
    AppendHexByte(out, k.b);
    return out;
}

std::string ColorUtility::ToHtmlStringRGBA(Color c) {
    Color32 k(c);
    std::string out = ToHtmlStringRGB(c);
    AppendHexByte(out, k.a);
    return out;
}

// Reads '#' with 3, 4, 6 or 8 digits, or a colour name in any case. Surrounding white space is not
// removed, and color is left unchanged on failure.
bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    std::uint32_t rgba = 0;
    if (!text.empty() && text[0] == '#') {
        std::string_view hex = text.substr(1);
        size_t n = hex.size();
        if (n != 3 && n != 4 && n != 6 && n != 8) return false;
        // Alpha starts opaque, so the 3 and 6 digit forms need not supply it.
        std::uint8_t parts[4] = {0, 0, 0, 255};
        bool shortForm = n <= 4;
        size_t count = shortForm ? n : n / 2;
        for (size_t i = 0; i < count; ++i) {
            if (shortForm) {
                int d = HexDigit(hex[i]);
                if (d < 0) return false;
                // Multiplying by 17 repeats the digit: 8 becomes 136, or 0x88, and F becomes 255.
                parts[i] = std::uint8_t(d * 17);
            } else {
                int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
                if (hi < 0 || lo < 0) return false;
                parts[i] = std::uint8_t(hi * 16 + lo);
            }
        }
        color = Color32(parts[0], parts[1], parts[2], parts[3]);
        return true;
    }
    for (const auto& named : kNamedColors) {
        std::string_view name = named.name;
        if (name.size() != text.size()) continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i) {
            char c = text[i];
            // Folds ASCII capitals only, independent of the locale.
            if (c >= 'A' && c <= 'Z') c = char(c + 32);
            same = c == name[i];
        }
        if (same) {
            rgba = named.rgba;
            color = Color32(std::uint8_t(rgba >> 24), std::uint8_t(rgba >> 16), std::uint8_t(rgba >> 8),
                            std::uint8_t(rgba));
            return true;
        }
    }
    return false;
}

// --- Rect and Bounds ---

std::string Rect::ToString(std::string_view format) const {
    return "(x:" + Num(x, format) + ", y:" + Num(y, format) + ", width:" + Num(width, format) +
           ", height:" + Num(height, format) + ")";
}

namespace {
// Describes the same area with sizes that are not negative. The origin must move before the sign
// changes: x = 10 with width -4 becomes x = 6 with width 4.
Rect OrderMinMax(Rect r) {
    if (r.width < 0) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}
}  // namespace

bool Rect::Contains(Vector3 p, bool allowInverse) const {
    return allowInverse ? OrderMinMax(*this).Contains(p) : Contains(p);
}

// With allowInverse both rectangles are put in order first, since either one may have a negative
// size.
bool Rect::Overlaps(const Rect& o, bool allowInverse) const {
    return allowInverse ? OrderMinMax(*this).Overlaps(OrderMinMax(o)) : Overlaps(o);
}

std::string Bounds::ToString(std::string_view format) const {
    return "Center: " + center.ToString(format) + ", Extents: " + extents.ToString(format);
}

// Points on the faces count as inside.
bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// Boxes overlap only if their ranges meet on all three axes; boxes that merely touch count as
// intersecting.
bool Bounds::Intersects(const Bounds& b) const {
    Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
    return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
}

// Clamping each axis on its own gives the nearest point of the box, and a point already inside
// comes back unchanged.
Vector3 Bounds::ClosestPoint(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
}

// --- Matrix4x4 ---

namespace {
// Lists the elements column by column, so a flat index is column * 4 + row: index 4 is m01 and
// index 13 is m13. Reordering this table would change the meaning of every flat index.
constexpr float Matrix4x4::*kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
    &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

// Must run before the table lookup, which has no bounds check of its own.
int CheckIndex(int index) {
    if (index < 0 || index >= 16) throw std::out_of_range("Invalid matrix index!");
    return index;
}
}  // namespace

float Matrix4x4::operator[](int index) const {
    return this->*kElements[CheckIndex(index)];
}
float& Matrix4x4::operator[](int index) {
    return this->*kElements[CheckIndex(index)];
}

void Matrix4x4::SetColumn(int i, Vector4 c) {
    (*this)(0, i) = c.x;
    (*this)(1, i) = c.y;
    (*this)(2, i) = c.z;
    (*this)(3, i) = c.w;
}

void Matrix4x4::SetRow(int i, Vector4 r) {
    (*this)(i, 0) = r.x;
    (*this)(i, 1) = r.y;
    (*this)(i, 2) = r.z;
    (*this)(i, 3) = r.w;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t(r, c) = (*this)(c, r);
    return t;
}

float Matrix4x4::Determinant() const {
    return glm::determinant(ToGlm(*this));
}

Matrix4x4 Matrix4x4::Inverse() const {
    glm::mat4 g = ToGlm(*this);
    // A singular matrix gives the zero matrix instead of infinities. Only a determinant of exactly
    // zero counts, so a nearly singular matrix is still inverted.
    if (glm::determinant(g) == 0.0f) return zero;
    glm::mat4 inv = glm::inverse(g);
    Matrix4x4 m;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) m(r, c) = inv[c][r];
    return m;
}

// Includes the perspective divide by the fourth row. When that row is 0, 0, 0, 1, w is 1 and
// MultiplyPoint3x4 gives the same result with less work.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector3 v = MultiplyPoint3x4(p);
    float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
    w = 1.0f / w;
    return v * w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

// Leaves out the last column, so directions are rotated and scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
}

std::string Matrix4x4::ToString(std::string_view format) const {
    std::string out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            out += Num((*this)(r, c), format);
            // Tabs separate the columns, and every row ends in a newline, including the last.
            out += c < 3 ? '\t' : '\n';
        }
    }
    return out;
}

// The product applies b first and then a to a column vector, so swapping the factors generally
// changes the result.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m(r, c) = a(r, 0) * b(0, c) + a(r, 1) * b(1, c) + a(r, 2) * b(2, c) + a(r, 3) * b(3, c);
    return m;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
            m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
            m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 m = identity;
    m.m03 = v.x;
    m.m13 = v.y;
    m.m23 = v.z;
    return m;
}

// Expects a unit quaternion, as the operator that rotates a vector does. The last row and column,
// apart from m33, are not set here and must already be zero in a default-constructed matrix; Scale
// relies on the same.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    float x = q.x * 2.0f, y = q.y * 2.0f, z = q.z * 2.0f;
    float xx = q.x * x, yy = q.y * y, zz = q.z * z;
    float xy = q.x * y, xz = q.x * z, yz = q.y * z;
    float wx = q.w * x, wy = q.w * y, wz = q.w * z;
    Matrix4x4 m;
    m.m00 = 1.0f - (yy + zz);
    m.m10 = xy + wz;
    m.m20 = xz - wy;
    m.m01 = xy - wz;
    m.m11 = 1.0f - (xx + zz);
    m.m21 = yz + wx;
    m.m02 = xz + wy;
    m.m12 = yz - wx;
    m.m22 = 1.0f - (xx + yy);
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    Matrix4x4 m;
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    m.m33 = 1.0f;
    return m;
}

// A point is scaled, then rotated, then moved, so the position is not affected by the scale. With
// position (5, 0, 0), no rotation and a scale of 2, the point (1, 0, 0) goes to (7, 0, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    return Translate(position) * Rotate(rotation) * Scale(scale);
}

}  // namespace wf
