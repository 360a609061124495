// A move as the computer writes it in move notation.
#pragma once

// The room a move text needs: four steps of "ss/d" with the blanks between
// them, and the end. Every text a search or the book writes fits.
constexpr int MOVE_TEXT_SIZE = 20;

// The move in move notation, from its start points (board numbering) and
// dice; count is its number of steps. `text` has MOVE_TEXT_SIZE chars.
void write_move_text(const int* starts, const int* dice, int count, char* text);
