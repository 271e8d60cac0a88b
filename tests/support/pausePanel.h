// What the end-to-end tests look for to tell a paused game on screen.
#pragma once

#include "screenshot.h"

// The large PAUSED of the panel in the middle of the window: over 9000 white
// pixels there; the night's sky and clouds have none so bright.
const Area PAUSED_TITLE = {400, 260, 880, 350};
const int PAUSED_TITLE_PIXELS = 3000;

inline bool pausedPanelShows(const Screenshot& shot) {
    return !shot.empty() &&
           shot.count(PAUSED_TITLE, white) > PAUSED_TITLE_PIXELS;
}
