#include "ui/notation.h"

// Placeholder until the parser lands.
i16 do_move(i16, i16, const char*, i16, i16) { return 0; }
