// What the flat drawing tests share: a fixture with the GL context's
// one-unit-per-pixel view and nothing switched on, and the check that a
// drawn quad has exactly the corners it should.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glContext.h"

// The unit orthographic view, no depth test, no texturing, bunny mode off,
// and bunny mode off again afterwards.
class FlatDrawing : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// A corner of a drawn quad: where it lands and which texture corner it carries.
struct Corner {
    float x, y;
    float s, t;
};

// Whether some vertex is drawn at the corner.
bool drawnAt(const std::vector<glContext::FeedbackVertex>& vertices, const Corner& c);

// The quad may come back split into triangles: every corner must be drawn,
// and nothing else. what, when given, leads each failure's message.
void expectCorners(const std::vector<glContext::FeedbackVertex>& vertices, const std::vector<Corner>& corners,
                   const std::string& what = "");
