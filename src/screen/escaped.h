// Text from outside (a terminal type, a file name) made safe to write into
// a message on a terminal.
#pragma once

#include <string>
#include <string_view>

// `text` with control characters, the backslash and bytes outside ASCII
// written as escapes (\x1b, \\), so that it cannot send sequences to the
// terminal that shows the message, and reads back unambiguously.
std::string escaped(std::string_view text);
