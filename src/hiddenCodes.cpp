#include "hiddenCodes.h"

#include <cctype>

#include "pasen.h"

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
    if (!advanceKeySequence(key_spy, spyCheck, key)) {
        return false;
    }
    Pasen::spyEnabled = !Pasen::spyEnabled;
    return true;
}
