// The debugging switch set for the length of a test.
#pragma once

#include "ui/settings.h"

// Sets the debug level for the life of a scope (a test) and puts back the
// one it found at its end.
class switches_scope {
public:
    explicit switches_scope(int level = 0);
    ~switches_scope();
    switches_scope(const switches_scope&) = delete;
    switches_scope& operator=(const switches_scope&) = delete;

private:
    int saved_level;
};
