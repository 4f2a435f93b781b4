#ifndef KELVD_RAY_FAMILIES_H
#define KELVD_RAY_FAMILIES_H

#include "engine_types.h"

#include <array>
#include <cstddef>

namespace kelvd {

// The GTD model's ray families, named by what the ray meets on its way from the antenna (R a reflection
// off a plate, D a diffraction at an edge), in the order of their switches on card 5.
enum class RayFamily {
    kDirect,
    kR,
    kRR,
    kRD,
    kRRD, // and RRR, the triply reflected ray
    kRDR, // and RDD
    kD,
    kDR,
    kDRD,
    kDD, // and DDD, which makes up for DD and DDR where a third edge switches them off
    kDDR,
    kDRR, // and DRDR, which makes up for DRR where an edge between its two reflections shadows it
};

// Card 5's twelve ray switches, indexed by RayFamily.
using RaySwitches = std::array<int, limits::kRaySwitches>;
static_assert(static_cast<int>(RayFamily::kDRR) + 1 == limits::kRaySwitches);

// Whether the family's rays are traced. A switch of 0 traces its families and 1 leaves them out; any
// other value leaves out RRD with RRR and RDR with RDD, which are traced only at 0, and traces the rest.
inline bool Traced(const RaySwitches& switches, RayFamily family) {
    const int value = switches[static_cast<std::size_t>(family)];
    const bool onlyAtZero = family == RayFamily::kRRD || family == RayFamily::kRDR;
    return onlyAtZero ? value == 0 : value != 1;
}

} // namespace kelvd

#endif
