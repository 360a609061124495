// The command buffer that play lends to whatever fills it: a line typed at
// a prompt, a move written by the computer, or a text the commands format.
#pragma once

#include "player/search.h"
#include "screen/console.h"

constexpr int COMMAND_SIZE = 80;
using command_buffer = char[COMMAND_SIZE];
static_assert(COMMAND_SIZE >= MOVE_TEXT_SIZE, "the computer writes its move into the command buffer");

// Reads a typed line into the buffer. A line holds at most 78 characters:
// one byte less than the buffer's room for the line and its NUL is handed
// to read_line, as the prompts always have. Null on an empty line; the end
// of input throws, as from read_line.
inline char* read_command(command_buffer& buffer) { return read_line(buffer, COMMAND_SIZE - 1); }
