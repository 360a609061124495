#include "player/search.h"

// Placeholder until the search lands.
void search_black(i16, i16, i16, i16& count, char*) { count = 0; }
void search_white(i16, i16, i16, i16& count, char*) { count = 0; }
