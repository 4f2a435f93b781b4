#ifndef KELVD_REPORT_HEADER_H
#define KELVD_REPORT_HEADER_H

#include "engine_types.h"
#include "run_inputs.h"

#include <string>

namespace kelvd {

// The report header that precedes the points (without the 250-point termination text).
void ReportHeader(const RunInputs& in, std::string& fort7);

// The profile's vertex lines of the report, as the header lists a card's profile and the first antenna
// of each point a profile cut from the ground file.
void AppendVertexLines(std::string& out, const Profile& profile);

} // namespace kelvd

#endif
