/*
 * Matches each key it is given against two words at once and flips a mode flag in Pasen when one
 * is completed; eaCheck and spyCheck carry the progress from key to key.
 */
#include "hiddenCodes.h"

#include <cctype>

#include "cameraShaker.h"
#include "pasen.h"
#include "traqueboule.h"

namespace {
const float INSPECTION_SHAKE = 0.5f;  // the camera's jolt when inspection mode flips
}  // namespace

const std::string key_easter_egg = "MEADOWS";
int eaCheck = 0;
const std::string key_spy = "LETMESEEBEHINDIT";
int spyCheck = 0;

bool advanceKeySequence(const std::string& sequence, int& typed, unsigned char key) {
    const int k = toupper(key);
    if (sequence[typed] == k) {
        ++typed;
    } else {
        typed = 0;
    }
    if (typed != static_cast<int>(sequence.size())) {
        return false;
    }
    typed = 0;
    return true;
}

bool flipHiddenModes(unsigned char key) {
    if (advanceKeySequence(key_easter_egg, eaCheck, key)) {
        Pasen::pasenEnabled = !Pasen::pasenEnabled;
    }
    // Runs whether or not the first word was just completed, so both counts see the key.
    if (!advanceKeySequence(key_spy, spyCheck, key)) {
        return false;
    }
    Pasen::spyEnabled = !Pasen::spyEnabled;
    return true;
}

void checkHiddenCodes(unsigned char key, cameraShaker& camShaker) {
    if (!flipHiddenModes(key)) return;
    // GLUT sets this for the current window only; a null callback turns mouse reports off.
    glutMouseFunc(Pasen::spyEnabled ? tbMouseFunc : nullptr);
    camShaker.shake(INSPECTION_SHAKE);
}
