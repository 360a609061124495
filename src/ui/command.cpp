#include "ui/command.h"

// Placeholder until the interpreter lands.
i16 do_command(turn_context& context) { context.game_result = 2; return 1; }
