// The arithmetic of camera paths: the sine-shaped ease of time within a segment and the
// cubic Hermite segment with damped neighbour tangents.
#pragma once

namespace vd {

constexpr double kQuarterTurn = 1.5707;  // deliberately not π/2 in full precision
constexpr double kRampFactor = 0.3183294072706437;  // 1 ÷ (2 × kQuarterTurn)

// Eases s in 0..1: quarter-sine acceleration up to p, constant speed to q, quarter-sine
// deceleration after q.
double EaseCurve(double s, double p, double q);

struct HermiteCoefficients {
  double a, b, c, d;  // value = ((d × s + c) × s + b) × s + a
};

// mode −1: first segment, 0: middle segment, 1: last segment. carriedTangent is the
// incoming tangent of a middle or last segment and comes back as this segment's outgoing one.
HermiteCoefficients HermiteSegment(int mode, double p0, double p1, double p2, double incomingScale,
                                   double outgoingScale, double& carriedTangent);

}  // namespace vd
