// Where the picture lands in a window of any size, and when full screen counts as reached.
#include <gtest/gtest.h>

#include "fullScreen.h"

TEST(FullScreen, ThePictureIsTheLargestCentred16By9Rectangle) {
    struct Case {
        int windowWidth, windowHeight;
        FullScreen::Picture expected;
    };
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720, 1.0}},       // the game's own window: all of it
        {1920, 1080, {0, 0, 1920, 1080, 1.5}},     // the same shape, larger
        {1920, 1200, {0, 60, 1920, 1080, 1.5}},    // 16:10: bars of 60 above and below
        {2560, 1080, {320, 0, 1920, 1080, 1.5}},   // 21:9: bars of 320 at the sides
        {1366, 768, {0, 0, 1365, 768, 1365.0 / 1280}},  // a hair too wide: 1365.33 rounds down, the pixel over at the right
        {1280, 1024, {0, 152, 1280, 720, 1.0}},    // 5:4
        {1001, 601, {0, 19, 1001, 563, 1001.0 / 1280}},  // 563.06 rounds down
        {1, 1, {0, 0, 1, 1, 1.0 / 1280}},          // no size is too small to divide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << " x " << c.windowHeight);
        const FullScreen::Picture picture = FullScreen::pictureIn(c.windowWidth, c.windowHeight);
        EXPECT_EQ(picture.x, c.expected.x);
        EXPECT_EQ(picture.y, c.expected.y);
        EXPECT_EQ(picture.width, c.expected.width);
        EXPECT_EQ(picture.height, c.expected.height);
        EXPECT_DOUBLE_EQ(picture.scale, c.expected.scale);
    }
}

TEST(FullScreen, ReachedWhenTheWindowCoversTheScreen) {
    EXPECT_TRUE(FullScreen::covers(0, 0, 1920, 1200, 1920, 1200));
    EXPECT_FALSE(FullScreen::covers(320, 240, 1280, 720, 1920, 1200));   // refused: still the window
    EXPECT_FALSE(FullScreen::covers(0, 23, 1920, 1177, 1920, 1200));     // maximized under a panel
    EXPECT_FALSE(FullScreen::covers(-320, -240, 1920, 1200, 1920, 1200)); // the screen's size, but shifted off it
}
