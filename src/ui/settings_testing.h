// The debugging, pacing and tutor switches set for the length of a test.
#pragma once

#include "ui/settings.h"

// Sets the switches for the life of a scope (a test) and puts back the ones
// it found at its end (the tutor's too, which a test may turn on).
class switches_scope {
public:
    explicit switches_scope(int level = 0, bool paced = false);
    ~switches_scope();
    switches_scope(const switches_scope&) = delete;
    switches_scope& operator=(const switches_scope&) = delete;

private:
    int saved_level;
    bool saved_paced;
    bool saved_tutor;
};
