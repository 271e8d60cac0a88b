/*
 * Compares the vertices GL feedback returns with the corners a quad should have, from a GL state
 * set before each test. One tolerance match serves both directions: each expected corner needs a
 * vertex, and each vertex an expected corner. Repeats pass, so two triangles sharing a diagonal
 * still count as one quad.
 */
#include "flatDrawing.h"

#include <algorithm>
#include <cmath>

#include "pasen.h"

void FlatDrawing::SetUp() {
    glContext::ensure();
    glContext::useUnitOrtho();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    Pasen::pasenEnabled = false;
}

void FlatDrawing::TearDown() { Pasen::pasenEnabled = false; }

namespace {
// Whether the vertex is drawn at the corner, with its texture coordinates.
bool isAt(const glContext::FeedbackVertex& v, const Corner& c) {
    // Positions have been through the viewport transform, so they get a looser tolerance than the
    // texture coordinates.
    return std::abs(v.x - c.x) < 1e-3f && std::abs(v.y - c.y) < 1e-3f && std::abs(v.s - c.s) < 1e-5f &&
           std::abs(v.t - c.t) < 1e-5f;
}
}  // namespace

bool drawnAt(const std::vector<glContext::FeedbackVertex>& vertices, const Corner& c) {
    return std::any_of(vertices.begin(), vertices.end(), [&](const glContext::FeedbackVertex& v) { return isAt(v, c); });
}

void expectCorners(const std::vector<glContext::FeedbackVertex>& vertices, const std::vector<Corner>& corners,
                   const std::string& what) {
    const std::string lead = what.empty() ? "" : what + ": ";
    // A failure here returns from this helper only; the calling test carries on.
    ASSERT_GE(vertices.size(), 4u) << what;
    for (const Corner& c : corners) {
        EXPECT_TRUE(drawnAt(vertices, c)) << lead << "no corner (" << c.s << ", " << c.t << ") at (" << c.x << ", "
                                          << c.y << ")";
    }
    for (const glContext::FeedbackVertex& v : vertices) {
        const bool known = std::any_of(corners.begin(), corners.end(), [&](const Corner& c) { return isAt(v, c); });
        EXPECT_TRUE(known) << lead << "stray vertex at (" << v.x << ", " << v.y << ")";
    }
}
