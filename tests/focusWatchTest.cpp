// FocusWatch on the test's own X display: the keyboard focus leaving the
// game's window for another is told, and its coming back; the focus moving
// into a window inside the game's is not. The Pause key's presses are
// counted, not its repeats, and other keys are not.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>

#include "focusWatch.h"

namespace {
class FocusWatchTest : public ::testing::Test {
protected:
    Display* x = nullptr;
    Window game = 0;
    Window other = 0;

    void SetUp() override {
        x = XOpenDisplay(nullptr);
        ASSERT_NE(x, nullptr);
        game = mappedWindow();
        other = mappedWindow();
    }
    void TearDown() override {
        if (x != nullptr) XCloseDisplay(x);
    }

    // A window the server shows: focus can only go to a viewable one.
    Window mappedWindow(Window parent = 0) {
        const Window window = XCreateSimpleWindow(x, parent != 0 ? parent : DefaultRootWindow(x), 0, 0, 100, 100, 0, 0, 0);
        XSelectInput(x, window, StructureNotifyMask);
        XMapWindow(x, window);
        XEvent event;
        do {
            XWindowEvent(x, window, StructureNotifyMask, &event);
        } while (event.type != MapNotify);
        return window;
    }

    // A key's press and release, or one of them (a held key repeats its press).
    void sendKey(KeySym key) {
        sendKeyEvent(key, KeyPress);
        sendKeyEvent(key, KeyRelease);
    }
    void sendKeyEvent(KeySym key, int type) {
        XEvent event = {};
        event.xkey.type = type;
        event.xkey.display = x;
        event.xkey.window = game;
        event.xkey.root = DefaultRootWindow(x);
        event.xkey.keycode = XKeysymToKeycode(x, key);
        event.xkey.same_screen = True;
        XSendEvent(x, game, False, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
        XFlush(x);
    }

    // Everything the watch has seen until a Pause key sent last arrives:
    // the server keeps the order of one window's events.
    FocusWatch::Events untilPauseKey(FocusWatch& watch) {
        sendKey(XK_Pause);
        FocusWatch::Events seen;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (seen.pauseKeyPresses == 0 && std::chrono::steady_clock::now() < deadline) {
            const FocusWatch::Events events = watch.poll();
            if (events.focus != FocusWatch::FOCUS_UNCHANGED) seen.focus = events.focus;
            seen.pauseKeyPresses += events.pauseKeyPresses;
        }
        return seen;
    }
};
}  // namespace

TEST_F(FocusWatchTest, TellsTheFocusLeavingAndCountsThePauseKey) {
    FocusWatch watch;
    ASSERT_TRUE(watch.open(game));

    const Window inside = mappedWindow(game);
    XSetInputFocus(x, game, RevertToParent, CurrentTime);
    sendKey(XK_p);
    FocusWatch::Events events = untilPauseKey(watch);
    EXPECT_EQ(events.focus, FocusWatch::FOCUS_GAINED);
    EXPECT_EQ(events.pauseKeyPresses, 1) << "p is not the Pause key";

    XSetInputFocus(x, inside, RevertToParent, CurrentTime);
    events = untilPauseKey(watch);
    EXPECT_EQ(events.focus, FocusWatch::FOCUS_UNCHANGED) << "the focus stayed in the game's window";

    XSetInputFocus(x, other, RevertToParent, CurrentTime);
    events = untilPauseKey(watch);
    EXPECT_EQ(events.focus, FocusWatch::FOCUS_LOST);
    EXPECT_EQ(events.pauseKeyPresses, 1);
    EXPECT_EQ(watch.poll().focus, FocusWatch::FOCUS_UNCHANGED) << "told twice";

    XSetInputFocus(x, game, RevertToParent, CurrentTime);
    EXPECT_EQ(untilPauseKey(watch).focus, FocusWatch::FOCUS_GAINED);
}

// A held Pause key repeats its press with no release between: one press.
TEST_F(FocusWatchTest, AHeldPauseKeyCountsOnce) {
    FocusWatch watch;
    ASSERT_TRUE(watch.open(game));
    XSetInputFocus(x, game, RevertToParent, CurrentTime);
    for (int repeat = 0; repeat < 4; ++repeat) sendKeyEvent(XK_Pause, KeyPress);
    sendKeyEvent(XK_Pause, KeyRelease);
    sendKey(XK_Pause);
    XSetInputFocus(x, other, RevertToParent, CurrentTime);  // last: the server keeps the order
    XFlush(x);
    FocusWatch::Events seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (seen.focus != FocusWatch::FOCUS_LOST && std::chrono::steady_clock::now() < deadline) {
        const FocusWatch::Events events = watch.poll();
        if (events.focus != FocusWatch::FOCUS_UNCHANGED) seen.focus = events.focus;
        seen.pauseKeyPresses += events.pauseKeyPresses;
    }
    EXPECT_EQ(seen.focus, FocusWatch::FOCUS_LOST);
    EXPECT_EQ(seen.pauseKeyPresses, 2);
}

TEST(FocusWatch, WithoutADisplayItWatchesNothing) {
    FocusWatch watch;
    EXPECT_EQ(watch.poll().pauseKeyPresses, 0);
    EXPECT_EQ(watch.poll().focus, FocusWatch::FOCUS_UNCHANGED);
}
