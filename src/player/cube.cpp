#include "player/cube.h"

// Placeholder until the cube decisions land.
void pip_counts(i16, i16& black_pips, i16& white_pips, i16& lead, i16& own) { black_pips = white_pips = lead = own = 0; }
void want_double(i16, char* pre_command, i16, i16) { pre_command[0] = '\0'; }
char take_double(i16) { return 'Y'; }
