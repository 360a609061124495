// Text formatted as printf formats it, as a string (up to 159 characters).
#pragma once

#include <string>

std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
