/*
 * Builds and takes apart rotations as quaternions, measures and steps angles, and composes,
 * applies and inverts 4x4 matrices. The rotation builders normalise the directions they are given,
 * and their quaternions can then go to Mat4::TRS, which expects unit length. RotateTowards rests
 * on Angle and Slerp, and MoveTowardsAngle on DeltaAngle. Angles are passed in and out in degrees
 * and become radians around the trigonometric calls. No function here keeps state between calls.
 */
#include "engine/base/math.h"

namespace engine {

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): R = Ry * Rx * Rz.
  Quat q = Normalized();
  // For R = Ry * Rx * Rz this is minus the matrix element in row 1, column 2, which equals sin(x).
  // Rounding can push it just past 1, where asin would return NaN, hence the clamp.
  float sinX = 2.f * (q.w * q.x - q.y * q.z);
  sinX = std::clamp(sinX, -1.f, 1.f);
  float ex, ey, ez;
  // Near straight up or down, yaw and roll turn about the same axis and only their combination can
  // be read. Roll is set to 0 and yaw takes it all: Euler(90, 30, 10) comes back as (90, 20, 0).
  if (std::abs(sinX) > 0.9999f) {
    ex = std::copysign(90.f, sinX);
    ey = std::atan2(2.f * (q.w * q.y - q.x * q.z), 1.f - 2.f * (q.y * q.y + q.z * q.z)) * kRad2Deg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRad2Deg;
    ey = std::atan2(2.f * (q.x * q.z + q.w * q.y), 1.f - 2.f * (q.x * q.x + q.y * q.y)) * kRad2Deg;
    ez = std::atan2(2.f * (q.x * q.y + q.w * q.z), 1.f - 2.f * (q.x * q.x + q.z * q.z)) * kRad2Deg;
  }
  auto wrap = [](float a) {
    a = std::fmod(a, 360.f);
    if (a < 0) a += 360.f;
    // A tiny negative angle such as -1e-6 rounds to exactly 360 once 360 is added, so values this
    // close to a full turn become 0 and the result stays below 360.
    if (a >= 359.9999f) a = 0;
    return a;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrLength() < 1e-12f) return Identity();
  // up is only a hint. It need not be perpendicular to f, so r is normalised here and u is rebuilt
  // from f and r to make three perpendicular unit axes.
  Vec3 r = Cross(up, f);
  if (r.SqrLength() < 1e-12f) r = Cross(Vec3::Forward(), f);  // looking straight up or down
  r = r.Normalized();
  Vec3 u = Cross(f, r);
  // Rotation matrix columns are r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quat q;
  // Each branch divides by s, four times the component it takes from the diagonal, so the choice
  // keeps that component away from 0. Looking along (0, 0, -1) gives the diagonal -1, 1, -1: the
  // trace is -1, the third branch runs with s = 4, and q is (0, 1, 0, 0), a half turn about y.
  if (tr > 0) {
    float s = std::sqrt(tr + 1.f) * 2.f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = from.Normalized(), b = to.Normalized();
  float d = Dot(a, b);
  if (d > 0.999999f) return Identity();
  // For opposite vectors both c and 1 + d below vanish, so an axis perpendicular to a must be
  // picked: from x, or from y when a itself lies along x.
  if (d < -0.999999f) {
    Vec3 axis = Cross(Vec3::Right(), a);
    if (axis.SqrLength() < 1e-6f) axis = Cross(Vec3::Up(), a);
    return AngleAxis(180.f, axis);
  }
  Vec3 c = Cross(a, b);
  // c has length sin(angle) and the last component is 1 + cos(angle), so normalising gives the
  // half-angle quaternion without trigonometry. From x to y, c = (0, 0, 1) and d = 0 give z = w =
  // 0.707, a quarter turn about z. A zero input vector ends here as identity.
  return Quat{c.x, c.y, c.z, 1.f + d}.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation, so b is negated when needed to turn along the shorter arc.
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  // For nearly equal rotations sin(th) approaches 0 and the division below breaks down, so blend
  // linearly and normalise.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
  }
  float th = std::acos(d), s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quat::Angle(Quat a, Quat b) {
  float d = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  // The cutoff reports turns below about 0.16 degrees as 0, which makes RotateTowards snap to its
  // target there.
  return d > 0.999999f ? 0.f : 2.f * std::acos(std::min(d, 1.f)) * kRad2Deg;
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle < 1e-4f) return to;
  // With 90 degrees to go and maxDegrees 30, t is 1/3. Slerp clamps t at 0, so a negative
  // maxDegrees stays at from.
  return Slerp(from, to, std::min(1.f, maxDegrees / angle));
}

float Angle(Vec3 from, Vec3 to) {
  float den = std::sqrt(from.SqrLength() * to.SqrLength());
  // A zero vector has no direction, so the angle is reported as 0 instead of dividing by zero.
  if (den < 1e-15f) return 0;
  return std::acos(std::clamp(Dot(from, to) / den, -1.f, 1.f)) * kRad2Deg;
}

// Signed shortest turn from current to target, in [-180, 180]. From 350 to 10 the raw difference
// is -340, which becomes 20.
float DeltaAngle(float current, float target) {
  float d = std::fmod(target - current, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d < -180.f) d += 360.f;
  return d;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float d = DeltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  // The result is not wrapped: from 350 towards 10 by 15 gives 365. Only arrival returns target
  // exactly as it was passed.
  return MoveTowards(current, current + d, maxDelta);
}

// Scales first, then rotates, then translates. q must be unit length, since it is not normalised
// here. Each of the first three columns is a rotated axis times its own scale factor.
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
  Mat4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.m[0] = (1 - 2 * (yy + zz)) * s.x; r.m[1] = 2 * (xy + wz) * s.x; r.m[2] = 2 * (xz - wy) * s.x; r.m[3] = 0;
  r.m[4] = 2 * (xy - wz) * s.y; r.m[5] = (1 - 2 * (xx + zz)) * s.y; r.m[6] = 2 * (yz + wx) * s.y; r.m[7] = 0;
  r.m[8] = 2 * (xz + wy) * s.z; r.m[9] = 2 * (yz - wx) * s.z; r.m[10] = (1 - 2 * (xx + yy)) * s.z; r.m[11] = 0;
  r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z; r.m[15] = 1;
  return r;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float n, float f) {
  Mat4 r;
  float t = 1.f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
  // A new Mat4 is the identity, so the diagonal must be cleared; m[15] left at 1 would spoil w =
  // -z.
  for (int i = 0; i < 16; ++i) r.m[i] = 0;
  // Right-handed clip space looking down -z; the renderer flips z for our +z-forward world.
  r.m[0] = t / aspect; r.m[5] = t; r.m[10] = (f + n) / (n - f); r.m[11] = -1; r.m[14] = 2 * f * n / (n - f);
  return r;
}

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
  Vec3 f = (target - eye).Normalized(), s = Cross(f, up).Normalized(), u = Cross(s, f);
  Mat4 r;
  // The camera axes go in as rows, the inverse of a rotation, and the dot products move eye to the
  // origin. The bottom row keeps its identity values.
  r.m[0] = s.x; r.m[4] = s.y; r.m[8] = s.z;
  r.m[1] = u.x; r.m[5] = u.y; r.m[9] = u.z;
  r.m[2] = -f.x; r.m[6] = -f.y; r.m[10] = -f.z;
  r.m[12] = -Dot(s, eye); r.m[13] = -Dot(u, eye); r.m[14] = Dot(f, eye);
  return r;
}

// The product applies o first, then this matrix.
Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int rr = 0; rr < 4; ++rr) {
      float v = 0;
      for (int k = 0; k < 4; ++k) v += m[k * 4 + rr] * o.m[c * 4 + k];
      r.m[c * 4 + rr] = v;
    }
  return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
  float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
  float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
  float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  // When w is almost 0 there is no finite point to divide out, so the undivided coordinates are
  // returned.
  return std::abs(w) > 1e-12f ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
}

// Leaves out translation and the divide by w, as suits directions; scale still changes the length.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Vec4 Mat4::operator*(Vec4 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// Fills r with the signed cofactors, already transposed, then divides by the determinant. Reading
// from m and writing to r keeps the inputs intact throughout.
Mat4 Mat4::Inverse() const {
  const float* a = m;
  Mat4 r;
  float* inv = r.m;
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // A matrix with almost no volume yields the identity, not an error. Uniform scale 1e-7 already
  // falls here, as its determinant is 1e-21.
  if (std::abs(det) < 1e-20f) return Mat4{};
  for (int i = 0; i < 16; ++i) inv[i] /= det;
  return r;
}

}  // namespace engine
