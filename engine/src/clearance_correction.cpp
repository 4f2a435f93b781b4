/*
 * Corrects DDM for clearance, weighting it by coefficients from r = |L/S| through a series in q =
 * r/(r+1)^2.
 */
#include "clearance_correction.h"

#include <cmath>

namespace kelvd {

double CLRCOR(double c, double DDM, Complex S, Complex L, double M) {
    const double r = std::abs(L / S);
    // q is largest, 0.25, at r = 1, where c1 = c2 = 1/2.
    const double q = r / ((r + 1) * (r + 1));
    const double a2 = 0.75 * q * q;
    const double a3 = 1.25 * q * q * q;
    const double a4 = 2.734375 * q * q * q * q;
    const double s = (q + 2 * a2 + 3 * a3 + 4 * a4) / (1 - q - a2 - a3 - a4);
    const double c1 = 1 / (r + 1) + (1 - r) * s / (r + 1);
    const double c2 = r / (r + 1) - (1 - r) * s / (r + 1);
    return std::fabs(c * c2 + (2 * M + DDM) * c1 / 2) - (2 * M - DDM) * c1 / 2;
}

} // namespace kelvd
