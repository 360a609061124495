#include "player/book.h"

// Placeholder until the book lands.
void first(i16, i16, i16, char* text) { text[0] = '\0'; }
