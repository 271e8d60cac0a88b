/*
 * Gives the two flags their storage, both off at start.
 */
#include "pasen.h"

bool Pasen::pasenEnabled = false;
bool Pasen::spyEnabled = false;
