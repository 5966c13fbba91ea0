/*
 * Keeps the music flag in one variable shared by the whole program.
 */
#include "services/constants.h"

namespace {
int musicState = 1;
}

int getMusicState() { return musicState; }
void setMusicState(int state) { musicState = state; }
