// GTD's CDI over terrain with several edges, along every kind of flight: wherever a ray is blocked or
// unblocked by an edge, or a reflection point leaves its plate, the field hands over from one family of
// rays to another and the curve must stay continuous. Each row scans its stretch of flight coarsely,
// rescans the coarse steps that stand out from their neighbours 250 times finer (and a failing fine step
// once more, 250 times finer again), and there no change between neighbouring points may exceed what
// the neighbouring changes give.
#include "card_reader.h"
#include "cegs_array.h"
#include "engine_test_support.h"
#include "flight_points.h"
#include "ground_file.h"
#include "point_field.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

using namespace kelvd_test;

namespace {

constexpr int kCoarsePoints = 41;
constexpr int kFineSteps = 250;
constexpr int kMostRescans = 3; // per row: the coarse steps that stand out most
// A change between fine neighbours this far (uA) beyond what its neighbours give is a jump. At 250 times
// the coarse density a smooth curve, however steep, changes alike from step to step (the excess is of the
// order of the change of its neighbours' changes, which the criterion allows twice over); a jump of J
// shows as an excess of J.
constexpr double kJumpMicroamps = 2.0;

struct Row {
    const char* name;
    int flightType;
    std::array<double, 6> P; // card 4's P1..P6
    const char* ground;      // the profile's vertices "Y Z, Y Z, ..." (feet)
};

// Simple sites first (a berm and an embankment approached below their top, two steps, a shallow ditch
// before a step seen from far out), then terrains of one to five steps, slopes, berms and ditches drawn
// at random with a fixed seed, each with the stretch of a flight of one kind where a fine scan of such
// terrains found rays handing over.
const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"30-ft berm, approach below its top",
         3,
         {0, 370, 3, 0, 410, 3},
         "-1000 0, 1500 0, 1510 30, 1700 30, 1710 0, 200000 0"},
        {"embankment with a 40-ft face, approach",
         3,
         {0, 235, 3, 0, 260, 3},
         "-1000 0, 1500 0, 1540 20, 200000 20"},
        {"two 10-ft steps, approach",
         3,
         {0, 215, 3, 0, 245, 3},
         "-1000 0, 1500 0, 1500.5 10, 2500 10, 2500.5 20, 200000 20"},
        {"ditch then step, elevation cut at azimuth 15",
         1,
         {19843, 1.45, 15, 0, 1.7, 15},
         "-1000 0, 563.5 0, 565.5 -2.5, 579.1 -2.5, 581.1 0, 1344.7 0, 1349.3 22.4, 200000 22.4"},
        {"ditch then step, elevation cut at azimuth 0",
         1,
         {19843, 1.5, 0, 0, 1.75, 0},
         "-1000 0, 563.5 0, 565.5 -2.5, 579.1 -2.5, 581.1 0, 1344.7 0, 1349.3 22.4, 200000 22.4"},
        {"two slopes and a step, elevation cut",
         1,
         {15259.125, 3.71305, 0, 0, 3.95209, 0},
         "-1000 0, 1475.29 0, 1793.15 14.17, 4718.12 14.17, 4718.62 27.98, 5576.85 27.98, 5901.61 47.6, "
         "200000 47.6"},
        {"berm and ditch, vertical cut",
         2,
         {0, 4374.727, 74.887, 0, 4374.727, 96.384},
         "-1000 0, 638.86 0, 643.6 22.08, 814.25 22.08, 818.99 0, 1450.24 0, 1453.67 -26.72, 1542.5 -26.72, "
         "1545.94 0, 200000 0"},
        {"slope, ditch, step up and step down, approach",
         3,
         {0, 5432.412, 3.47116, 0, 5187.463, 3.47116},
         "-1000 0, 2440.57 0, 2550.9 -2.19, 5765.32 -2.19, 5767.98 -13.26, 5943.83 -13.26, 5946.48 -2.19, "
         "6677.81 -2.19, 6678.31 18.41, 9632.84 18.41, 9633.34 13.58, 200000 13.58"},
        {"two berms, level run",
         4,
         {0, 35580.39, 657.779, 0, 36944.213, 657.779},
         "-1000 0, 2927.99 0, 2936.24 15.26, 3060.86 15.26, 3069.12 0, 3514.05 0, 3516.7 24.09, 3689.05 "
         "24.09, 3691.7 0, 200000 0"},
        {"step, slope and ditch, low orbit",
         7,
         {5984.34, -22.96313, 40.078, 5984.34, -21.58734, 40.078},
         "-1000 0, 2330.02 0, 2330.52 17.18, 3504.44 17.18, 3848.25 28.01, 6886.21 28.01, 6887.6 8.45, "
         "7078.25 8.45, 7079.64 28.01, 200000 28.01"},
        {"three steps and two slopes, level run",
         4,
         {0, 7150.656, 296.868, 0, 7901.415, 296.868},
         "-1000 0, 743.48 0, 743.98 5.9, 3349.22 5.9, 3349.72 -6.38, 3671.5 -6.38, 3672 -20, 7433.2 -20, "
         "7646.09 -19.43, 10628.35 -19.43, 10706.13 -9.27, 200000 -9.27"},
        {"two steps and a berm, elevation cut",
         1,
         {10798.637, 1.84026, 0, 0, 2.08814, 0},
         "-1000 0, 500.16 0, 500.66 18.9, 2743.99 18.9, 2751.28 38.33, 2833 38.33, 2840.29 18.9, 4245.87 "
         "18.9, "
         "4246.37 -0.19, 200000 -0.19"},
        {"ditch and berm, low approach",
         3,
         {0, 3533.283, 2.05218, 0, 3232.079, 2.05218},
         "-1000 0, 1322.39 0, 1324.08 -4.99, 1506 -4.99, 1507.69 0, 3471.39 0, 3477.56 12.04, 3633.21 12.04, "
         "3639.39 0, 200000 0"},
        {"four ditches cut in level ground, orbit",
         7,
         {13083.6275, -43, 176.1186, 13083.6275, -41.5, 176.1186},
         "-1000 0, 1160.53 0, 1161.56 -15.66, 1346.48 -15.66, 1347.51 0, 2713.16 0, 2716.7 -8.69, 2783.85 "
         "-8.69, 2787.38 0, 5371.98 0, 5373.82 -11.3, 5486.91 -11.3, 5488.75 0, 7014.39 0, 7024.3 -4.24, "
         "7046.07 -4.24, 7055.97 0, 10049.43 0, 10049.93 -17.55, 200000 -17.55"},
        {"two ditches cut in level ground before a riser, vertical cut",
         2,
         {0, 2940.88, 85, 0, 2940.88, 105},
         "-1000 0, 1404.04 0, 1405.75 -4.59, 1440.46 -4.59, 1442.18 0, 2558.57 0, 2562.35 -12.81, 2748.67 "
         "-12.81, 2752.45 0, 4588.31 0, 4588.88 19.87, 4786.14 19.87, 4786.71 0, 200000 0"},
        {"two slopes and a step, vertical cut through the far slope's plane beyond its top",
         2,
         {0, 6769.058, 95, 0, 6769.058, 105},
         "-1000 0, 1475.29 0, 1793.15 14.17, 4718.12 14.17, 4718.62 27.98, 5576.85 27.98, 5901.61 47.6, "
         "200000 47.6"},
        {"two slopes and a step, vertical cut where a ray reflected, diffracted and reflected passes the "
         "step",
         2,
         {0, 6769.058, 162.3, 0, 6769.058, 163.3},
         "-1000 0, 1475.29 0, 1793.15 14.17, 4718.12 14.17, 4718.62 27.98, 5576.85 27.98, 5901.61 47.6, "
         "200000 47.6"},
        {"two berms, a step between them and a ditch, orbit",
         7,
         {6999.93, 23.24, 96.045, 6999.93, 23.26, 96.045},
         "-1000 0, 1844.7 0, 1848.81 11.14, 1984.14 11.14, 1988.26 0, 5518.05 0, 5600.27 -1.48, 6320.68 "
         "-1.48, "
         "6321.18 14.02, 6753.33 14.02, 6756.79 43.18, 6797.88 43.18, 6801.34 14.02, 9859.08 14.02, 9861.73 "
         "-3.3, 10015.38 -3.3, 10018.03 14.02, 200000 14.02"},
        {"two berms, a step between them and a ditch, orbit past the top of the higher berm's face",
         7,
         {6999.930352, 19.755, 96.044633, 6999.930352, 19.775, 96.044633},
         "-1000 0, 1844.696561 0, 1848.807642 11.139834, 1984.144969 11.139834, 1988.25605 0, 5518.053618 0, "
         "5600.27296 -1.484197, 6320.676231 -1.484197, 6321.176231 14.018064, 6753.334031 14.018064, "
         "6756.789484 43.180189, 6797.882733 43.180189, 6801.338186 14.018064, 9859.077093 14.018064, "
         "9861.725346 -3.304234, 10015.379712 -3.304234, 10018.027965 14.018064, 200000 14.018064"},
        {"a step up, then a ditch cut in the level ground beyond, vertical cut",
         2,
         {0, 8400, 37, 0, 8400, 38.2},
         "-1000 0, 1868.086233 0, 1868.586233 -10.005762, 3895.682092 -10.005762, 3896.182092 -2.117187, "
         "5028.616365 -2.117187, 5034.930738 -16.920634, 5175.069593 -16.920634, 5181.383967 -2.117187, "
         "7255.938974 -2.117187, 7643.058216 -1.954958, 10783.435724 -1.954958, 10789.087476 -19.75092, "
         "10823.090228 -19.75092, 10828.74198 -1.954958, 200000 -1.954958"},
        {"two steps, two slopes and a step up, elevation cut at azimuth 14.9",
         1,
         {6104.714538, 2.1913, 14.900212, 0, 2.2013, 14.900212},
         "-1000 0, 320.658432 0, 321.158432 17.619325, 654.646587 17.619325, 655.146587 -4.470907, "
         "4206.107128 "
         "-4.470907, 4266.145714 -16.815788, 5735.205859 -16.815788, 5848.253186 -1.952974, 9091.979483 "
         "-1.952974, 9092.479483 13.372734, 200000 13.372734"},
        {"two steps, two slopes and a step up, level run",
         4,
         {0, 7400, 410.4433, 0, 7500, 410.4433},
         "-1000 0, 320.658432 0, 321.158432 17.619325, 654.646587 17.619325, 655.146587 -4.470907, "
         "4206.107128 "
         "-4.470907, 4266.145714 -16.815788, 5735.205859 -16.815788, 5848.253186 -1.952974, 9091.979483 "
         "-1.952974, 9092.479483 13.372734, 200000 13.372734"},
        {"a step, a ditch, a berm and a slope, level run high above the ditch",
         4,
         {0, 4080, 426.7015, 0, 4090, 426.7015},
         "-1000 0, 2706.186396 0, 2706.686396 7.476249, 3569.322617 7.476249, 3572.832415 -13.812204, "
         "3630.747707 -13.812204, 3634.257505 7.476249, 4183.536177 7.476249, 4187.548408 31.447678, "
         "4277.906158 31.447678, 4281.918389 7.476249, 7427.730005 7.476249, 7479.827008 28.971294, "
         "200000 28.971294"},
        {"a step down, a berm and a ditch cut in the low ground, elevation cut high above",
         1,
         {18637.61, 5.15, 0, 0, 5.2, 0},
         "-1000 0, 1506.283463 0, 1506.783463 -18.48182, 2994.786026 -18.48182, 2995.572589 6.916401, "
         "3137.882572 6.916401, 3138.669135 -18.48182, 5882.135076 -18.48182, 5889.133763 -11.438109, "
         "5994.994451 -11.438109, 6001.993138 -18.48182, 200000 -18.48182"},
        {"a ditch, a slope, a step and a berm, elevation cut where the step's edge shadows the lip-to-lip "
         "ray",
         1,
         {16917.5739, 0.5, -18.610154, 0, 0.52, -18.610154},
         "-1000 0, 1856.053136 0, 1858.668026 -20.388608, 2041.025007 -20.388608, 2043.639896 0, "
         "3623.032022 0, 3915.689405 13.972959, 5572.049354 13.972959, 5572.549354 38.008773, "
         "9071.187069 38.008773, 9073.054371 49.869509, 9093.65492 49.869509, 9095.522222 38.008773, "
         "200000 38.008773"},
        {"a ditch, two berms and a step down, vertical cut",
         2,
         {0, 6705.3759, 34.8, 0, 6705.3759, 35.8},
         "-1000 0, 1654.15835 0, 1659.45298 -24.077626, 1665.330682 -24.077626, 1670.625311 0, "
         "2926.401838 0, 2928.108552 8.818535, 3112.506973 8.818535, 3114.213687 0, 6054.621564 0, "
         "6063.729485 17.21573, 6096.550208 17.21573, 6105.658129 0, 6484.940188 0, 6485.440188 -20, "
         "200000 -20"},
        {"a step up, a slope down, a berm and two steps down, vertical cut",
         2,
         {408.6123, 11209.7815, 37.5, 408.6123, 11209.7815, 38.5},
         "-1000 0, 809.055517 0, 809.555517 7.969857, 2568.494914 7.969857, 2599.712558 -0.824665, "
         "6087.399377 -0.824665, 6090.22138 9.802886, 6278.744331 9.802886, 6281.566334 -0.824665, "
         "7435.751619 -0.824665, 7436.251619 -5.875359, 10546.227113 -5.875359, 10546.727113 -20, 200000 "
         "-20"},
        {"three berms, approach over the last",
         3,
         {0, 3460, 2.2270355, 0, 3440, 2.2270355},
         "-1000 0, 993.420319 0, 995.463122 9.194875, 1168.98449 9.194875, 1171.027293 0, 2867.813019 0, "
         "2876.891274 6.71666, 2910.018714 6.71666, 2919.09697 0, 3561.78431 0, 3568.893811 16.559623, "
         "3621.546996 16.559623, 3628.656497 0, 200000 0"},
        {"a slope down, a step down and a slope up, orbit where the ray diffracted twice and reflected meets "
         "the slope's foot",
         7,
         {6531.136941, -11.34, 63.172, 6531.136941, -11.32, 63.172},
         "-1000 0, 1754.148014 0, 1885.454158 -7.849007, 2372.364372 -7.849007, 2372.864372 -12.2501, "
         "4275.501763 -12.2501, 4539.619599 -10.47421, 200000 -10.47421"},
        {"a step, a ditch cut in the level ground, a step down and a slope up, level run where the ray from "
         "the ditch's near lip reflected off the slope grazes the far lip",
         4,
         {0, 8792, 368.992, 0, 8795, 368.992},
         "-1000 0, 1140.208156 0, 1140.708156 -4.958684, 1474.650391 -4.958684, 1483.066037 -29.382029, "
         "1574.99958 -29.382029, 1583.415227 -4.958684, 2789.054566 -4.958684, 2789.554566 -20, "
         "5865.049731 -20, 5865.549731 -12.563765, 6111.808618 -12.563765, 6218.692882 -4.845416, "
         "200000 -4.845416"},
        {"a step, a slope, two berms and a ditch, level run where the ray from the first berm's far edge "
         "passes "
         "near the second's and the ditch's lip",
         4,
         {0, 10486, 569.2561, 0, 10490, 569.2561},
         "-1000 0, 1499.334603 0, 1499.834603 5.300728, 2112.543041 5.300728, 2394.340559 9.321375, "
         "3748.032023 9.321375, 3749.586401 25.294045, 3758.387228 25.294045, 3759.941606 9.321375, "
         "6607.810052 9.321375, 6613.708698 17.467308, 6776.530473 17.467308, 6782.429118 9.321375, "
         "10557.304278 9.321375, 10563.565984 -0.485058, 10743.293703 -0.485058, 10749.555409 9.321375, "
         "200000 9.321375"},
        {"a step down, a ditch and a slope up, vertical cut where the step's ray reflected off the ground "
         "and "
         "then the slope leaves the ground at the ditch's lip",
         2,
         {-68.1781, 6299.2949, 32.2, -68.1781, 6299.2949, 33.2},
         "-1000 0, 857.862485 0, 858.362485 -20, 4214.689847 -20, 4217.514226 -24.687942, 4274.347796 "
         "-24.687942, 4277.172176 -20, 4959.287061 -20, 5253.270801 -12.865263, 200000 -12.865263"},
        {"three steps up, a step down and a berm, vertical cut where the ray reflected off the ground and "
         "diffracted at the first step's edge passes the second's",
         2,
         {0, 9179.6811, 137, 0, 9179.6811, 138},
         "-1000 0, 734.700371 0, 735.200371 16.968856, 1456.719469 16.968856, 1457.219469 27.27302, "
         "2242.773962 27.27302, 2243.273962 37.150345, 5521.542451 37.150345, 5522.042451 23.762118, "
         "7845.882481 23.762118, 7849.844209 51.345527, 7884.917437 51.345527, 7888.879165 23.762118, "
         "200000 23.762118"},
        {"a step down, a slope up, a step down, a ditch and a step down, elevation cut where the ray from "
         "the "
         "first step reflected off the low ground and then the slope hands over at the slope's top",
         1,
         {18066.3235, 0.672, 0, 0, 0.676, 0},
         "-1000 0, 2184.278151 0, 2184.778151 -3.817327, 5450.833181 -3.817327, 5487.195085 -3.481779, "
         "6374.282427 -3.481779, 6374.782427 -9.494709, 8514.265233 -9.494709, 8519.874674 -19.202165, "
         "8663.825866 -19.202165, 8669.435307 -9.494709, 9140.298672 -9.494709, 9140.798672 -19.138754, "
         "200000 -19.138754"},
        {"four ditches cut in level ground and a step up, vertical cut",
         2,
         {229.2466, 8779.7098, 170, 229.2466, 8779.7098, 176},
         "-1000 0, 2216.455 0, 2217.115 -17.855, 2287.083 -17.855, 2287.743 0, 4235.958 0, 4241.037 -20.25, "
         "4302.654 -20.25, 4307.733 0, 5372.26 0, 5379.809 -4.851, 5452.332 -4.851, 5459.881 0, 9345.594 0, "
         "9350.296 -28.583, 9498.35 -28.583, 9503.052 0, 9981.837 0, 9982.337 7.391, 200000 7.391"},
        {"a slope, a step down, two ditches cut in the low ground and a slope up, vertical cut where the "
         "ray from the first ditch's lips reflected off the slope hands over at the slope's top",
         2,
         {0, 13471.597, 115, 0, 13471.597, 120},
         "-1000 0, 2420.854 0, 2712.124 5.213, 4540.176 5.213, 4540.676 -1.19, 7796.894 -1.19, 7802.079 "
         "-21.938, 7850.057 -21.938, 7855.241 -1.19, 10939.952 -1.19, 10945.284 -19.217, 11042.283 -19.217, "
         "11047.614 -1.19, 11305.222 -1.19, 11375.557 0.761, 200000 0.761"},
        {"berm and three steps, vertical cut",
         2,
         {0, 4017.659, 240.606, 0, 4017.659, 273.017},
         "-1000 0, 2638.08 0, 2646.5 17.91, 2767.21 17.91, 2775.64 0, 4814.44 0, 4814.94 -6.32, 6851.41 "
         "-6.32, "
         "6851.91 -18.9, 8038.68 -18.9, 8039.18 -3.18, 200000 -3.18"},
    };
    return table;
}

// The capture-effect array with its clearance feeds, as the sites are run.
Model siteModel(const Row& row) {
    Model m;
    m.fieldModel = 1;
    m.thX = 0, m.thY = 0, m.thZ = 0;
    m.aRatio = 0.6, m.clrModDepth = 0.9;
    m.antennas = cegsArray();
    m.antennas[0].clrMag = m.antennas[2].clrMag = 0.484;
    std::istringstream vertices(row.ground);
    for (double y = 0, z = 0; vertices >> y >> z; vertices.ignore(1, ','))
        m.ground.push_back({y, z});
    m.flightType = row.flightType, m.points = kCoarsePoints;
    m.p1x = row.P[0], m.p1y = row.P[1], m.p1z = row.P[2], m.p2x = row.P[3], m.p2y = row.P[4],
    m.p2z = row.P[5];
    return m;
}

// The CDI along stretches of one row's flight, point by point in this process, with the point count kept.
class FlightScan {
public:
    explicit FlightScan(const Model& m) {
        writeFile("site.inp", paramFile(m));
        std::FILE* f = std::fopen("site.inp", "rb");
        std::string echo;
        EXPECT_TRUE(f && kelvd::ReadCards(f, in_, echo) == 0);
        if (f)
            std::fclose(f);
        card_ = in_.P;
    }

    // The CDI at n points from (fractional) point a to point b of the row's coarse flight.
    std::vector<double> cdi(double a, double b, int n) {
        in_.P = stretch(a, b);
        in_.NPTS = n;
        std::vector<kelvd::FlightPoint> points;
        EXPECT_EQ(kelvd::FlightPoints(in_, points), 0);
        std::vector<double> values;
        positions_.clear();
        kelvd::FieldContext ctx(in_);
        kelvd::PointResult r;
        for (size_t i = 0; i < points.size(); ++i) {
            kelvd::EvaluatePoint(in_, ground_, points[i], static_cast<int>(i), ctx, r);
            EXPECT_EQ(r.error, 0) << "point " << i;
            double x = 0, y = 0;
            EXPECT_EQ(std::sscanf(r.plot.c_str(), "%lf %lf", &x, &y), 2);
            values.push_back(y);
            positions_.push_back(points[i].P);
        }
        evaluated_ += points.size();
        return values;
    }

    size_t evaluated() const { return evaluated_; }

    // Where point i of the last stretch lies, as text.
    std::string where(size_t i) const {
        const kelvd::Vec3& p = positions_.at(i);
        char b[96];
        std::snprintf(b, sizeof b, "(%.4f, %.4f, %.4f) ft", p.x, p.y, p.z);
        return b;
    }

private:
    // Card 4's values for the stretch: each kind of flight steps its own values evenly from point to
    // point (the level run its elevation angle, seen from the theodolite at the origin).
    std::array<double, 6> stretch(double a, double b) const {
        const auto& p = card_;
        const double last = kCoarsePoints - 1;
        std::array<double, 6> q = p;
        if (in_.TYPE == kelvd::CutType::kLevelRun) {
            const double a1 = std::atan2(p[2], std::hypot(p[0], p[1])),
                         a2 = std::atan2(p[5], std::hypot(p[3], p[4]));
            q[1] = p[2] / std::tan(a1 + (a2 - a1) * a / last);
            q[4] = p[2] / std::tan(a1 + (a2 - a1) * b / last);
            q[0] = q[3] = 0;
            return q;
        }
        // The components each kind interpolates: 1 elevation and azimuth, 2 X, Y and Z, 3 X and Y, 7 azimuth.
        using kelvd::CutType;
        const std::vector<int> stepped = in_.TYPE == CutType::kConstantRadius  ? std::vector<int>{1, 2}
                                         : in_.TYPE == CutType::kStraightLine  ? std::vector<int>{0, 1, 2}
                                         : in_.TYPE == CutType::kConstantAngle ? std::vector<int>{0, 1}
                                                                               : std::vector<int>{1};
        for (int k : stepped) {
            q[k] = p[k] + (p[k + 3] - p[k]) * a / last;
            q[k + 3] = p[k] + (p[k + 3] - p[k]) * b / last;
        }
        return q;
    }

    kelvd::RunInputs in_{};
    kelvd::GroundData ground_;
    std::array<double, 6> card_{};
    std::vector<kelvd::Vec3> positions_;
    size_t evaluated_ = 0;
};

// How far the change between points i and i + 1 lies beyond what the changes either side give: its
// difference from their mean, less twice their own difference (a smooth curve's changes change
// steadily; at the ends the one neighbour and the next stand in).
double excess(const std::vector<double>& v, size_t i) {
    const size_t steps = v.size() - 1;
    const auto change = [&](size_t j) { return v[j + 1] - v[j]; };
    if (steps < 3)
        return 0;
    if (i == 0)
        return std::fabs(change(0) - change(1)) - 2 * std::fabs(change(2) - change(1));
    if (i + 1 == steps)
        return std::fabs(change(i) - change(i - 1)) - 2 * std::fabs(change(i - 1) - change(i - 2));
    return std::fabs(change(i) - (change(i - 1) + change(i + 1)) / 2) -
           2 * std::fabs(change(i + 1) - change(i - 1));
}

class GtdTerrainContinuity : public WorkDir {};

TEST_F(GtdTerrainContinuity, CdiHasNoJumpWhereRaysHandOver) {
    size_t evaluated = 0;
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        FlightScan scan(siteModel(row));
        const std::vector<double> coarse = scan.cdi(0, kCoarsePoints - 1, kCoarsePoints);
        ASSERT_EQ(coarse.size(), static_cast<size_t>(kCoarsePoints));
        std::vector<std::pair<double, size_t>> standing;
        for (size_t i = 0; i + 1 < coarse.size(); ++i)
            if (const double e = excess(coarse, i); e > 1)
                standing.push_back({e, i});
        std::sort(standing.rbegin(), standing.rend());
        standing.resize(std::min<size_t>(standing.size(), kMostRescans));
        for (const auto& [coarseExcess, i] : standing) {
            // The stretch is zoomed in on the worst step until it is smooth or has been zoomed twice: a
            // curve that turns too fast for one zoom turns smoothly at the next, a jump keeps its size.
            double from = i, to = i + 1.0;
            std::vector<double> fine;
            size_t worst = 0;
            for (int zoom = 0; zoom < 2; ++zoom) {
                fine = scan.cdi(from, to, kFineSteps + 1);
                ASSERT_EQ(fine.size(), static_cast<size_t>(kFineSteps + 1));
                worst = 0;
                for (size_t j = 1; j < kFineSteps; ++j)
                    if (excess(fine, j) > excess(fine, worst))
                        worst = j;
                if (excess(fine, worst) < kJumpMicroamps)
                    break;
                const double step = (to - from) / kFineSteps;
                to = from + step * static_cast<double>(worst + 1);
                from += step * static_cast<double>(worst);
            }
            EXPECT_LT(excess(fine, worst), kJumpMicroamps)
                << "CDI changes by " << fine[worst + 1] - fine[worst] << " uA (" << fine[worst] << " to "
                << fine[worst + 1] << ") between " << scan.where(worst) << " and " << scan.where(worst + 1);
        }
        evaluated += scan.evaluated();
    }
    // The work is bounded by the counts, whatever the engine finds.
    EXPECT_LE(evaluated, rows().size() * (kCoarsePoints + kMostRescans * 2 * (kFineSteps + 1)));
}

} // namespace
