// Reciprocity: with the antenna and the field point swapped, the field is the same. On the centre line
// every ray stays in the element's broadside plane, so its pattern is one for all of them, and the
// receiving axis (across the line from the antenna to the field point) turns round with the swap: the
// two fields are equal and opposite. Each ray family traced one way needs its reverse traced too (a
// reflection off the ground before a riser's top diffracts towards the array, as the ray reflected
// there before the diffraction), so a family traced only forward shows at once. The profiles are ones
// whose rays between two points before the face are all traced: a riser, a sloped step, a wall.
#include "gtd_inputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace kelvd;
using namespace kelvd_test;

namespace {

Complex fieldOf(const Points& profile, const Vec3& antenna, const Vec3& P) {
    RunInputs in = gtdInputs(profile, 332);
    in.ant[0].pos = antenna;
    return gtdField(in, P);
}

struct ReciprocityCase {
    std::string site;
    Points profile;
    Vec3 A, P;
};

class GtdReciprocity : public ::testing::TestWithParam<ReciprocityCase> {};

const Points kRiser{{-1000, 0}, {1500, 0}, {1500.5, 10}, {200000, 10}};
const Points kStep{{-1000, 0}, {1500, 0}, {1520, 25}, {200000, 25}};
const Points kWall{{-500, 0}, {3000, 0}, {3000, 300}, {200000, 300}};

} // namespace

TEST_P(GtdReciprocity, SwappingAntennaAndFieldPointGivesTheSameField) {
    const ReciprocityCase& c = GetParam();
    const Complex there = fieldOf(c.profile, c.A, c.P), back = fieldOf(c.profile, c.P, c.A);
    ASSERT_GT(std::abs(there), 0);
    EXPECT_LT(std::abs(there + back), 1e-9 * std::abs(there)) << there << " against " << -back;
}

INSTANTIATE_TEST_SUITE_P(
    BeforeAFace, GtdReciprocity,
    ::testing::Values(ReciprocityCase{"riser_both_above_top", kRiser, {0, 900, 12}, {0, 1300, 20}},
                      ReciprocityCase{"riser_one_below_top", kRiser, {0, 600, 30}, {0, 1400, 14}},
                      ReciprocityCase{"riser_far_and_high", kRiser, {0, 200, 14}, {0, 1200, 60}},
                      ReciprocityCase{"riser_low_and_close", kRiser, {0, 1000, 6}, {0, 1450, 40}},
                      ReciprocityCase{"step_both_above_top", kStep, {0, 900, 12}, {0, 1300, 20}},
                      ReciprocityCase{"step_one_below_top", kStep, {0, 600, 30}, {0, 1400, 14}},
                      ReciprocityCase{"step_low_and_close", kStep, {0, 1000, 6}, {0, 1450, 40}},
                      ReciprocityCase{"wall_low", kWall, {0, 900, 12}, {0, 1300, 20}},
                      ReciprocityCase{"wall_far_and_high", kWall, {0, 200, 14}, {0, 1200, 60}}),
    [](const ::testing::TestParamInfo<ReciprocityCase>& info) { return info.param.site; });
