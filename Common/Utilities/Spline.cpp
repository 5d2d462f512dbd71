/*
 * Evaluates closed formulas and stores nothing. Segments of a path are linked only by the carried
 * tangent, so they must be computed in order.
 */
#include "Common/Utilities/Spline.h"

#include <cmath>

namespace vd {

double EaseCurve(double s, double p, double q) {
  const double K = kRampFactor;
  const double H = kQuarterTurn;
  // A, M and B are the distances covered in the three phases; dividing by their sum N scales the
  // whole to 1. With p = 0 or q = 1 the branch dividing by zero is not reached.
  double A = 2.0 * p * K;
  double B = 2.0 * (1.0 - q) * K;
  double M = q - p;
  double N = A + M + B;
  if (s < p) return A * (1.0 + std::sin(H * s / p - H)) / N;
  if (s > q) return (A + M + B * std::sin(H * (s - q) / (1.0 - q))) / N;
  return (A + (s - p)) / N;
}

HermiteCoefficients HermiteSegment(int mode, double p0, double p1, double p2, double incomingScale,
                                   double outgoingScale, double& carriedTangent) {
  double m0, m1;
  if (mode < 0) {
    m0 = incomingScale * (p1 - p0);
    m1 = outgoingScale * (p2 - p0) * 0.5;
  } else if (mode == 0) {
    m0 = carriedTangent;
    m1 = outgoingScale * (p2 - p0) * 0.5;
  } else {
    m0 = carriedTangent;
    m1 = outgoingScale * (p1 - p0);
  }
  // Replaced only after m0 has taken the old value.
  carriedTangent = m1;
  HermiteCoefficients h;
  h.a = p0;
  h.b = m0;
  h.c = 3.0 * (p1 - p0) - 2.0 * m0 - m1;
  h.d = 2.0 * (p0 - p1) + m0 + m1;
  return h;
}

}  // namespace vd
