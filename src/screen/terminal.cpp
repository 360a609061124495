#include "screen/terminal.h"

// Placeholder until the terminal backend lands: always headless.
const console_backend* start_terminal() { return nullptr; }
