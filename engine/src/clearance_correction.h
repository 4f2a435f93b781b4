#ifndef KELVD_CLEARANCE_CORRECTION_H
#define KELVD_CLEARANCE_CORRECTION_H

#include "engine_types.h"

namespace kelvd {

// The clearance correction of DDM (c the clearance modulation depth, S the CSB sum over M, L the
// clearance sum).
double CLRCOR(double c, double DDM, Complex S, Complex L, double M);

} // namespace kelvd

#endif
