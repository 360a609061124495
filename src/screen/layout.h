// Where each thing sits on the program's 80 x 25 screen, and the PC text
// attributes it is drawn in. Rows 0 to 16 hold the board picture.
#pragma once

#include <cstdint>

using i16 = std::int16_t;

// Message rows: White's announcements (also every message of the move
// parser, the typed-dice prompt and the debugging lines), then Black's.
constexpr i16 WHITE_MESSAGE_ROW = 18;
constexpr i16 BLACK_MESSAGE_ROW = 19;
constexpr i16 PROMPT_ROW = 20;   // "Return to roll: ", "Your move: ", the quit question
constexpr i16 DUMP_ROW = 21;     // first of the three rows of a board dump
constexpr i16 TALLY_ROW = 22;    // the running tally before later games
constexpr i16 RESULT_ROW = 23;   // the end-of-game message and question

// The computer's thinking notice, and the blank that clears it.
constexpr i16 NOTICE_ROW = 15;
constexpr i16 NOTICE_COL = 65;
constexpr const char* NOTICE_BLANK = "           ";

// The two dice boxes (top-left corners) and the faces inside them.
constexpr i16 UPPER_BOX_ROW = 3;
constexpr i16 UPPER_BOX_COL = 64;
constexpr i16 LOWER_BOX_ROW = 9;
constexpr i16 LOWER_BOX_COL = 69;
constexpr i16 FACE_ROW_OFFSET = 1;
constexpr i16 FACE_COL_OFFSET = 2;

constexpr i16 ATTR_TEXT = 7;
constexpr i16 ATTR_NOTICE = 13;
constexpr i16 ATTR_FRAME = 12;
constexpr i16 ATTR_GREEN = 10;
constexpr i16 ATTR_NUMBERS = 4;
constexpr i16 ATTR_DEBUG_MARK = 1;
constexpr i16 ATTR_BLINK = 128;
