#include "focusWatch.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

FocusWatch::~FocusWatch() { close(); }

bool FocusWatch::open(unsigned long window) {
    close();
    display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    // Several clients may listen for the same window's keys and focus.
    XSelectInput(display, window, FocusChangeMask | KeyPressMask | KeyReleaseMask);
    // A held key then repeats its presses alone, without a release between:
    // a press while the key is down is a repeat.
    XkbSetDetectableAutoRepeat(display, True, nullptr);
    XFlush(display);
    return true;
}

void FocusWatch::close() {
    if (display != nullptr) XCloseDisplay(display);
    display = nullptr;
}

FocusWatch::Events FocusWatch::poll() {
    Events events;
    if (display == nullptr) return events;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == FocusOut || event.type == FocusIn) pauseKeyDown = false;  // its release went elsewhere
        if (event.type == FocusOut) {
            // Not the focus moving inside the window, nor the pointer's
            // wandering while the desktop gives the keys to whatever is under it.
            const int detail = event.xfocus.detail;
            const int mode = event.xfocus.mode;
            const bool toOtherWindow = detail != NotifyInferior && detail != NotifyPointer;
            if (toOtherWindow && (mode == NotifyNormal || mode == NotifyWhileGrabbed)) events.focus = FOCUS_LOST;
        } else if (event.type == FocusIn) {
            events.focus = FOCUS_GAINED;
        } else if (event.type == KeyPress && XLookupKeysym(&event.xkey, 0) == XK_Pause) {
            if (!pauseKeyDown) ++events.pauseKeyPresses;
            pauseKeyDown = true;
        } else if (event.type == KeyRelease && XLookupKeysym(&event.xkey, 0) == XK_Pause) {
            pauseKeyDown = false;
        }
    }
    return events;
}
