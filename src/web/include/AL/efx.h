/* The browser build's stand-in for OpenAL Soft's effects header (see
 * alext.h beside it). */
#pragma once

#include <AL/alc.h>

#define ALC_MAX_AUXILIARY_SENDS 0x20003
