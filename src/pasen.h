// Pasen: the two process-wide hidden-mode flags (bunny mode, inspection mode).
#pragma once

class Pasen {
public:
    static bool pasenEnabled;  // bunny mode: orange scene
    static bool spyEnabled;    // inspection mode: trackball camera, car cannot be hurt
};
