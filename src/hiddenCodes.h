// The two hidden key sequences: bunny mode and inspection mode.
#pragma once

#include <string>

class cameraShaker;

extern const std::string key_easter_egg;  // "MEADOWS": bunny mode
extern int               eaCheck;         // letters of key_easter_egg typed in a row
extern const std::string key_spy;         // "LETMESEEBEHINDIT": inspection mode
extern int               spyCheck;        // letters of key_spy typed in a row

// Advances one sequence by one key, in either case. A key that breaks the
// sequence sets typed back to 0 without starting a new attempt. True when the
// key completed the sequence; typed is then 0 again.
bool advanceKeySequence(const std::string& sequence, int& typed, unsigned char key);

// Advances both sequences by one key and flips the mode of each one completed.
// True when the inspection mode was flipped.
bool flipHiddenModes(unsigned char key);

// Sees every key first, in every window: flips the modes. Inspection mode
// hands the mouse buttons to the trackball while it is on, and the camera
// jolts whenever it flips.
void checkHiddenCodes(unsigned char key, cameraShaker& camShaker);
