#ifndef KELVD_POINT_FIELD_H
#define KELVD_POINT_FIELD_H

#include "engine_types.h"
#include "field_context.h"
#include "flight_points.h"
#include "ground_file.h"
#include "run_inputs.h"

#include <string>

namespace kelvd {

// Everything one field point writes: report text, echo rows, the plot row, and the code that ends the
// run at this point (0 none). On an error the texts hold what was written before the failure.
struct PointResult {
    std::string fort7;
    std::string fort10;
    std::string plot;
    int error = 0;
};

// One antenna's part of a field point: its report text (the profile's vertices for the first antenna,
// the model's lines), its echo row, its field and feeds, and the code that ends the run there (0 none).
struct AntennaResult {
    std::string fort7;
    std::string fort10;
    Complex E, ISS, ICS, ICC;
    int error = 0;
};

// Evaluates antenna n at the field point; ctx is the calling worker's own context. The antennas of a
// point are independent of one another, so they may be evaluated on different workers.
void EvaluateAntenna(const RunInputs& in, const GroundData& ground, const FlightPoint& fp, int n,
                     FieldContext& ctx, AntennaResult& out);

// Field point i from its antennas' parts (in.NA of them, in antenna order): the parts' texts up to the
// first that failed, then the point's DDM, CDI, report row and plot row.
void CombinePoint(const RunInputs& in, const FlightPoint& fp, int i, const AntennaResult* antennas,
                  PointResult& out);

// Evaluates field point i for every antenna in order, up to the first that fails, and combines them.
void EvaluatePoint(const RunInputs& in, const GroundData& ground, const FlightPoint& fp, int i,
                   FieldContext& ctx, PointResult& out);

} // namespace kelvd

#endif
