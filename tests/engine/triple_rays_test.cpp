// The rays diffracted at three edges are traced only over the third edges where the field point may lie
// within that edge's transition; elsewhere such a ray is faded out to nothing. The quick screen that
// picks those edges for a call is checked here by brute force: over random rough profiles and field
// points, the rays over the screened edges sum to exactly what the rays over every convex edge in sight
// give.
#include "gtd_edge.h"
#include "gtd_receiver.h"
#include "gtd_shade.h"
#include "gtd_triple.h"
#include "rough_profile.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace kelvd;

namespace {

struct TripleCase {
    RunInputs in;
    GtdWorkspace ws;
    std::string sink;
    GtdCall g{in, ws, sink, 0};

    explicit TripleCase(std::mt19937_64& rng) {
        std::uniform_real_distribution<double> u(0, 1);
        // Wavelengths of some 3 ft, as the model scales the profile by 1 / lambda.
        const double scale = 1 / (2.5 + u(rng));
        kelvd_test::buildScaledPlates(g, kelvd_test::roughProfile(rng, 12), scale);
        g.A = scale * Vec3{0, 0, 10 + 40 * u(rng)};
        const Vec3 across{0.5 * scale, 0, 0};
        g.pt1 = g.A - across;
        g.pt2 = g.A + across;
        g.amp = Complex(0.1 * scale, 0);
        g.P = scale * Vec3{6000 * (u(rng) - 0.5), 30000 * u(rng), 4000 * (u(rng) - 0.3)};
        g.rx = ReceivingFrame(g.A, g.P);
        g.markEdgeSides();
        g.markEdgeShapes();
        g.markFieldImages();
    }
};

TEST(GtdTripleRays, TheScreenOfThirdEdgesLeavesOutOnlyRaysFadedToNothing) {
    std::mt19937_64 rng(61);
    long screened = 0, all = 0, nonZero = 0;
    for (int c = 0; c < 3000; ++c) {
        TripleCase t(rng);
        GtdCall& g = t.g;
        ASSERT_TRUE(TriplyDiffracted(g));
        // The lists are copied whole below: no entry is left undefined.
        g.thirdEdges = {};
        markThirdEdges(g);
        const auto screenedEdges = g.thirdEdges;
        const auto screenedCounts = g.thirdEdgeCount;
        const int NPLATE = g.T.NPLATE;
        for (int k = 1; k + 4 < NPLATE; ++k)
            for (int m = k + 2; m + 2 < NPLATE; ++m) {
                g.thirdEdges = screenedEdges;
                g.thirdEdgeCount = screenedCounts;
                const FieldPair quick = RAYDDD(g, k, m);
                int& count = g.thirdEdgeCount[static_cast<size_t>(m)] = 0;
                for (int n = m + 2; n < NPLATE; ++n)
                    if (g.convexEdge[static_cast<size_t>(n)] && !edgeToEdgeBlocked(g, m, n))
                        g.thirdEdges[static_cast<size_t>(m)][static_cast<size_t>(count++)] = n;
                const FieldPair full = RAYDDD(g, k, m);
                screened += screenedCounts[static_cast<size_t>(m)];
                all += count;
                nonZero += full.E1 != Complex(0) || full.E2 != Complex(0);
                ASSERT_EQ(quick.E1, full.E1) << "case " << c << ", edges " << k << ", " << m;
                ASSERT_EQ(quick.E2, full.E2) << "case " << c << ", edges " << k << ", " << m;
            }
    }
    // The screen left out most edges, and enough rays were there to compare.
    EXPECT_LT(screened, all / 2);
    EXPECT_GT(nonZero, 1000);
}

} // namespace
