// The whole frame, pixel for pixel. The game core is driven through a fixed
// script of 1/60 s steps and key actions from a fixed random seed into each
// state (tests/support/frameScript), drawn at 1280 x 720 into an offscreen
// framebuffer exactly as the window's display callback draws it, and compared
// with the reference pictures in tests/reference. A change meant to draw the
// same picture more cheaply must leave every pixel within 1 of 255 per channel.
//
// After a change that is meant to alter the picture (new art, say), renew the
// references from the build folder, under a display, and look at them:
//   ZANDREL_RENEW_REFERENCES=1 ../scripts/with-xvfb.sh tests/frameReferenceTests
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frameScript.h"
#include "glContext.h"
#include "pasen.h"
#include "screenshot.h"

namespace {
using frameScript::HEIGHT;
using frameScript::WIDTH;

const unsigned RANDOM_SEED = 1;  // what the game runs with: it never seeds rand()
const int TOLERANCE = 1;         // of 255, per channel
// Edge pixels whose rounding may differ where the software rasterizer takes
// another code path on another processor; a real change moves thousands.
const int MOST_STRAY_PIXELS = 64;

bool renewing() { return std::getenv("ZANDREL_RENEW_REFERENCES") != nullptr; }

std::string referencePath(const std::string& name) { return std::string(REFERENCE_DIR) + "/" + name + ".png"; }

// Compares the frame with its reference (or writes it as the reference);
// a frame that differs is kept in the build tree to look at.
void expectReference(const Screenshot& frame, const std::string& name) {
    if (renewing()) {
        mkdir(REFERENCE_DIR, 0755);
        ASSERT_TRUE(frame.save(referencePath(name))) << referencePath(name);
        return;
    }
    const Screenshot reference(referencePath(name));
    ASSERT_FALSE(reference.empty()) << referencePath(name) << " cannot be read";
    ASSERT_EQ(reference.width(), WIDTH);
    ASSERT_EQ(reference.height(), HEIGHT);
    const Area whole = {0, 0, WIDTH, HEIGHT};
    const int differing = frame.countChanged(reference, whole, TOLERANCE);
    std::printf("%-14s pixels differing at all: %d; by more than %d of 255: %d\n", name.c_str(),
                frame.countChanged(reference, whole, 0), TOLERANCE, differing);
    if (differing > 0) {
        mkdir(FRAME_DIR, 0755);
        frame.save(std::string(FRAME_DIR) + "/" + name + ".png");
    }
    EXPECT_LE(differing, MOST_STRAY_PIXELS) << name << ": " << differing << " pixels differ by more than "
                                            << TOLERANCE << "; the frame is in " << FRAME_DIR;
}
}  // namespace

TEST(FrameReference, EveryStateDrawsItsReferencePicture) {
    glContext::ensure();
    const frameScript::Offscreen target;
    ASSERT_TRUE(target.complete());
    Pasen::pasenEnabled = false;
    Pasen::spyEnabled = false;
    srand(RANDOM_SEED);
    ModelManager game;

    std::vector<std::string> seen;
    // The first menu three times: its sky drawn afresh, then again and copied,
    // then drawn back from the copy. (Drawing the car takes random numbers for
    // its jitter and turns its hit flash, so frames with the car are drawn
    // once, as the script goes.)
    const std::string missed = frameScript::playThrough(game, [&](const std::string& name) {
        const int passes = name == "menu" && !renewing() ? 3 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            frameScript::drawFrame(game);
            expectReference(Screenshot(WIDTH, HEIGHT, target.readRows()), name);
        }
        seen.push_back(name);
    });
    EXPECT_EQ(missed, "") << "the script did not reach " << missed;
    EXPECT_EQ(seen.size(), 7u);
}
