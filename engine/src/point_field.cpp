/*
 * Evaluates one field point, one antenna at a time, then combines them. EvaluateAntenna builds
 * that antenna's ground profile (or takes the card profile), rejects a point at the antenna or on
 * the ground, forms the feed currents and calls the field model. It fills its own AntennaResult,
 * so antennas can run on different workers. CombinePoint must run after every part is filled: it
 * reads the parts in antenna order, stops at the first error, and turns the summed sideband and
 * carrier fields into DDM, CDI and DCDI and the report, echo and plot rows. EvaluatePoint does
 * both steps in sequence on one thread.
 */
#include "point_field.h"

#include "clearance_correction.h"
#include "engine_constants.h"
#include "error_codes.h"
#include "field_models.h"
#include "geometry.h"
#include "report_header.h"
#include "text_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace kelvd {

namespace {

// A DDM of 0.175 reads as 150 microamps, so for example 0.0875 DDM gives 75.
constexpr double kMicroampsPerDdm = 150.0 / 0.175;
// An SBO feed given as a power has the current sqrt(power) / this.
constexpr double kSboPowerScale = 0.80235;
// DCDI where no width reference angle gives one: the report shows it so.
constexpr double kNoDcdi = 8888.0;

// How close a field point may come to an antenna and to the ground (feet). Within the antenna
// element's half-length no model has a field; on the ground the models' rays degenerate (a diffraction
// point on the field point itself, a singular optics integrand, an exact cancellation of direct and
// reflected ray), so none of their values there can be trusted.
constexpr double kAtAntenna = 0.05;
constexpr double kOnGround = 0.001;

// Distance (feet) from (y, z) to the profile in the vertical plane along the runway: its segments, or its
// single vertex.
double distanceToProfile(const Profile& profile, double y, double z) {
    // A count outside the array is clamped, so a negative NV gives no vertices and the distance
    // stays infinite: on an empty profile no point counts as on the ground.
    const int nv = std::clamp(profile.NV, 0, limits::kMaxVertices);
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < nv; ++i) {
        const Vec3& a = profile.v[static_cast<size_t>(i)];
        // The last vertex is paired with itself (len2 is 0, so t is 0), so a single vertex is
        // measured as a point.
        const Vec3& b = profile.v[static_cast<size_t>(i + 1 < nv ? i + 1 : i)];
        const double dy = b.y - a.y, dz = b.z - a.z;
        const double len2 = dy * dy + dz * dz;
        // Projection onto the segment, clamped to its ends: with a = (0, 0), b = (10, 0) and the
        // point (15, 3), t = 150 / 100 = 1.5 becomes 1 and the distance is hypot(5, 3) = 5.83.
        const double t = len2 > 0 ? std::clamp(((y - a.y) * dy + (z - a.z) * dz) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(y - (a.y + t * dy), z - (a.z + t * dz)));
    }
    return best;
}

// The report line and true when the field point is one at which the model of this antenna has no
// field: at the antenna, or on its ground profile.
bool degenerateFieldPoint(const Vec3& P, const Vec3& A, int antenna, const Profile& profile,
                          std::string& fort7) {
    // The antenna test comes first, so a point at an antenna that stands on the ground gets the
    // antenna message.
    if (length(P - A) < kAtAntenna) {
        Appendf(fort7, "  FIELD POINT%11.3f%11.3f%11.3f IS AT ANTENNA%2d\n", P.x, P.y, P.z, antenna + 1);
        return true;
    }
    if (distanceToProfile(profile, P.y, P.z) <= kOnGround) {
        Appendf(fort7, "  FIELD POINT%11.3f%11.3f%11.3f LIES ON THE GROUND PROFILE\n", P.x, P.y, P.z);
        return true;
    }
    return false;
}

Complex phasor(double magnitude, double phaseDeg) {
    return magnitude * Complex(std::cos(phaseDeg * kRadPerDeg), std::sin(phaseDeg * kRadPerDeg));
}

} // namespace

void EvaluateAntenna(const RunInputs& in, const GroundData& ground, const FlightPoint& fp, int n,
                     FieldContext& ctx, AntennaResult& out) {
    out = AntennaResult{};
    const Vec3& P = fp.P;
    const AntennaInput& a = in.ant[static_cast<size_t>(n)];
    ctx.antenna = n;
    ctx.P = P;
    // The profile depends on both the antenna and the field point, so it is rebuilt for each
    // antenna; only antenna 0 prints its vertices.
    if (in.profileFromGround) {
        PROFIL(ground, a.pos, P, ctx.profile);
        if (n == 0) {
            Appendf(out.fort7, "     POSITION OF VERTICES:     X(COORD.)%17sY(COORD.)", " ");
            Appendf(out.fort7, "%17sZ(COORD.)\n", " ");
            AppendVertexLines(out.fort7, ctx.profile);
        }
    } else {
        ctx.profile = in.cardProfile;
    }

    if (degenerateFieldPoint(P, a.pos, n, ctx.profile, out.fort7)) {
        out.error = errors::kCard;
        return;
    }

    // At or above kLeastCurrentRatio the magnitudes are currents; below it they are powers, so
    // their square roots are taken, with the SBO scaled by kSboPowerScale and the CSB by in.M.
    if (in.A >= kLeastCurrentRatio) {
        out.ISS = phasor(a.issMag, a.issPha);
        out.ICS = phasor(a.icsMag, a.icsPha);
        out.ICC = phasor(a.iccMag, a.iccPha);
    } else {
        out.ISS = phasor(std::sqrt(a.issMag) / kSboPowerScale, a.issPha);
        out.ICS = phasor(std::sqrt(a.icsMag) * in.M, a.icsPha);
        out.ICC = phasor(std::sqrt(a.iccMag), a.iccPha);
    }

    // ctx is reused across antennas and points, so it is cleared to pass on only this model call's
    // lines.
    ctx.fort7.clear();
    const int rc = CallFieldModel(ctx, out.E);
    out.fort7 += ctx.fort7;
    if (rc != 0) {
        out.error = rc;
        return;
    }
    // A field point on an antenna, or feeds with no real value, have no defined field.
    const Complex& E = out.E;
    // The feeds are checked as well, because the square root of a negative power is NaN.
    if (!std::isfinite(E.real()) || !std::isfinite(E.imag()) ||
        !std::isfinite(out.ISS.real() + out.ISS.imag()) || !std::isfinite(out.ICS.real() + out.ICS.imag()) ||
        !std::isfinite(out.ICC.real() + out.ICC.imag())) {
        out.error = errors::kCard;
        return;
    }
    Appendf(out.fort10, "%10.2f%10.2f%10.2f%20.11E%20.11E\n", P.x, P.y, P.z, E.real(), E.imag());
}

void CombinePoint(const RunInputs& in, const FlightPoint& fp, int i, const AntennaResult* antennas,
                  PointResult& out) {
    out = PointResult{};
    const Vec3& P = fp.P;
    const auto& Pc = in.P;
    const Vec3& th = in.theodolite;

    if (i == 0) {
        // The heading and the level-run line are written only with the first point, i == 0.
        if (in.TYPE == CutType::kLevelRun || in.TYPE == CutType::kFixedAngleLevelRun) {
            const LevelRunAngles level = LevelRunEnds(in);
            const double a1 = in.TYPE == CutType::kLevelRun ? level.first * kDegPerRad : kFixedRunFirstAngle;
            const double a2 = in.TYPE == CutType::kLevelRun ? level.last * kDegPerRad : kFixedRunLastAngle;
            Appendf(out.fort7, "0     THE PATTERN IS A LEVEL RUN AT ALTITUDE");
            Appendf(out.fort7, "%10.3f  WITH INITIAL AND FINAL ELEVATED ANGLE%10.3f%10.3f  IN DEGREES\n",
                    Pc[2], a1, a2);
        }
        Appendf(out.fort7, "               THE OUTPUT DATA IS AS FOLLOWS:\n");
        Appendf(out.fort7,
                "    X           Y          Z     ALPHA  DCDI    CDI      ET1     ET1PHA    ET2     "
                "ET2PHA    ET3     ET3PHA  ECSMAG    ESSMAG\n");
    }

    Complex ESB, ECSB, ECLR, ECSBM;
    double ET[limits::kMaxAntennas] = {};
    double ETPHA[limits::kMaxAntennas] = {};
    const double X1 = in.ant[0].pos.x, Y1 = in.ant[0].pos.y;
    const double R0 = std::sqrt((P.x - X1) * (P.x - X1) + (P.y - Y1) * (P.y - Y1) + P.z * P.z);
    const Complex j(0, 1);

    for (int n = 0; n < in.NA; ++n) {
        const AntennaResult& a = antennas[n];
        out.fort7 += a.fort7;
        out.fort10 += a.fort10;
        if (a.error != 0) {
            out.error = a.error;
            return;
        }
        const Complex& E = a.E;
        // Dividing by e^(-j k R0) removes the path phase from antenna 0, so ETPHA is measured
        // relative to it.
        const Complex En = E / std::exp(-j * in.k * R0);
        ET[n] = std::abs(En);
        // A zero field keeps a phase of 0 rather than atan2's value.
        if (ET[n] != 0)
            ETPHA[n] = std::atan2(En.imag(), En.real()) * kDegPerRad;
        ESB += E * a.ISS;
        ECSB += E * a.ICS;
        ECLR += E * a.ICC;
        // Recomputed on each pass; only the value after the last antenna is used.
        ECSBM = ECSB / in.M;
    }

    double CDI = 0, DCDI = kNoDcdi, thetaT = 0, ESSMAG = 0, ECSMAG = 0;
    if (std::abs(ECSB) != 0) {
        const double Ap = in.A > kLeastCurrentRatio ? in.A : 1.0;
        const double t = (Ap * ESB / ECSB).real();
        // DDM = 2 M t, held at plus or minus 2 M once |t| reaches 1: with M = 0.2 and t = 0.25 the
        // DDM is 0.1, a CDI of 85.7.
        double DDM = std::fabs(t) < 1 ? 2 * in.M * t : (t < 0 ? -2 * in.M : 2 * in.M);
        if (in.clearanceCorrection)
            DDM = CLRCOR(in.MC150, DDM, ECSBM, ECLR, in.M);
        CDI = DDM * kMicroampsPerDdm;
        // The nominal CDI at elevation thetaT is taken away: with a width of 0.7, a path of 3 and
        // a thetaT of 2.8 it is 150 / 0.7 * 0.2 = 42.86, so a CDI of 50 gives a DCDI of 7.14.
        if (in.widthRefAngle != 0) {
            thetaT = ATAN2S(P.z - th.z, std::hypot(P.x - th.x, P.y - th.y)) * kDegPerRad;
            DCDI = CDI - (150.0 / in.widthRefAngle) * (in.pathRefAngle - thetaT);
        }
        ESSMAG = std::abs(ESB) * Ap;
        ECSMAG = std::abs(ECSB);
    } else if (in.widthRefAngle != 0) {
        DCDI = 0;
    }

    double x = 0, y = 0;
    // x and y stay 0 when plotting is off or the selection is not one of these cases, yet the plot
    // row is still written.
    if (in.PLOTON != 0) {
        switch (in.XSEL) {
        case PlotX::kY:
            x = P.y;
            break;
        case PlotX::kAlpha:
            x = fp.ALPHA;
            break;
        case PlotX::kMinusX:
            x = -P.x;
            break;
        case PlotX::kX:
            x = P.x;
            break;
        case PlotX::kAzimuth:
            x = fp.azimuth;
            break;
        default:
            break;
        }
        switch (in.YSEL) {
        case PlotY::kCdi:
            y = CDI;
            break;
        case PlotY::kDcdi:
            y = DCDI;
            break;
        case PlotY::kEt1:
            y = ET[0];
            break;
        case PlotY::kEt1Phase:
            y = ETPHA[0];
            break;
        case PlotY::kEt2:
            y = ET[1];
            break;
        case PlotY::kEt2Phase:
            y = ETPHA[1];
            break;
        case PlotY::kEt3:
            y = ET[2];
            break;
        case PlotY::kEt3Phase:
            y = ETPHA[2];
            break;
        case PlotY::kCsbMagnitude:
            y = ECSMAG;
            break;
        case PlotY::kSboMagnitude:
            y = ESSMAG;
            break;
        case PlotY::kCdiMagnitude:
            y = std::fabs(CDI);
            break;
        default:
            break;
        }
    }

    // Any non-finite value ends the run before the report row is written, so this point writes no
    // report row and no plot row.
    const double written[] = {CDI, DCDI, thetaT, ESSMAG, ECSMAG, x, y};
    for (double v : written)
        if (!std::isfinite(v)) {
            out.error = errors::kCard;
            return;
        }

    Appendf(
        out.fort7,
        "%10.3f %10.3f %10.3f %5.3f %5.3f %6.1f %6.1f %10.3E %6.1f %10.3E %6.1f %10.3E %6.1f %10.3E %10.3E\n",
        P.x, P.y, P.z, fp.ALPHA, thetaT, DCDI, CDI, ET[0], ETPHA[0], ET[1], ETPHA[1], ET[2], ETPHA[2], ECSMAG,
        ESSMAG);
    // A second line for antennas 4 and 5; entries past in.NA were zero-initialized and print as 0.
    if (in.NA > 3)
        Appendf(out.fort7, " %10.3E %6.1f%10.3E %6.1f\n", ET[3], ETPHA[3], ET[4], ETPHA[4]);
    Appendf(out.plot, " %12.5E %12.5E\n", x, y);
}

void EvaluatePoint(const RunInputs& in, const GroundData& ground, const FlightPoint& fp, int i,
                   FieldContext& ctx, PointResult& out) {
    // Antennas after the first failure are left default-constructed; CombinePoint returns at the
    // failed one and never reads them.
    std::array<AntennaResult, limits::kMaxAntennas> antennas;
    for (int n = 0; n < in.NA; ++n) {
        EvaluateAntenna(in, ground, fp, n, ctx, antennas[static_cast<size_t>(n)]);
        if (antennas[static_cast<size_t>(n)].error != 0)
            break;
    }
    CombinePoint(in, fp, i, antennas.data(), out);
}

} // namespace kelvd
