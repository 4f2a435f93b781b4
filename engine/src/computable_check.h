#ifndef KELVD_COMPUTABLE_CHECK_H
#define KELVD_COMPUTABLE_CHECK_H

#include "run_inputs.h"

#include <string>

namespace kelvd {

// A run that would compute nothing (no antennas, no points, no field model of that number, no
// positive frequency, no pattern cut of that type): appends one report line per reason and returns
// errors::kCard; otherwise 0.
int CheckComputable(const RunInputs& in, std::string& fort7);

} // namespace kelvd

#endif
