/*
 * Appends the report header for a run to the given string, without clearing it first. The header
 * covers the ray switches, the field model, the title, the plate, the facility, the theodolite,
 * the antennas and the pattern cut. Each number goes through a fixed-width format, so the report's
 * columns line up. AppendVertexLines writes the profile's vertex rows; ReportHeader uses it only
 * for a profile read from the cards.
 */
#include "report_header.h"

#include "card_reader.h"
#include "engine_constants.h"
#include "fixed_text.h"
#include "text_format.h"

#include <cmath>

namespace kelvd {

// Each vertex as "%29s%10.3f%17s%10.3f%17s%10.3f\n" of one-blank strings and X, Y, Z.
void AppendVertexLines(std::string& out, const Profile& profile) {
    // Reads the first NV entries of profile.v, so NV must not exceed that vector's size.
    for (int i = 0; i < profile.NV; ++i) {
        const Vec3& v = profile.v[static_cast<size_t>(i)];
        out.append(29, ' ');
        AppendFixed(out, v.x, 10, 3);
        out.append(17, ' ');
        AppendFixed(out, v.y, 10, 3);
        out.append(17, ' ');
        AppendFixed(out, v.z, 10, 3);
        out += "\r\n";
    }
}

void ReportHeader(const RunInputs& in, std::string& o) {
    const auto& s = in.rayIgnore;
    Appendf(o, "THE INPUT DATA FOR THIS SIMULATION IS AS FOLLOWS:    ");
    Appendf(o, "%d%d%d%d%d%d%d%d%d%d%d%d\n", s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9],
            s[10], s[11]);
    // The flat-earth and physical-optics models print neither the ignored-ray lines nor the
    // all-rays line.
    if (in.MODEL != FieldModel::kFlatEarth && in.MODEL != FieldModel::kPhysicalOptics) {
        static const char* const kIgnored[limits::kRaySwitches] = {
            "   IGNORED DIRECT RAY.\n",
            "   IGNORED SINGLY REFLECTED RAY.\n",
            "   IGNORED DOUBLY REFLECTED RAY.\n",
            "   IGNORED REFLECTED-DIFFRACTED RAY.\n",
            "   IGNORED REFLECTED-REFLECTED-DIFFRACTED AND RRR RAYS.\n",
            "   IGNORED REFLECTED-DIFFRACTED-REFLECTED RAY.\n",
            "   IGNORED SINGLY DIFFRACTED RAY.\n",
            "   IGNORED DIFFRACTED-REFLECTED RAY.\n",
            "   IGNORED DIFFRACTED-REFLECTED-DIFFRACTED.\n",
            "   IGNORED DOUBLY DIFFRACTED RAY.\n",
            "   IGNORED DIFFRACTED-DIFFRACTED-REFLECTED RAY.\n",
            "   IGNORED DIFFRACTED-REFLECTED-REFLECTED RAY.\n",
        };
        long sum = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            // Any switch of 1 or more lists its family. The sum adds the raw switch values. For
            // example, eleven zeros and one 1 list one family, give a sum of 1, and print no
            // all-rays line.
            if (s[i] >= 1)
                Appendf(o, "%s", kIgnored[i]);
            sum += s[i];
        }
        if (sum == 0)
            Appendf(o, "   ALL 13 RAYS ARE CONSIDERED\n");
    }
    if (in.MODEL == FieldModel::kFlatEarth) {
        Appendf(o, "  FIELDS CALCULATED WITH FLAT EARTH MODEL");
    } else if (in.MODEL == FieldModel::kGtd) {
        if (in.AMODE == 0 || in.AMODE == 1) {
            Appendf(o, "  FIELDS CALCULATED WITH GTD , NO ARRAY FACTOR ,\n");
            // The stored attenuation and phase are printed negated: a lastHeaderDb of 3.5 prints
            // as -3.50. An AMODE outside 0..3 prints no GTD lines at all.
            Appendf(o, "  WITH FIRST PLATE DB ATTEN%8.2f  PHASE%8.2f  DEGREES\n", -in.lastHeaderDb,
                    -in.lastHeaderPhase);
        } else if (in.AMODE == 2 || in.AMODE == 3) {
            Appendf(o, "  FIELDS CAL WITH GTD , WITH THREE ANTENNA ,\n");
            Appendf(o, "  WITH FIRST PLATE  DB ATTEN =%8.2f  PHASE%8.2f  DEGREES\n", -in.lastHeaderDb,
                    -in.lastHeaderPhase);
        }
    } else if (in.MODEL == FieldModel::kPhysicalOptics) {
        Appendf(o, "  FIELDS CALCULATED WITH PHYSICAL OPTICS MODEL\n");
    }
    Appendf(o, "     %s\n", in.title.c_str());

    Appendf(o, "  THE PLATE DATA IS:\n");
    Appendf(o, "      THE NUMBER OF EDGES IS %s\n", ShownCount(in.NV, in.written.NV).c_str());
    Appendf(o, "     POSITION OF VERTICES:     X(COORD.)%17sY(COORD.)%17sZ(COORD.)\n", " ", " ");
    // A profile cut from the ground file is listed with each point instead, so here only the
    // headings appear for it.
    if (!in.profileFromGround)
        AppendVertexLines(o, in.cardProfile);

    Appendf(o, "  THE FACILITY DATA IS:\n");
    Appendf(o, "   NA=%2s  FREQ=%8.3f  LAMBDA=%8.3f  M=%6.3f A=%6.3f MC150=%6.3f",
            ShownCount(in.NA, in.written.NA).c_str(), in.FREQ, in.lambda, in.M, in.A, in.MC150);
    Appendf(o, "  \n   RELATIVE PERMI =%9.4f%9.4f      CONDUCTIVITY =%9.4f\n", in.permRe, in.permIm,
            in.conductivity);

    const Vec3& th = in.theodolite;
    Appendf(o, "  THE THEODOLITE DATA IS:\n");
    Appendf(o, "     X(COORD.)     Y(COORD.)    Z(COORD.)     ");
    Appendf(o, "PATH REF. ANGLE   WIDTH REF. ANGLE\n");
    Appendf(o, "   %10.3f   %10.3f   %10.3f%8s%10.3f%8s%10.3f\n", th.x, th.y, th.z, " ", in.pathRefAngle, " ",
            in.widthRefAngle);

    Appendf(o, "  THE ANTENNA DATA IS:\n");
    // The column headings appear only when A exceeds kLeastCurrentRatio, but the NA antenna rows
    // are printed either way.
    if (in.A > kLeastCurrentRatio) {
        Appendf(o, "     ANTENNA   X(COORD.)   Y(COORD.)   Z(COORD.)   ");
        Appendf(o, "CANT(deg)   ISS(MAG.)   ISS(PHS.)   ICS(MAG.)   ICS(PHS.)");
        Appendf(o, "   ICC(MAG.)   ICC(PHS.)\n");
    }
    for (int i = 0; i < in.NA; ++i) {
        const AntennaInput& a = in.ant[static_cast<size_t>(i)];
        // Antennas are numbered from 1 in a one-character field, so a tenth antenna widens the
        // row.
        Appendf(o, "        %1d  %10.3f  %10.3f  %10.3f  %10.3f  %10.5f", i + 1, a.pos.x, a.pos.y, a.pos.z,
                a.CANT, a.issMag);
        Appendf(o, "  %10.3f  %10.5f  %10.3f  %10.5f  %10.3f\n", a.issPha, a.icsMag, a.icsPha, a.iccMag,
                a.iccPha);
    }

    const auto& P = in.P;
    Appendf(o, "  THE PATTERN CUT FOR THIS SIM. IS:\n");
    switch (in.TYPE) {
    case CutType::kConstantRadius:
        Appendf(o, "     THE PATTERN IS A CONSTANT RADIUS CUT WITH ALPHA ");
        Appendf(o, "INCREMENTED FROM\n");
        // P[1] and P[4] are the first and last alpha, and P[0] is the radius.
        Appendf(o, "     %10.3f DEGREES TO %10.3f DEGREES AND THE RADIUS IS %10.3f\n", P[1], P[4], P[0]);
        break;
    case CutType::kStraightLine:
        Appendf(o, "     THE PATTERN IS A STRAIGHT LINE CUT WITH THE \n");
        Appendf(o, "     INITIAL COORDINATES-          X=%10.3f  Y=%10.3f  Z=%10.3f\n", P[0], P[1], P[2]);
        Appendf(o, "     THE FINAL COORDINATES-          X=%10.3f  Y=%10.3f  Z=%10.3f\n", P[3], P[4], P[5]);
        break;
    case CutType::kConstantAngle:
    case CutType::kTwoPartConstantAngle: {
        // The cut keeps a fixed elevation angle P[2] seen from the theodolite. Each end's Z is
        // therefore its horizontal distance from the theodolite times tan(P[2]), plus the
        // theodolite's Z. For example, at 45 degrees, 100 away and th.z 2, Z is 102.
        const double t = std::tan(P[2] * kRadPerDeg);
        const double Zi = t * std::sqrt((P[0] - th.x) * (P[0] - th.x) + (P[1] - th.y) * (P[1] - th.y)) + th.z;
        const double Zf = t * std::sqrt((P[3] - th.x) * (P[3] - th.x) + (P[4] - th.y) * (P[4] - th.y)) + th.z;
        Appendf(o, "     THE PATTERN IS A CONSTANT %5.3f DEGREE CUT WITH THE\n", P[2]);
        Appendf(o, "     INITIAL COORDINATES-    X=%10.3f  Y=%10.3f  Z=%10.3f\n", P[0], P[1], Zi);
        Appendf(o, "     THE FINAL COORDINATES-          X=%10.3f  Y=%10.3f  Z=%10.3f\n", P[3], P[4], Zf);
        break;
    }
    case CutType::kOrbit:
        Appendf(o, "     THE PATTERN IS AN ORBITAL CUT WITH PHI INCREMENTED FROM\n");
        Appendf(o, "     %10.3f DEGREES TO %10.3f DEGREES AND THE ORBIT IS %10.3f\n", P[1], P[4], P[0]);
        break;
    // Any other cut type prints only the heading line.
    default:
        break;
    }
}

} // namespace kelvd
