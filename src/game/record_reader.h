// Reading a match record back: the plain-text match file (.mat) that velk
// writes with -o, or that GNU Backgammon exports, read into its games and
// their actions, and each game replayed on a table by velk's rules, so that
// play can go on from where the record ends.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/board.h"
#include "engine/match_state.h"
#include "engine/table.h"

// One record of a side's column, as written: nothing of it is checked
// against the game yet.
struct recorded_action {
    enum class kind : std::uint8_t { roll, double_offer, take, drop, win };
    // A step as the record writes it, in the mover's own numbering: from 25
    // (its bar) to 1, and to 0 for off.
    struct step {
        int from = 0;
        int to = 0;
    };

    kind what = kind::roll;
    colour_code side = WHITE;  // the column: White left, Black right
    int line = 0;              // where it stands in the file, from 1
    int die1 = 0;              // roll: as written, the higher first
    int die2 = 0;
    int step_count = 0;        // roll: 0 when no checker moved
    std::array<step, MAX_MOVE_STEPS> steps{};
    int value = 0;             // double_offer: the cube's new value; win: the points
};

struct recorded_game {
    int number = 0;             // as the file numbers it
    int line = 0;               // of its " Game k" line
    std::int32_t score[2] = {0, 0};  // before the game, by colour code
    std::vector<recorded_action> actions;
    int loaded_line = 0;        // a position was typed in with load (velk's comment line); 0: none
};

struct match_record {
    int match_length = 0;  // 0: a money session
    std::vector<recorded_game> games;
    int cut_game_line = 0;  // a last game cut off after its " Game k" line is left out: that line; 0: none
};

// Why a record is refused: the line (0 when the file as a whole is not a
// match file) and the reason, in words.
struct record_refusal {
    int line = 0;
    std::string reason;
};

// Reads the text of a match file. False, with the reason, when a line can
// not be read or asks for what velk does not play (a variant, beavers).
bool read_match_record(std::string_view text, match_record& out, record_refusal& why);

// A game replayed on a table from the starting position, with the score
// of its header and the match it belongs to (its length and where it stands
// with the Crawford rule; in a money session the length is 0). An unfinished game is replayed to the state
// after its last complete action: a roll not yet moved and a double not yet
// answered are left out, so that turn starts again. False, with the line
// and the reason, for anything velk's rules do not allow.
bool replay_game(const recorded_game& game, const match_state& match, bool last, table& out, record_refusal& why);

// The whole record read and every game replayed: the tables in order. Only
// the last game may be unfinished; each game's score must follow from the
// ones before it. `next` is the match as its next game would start it,
// after the finished games (an unfinished last game starts from it too).
struct replayed_record {
    match_record record;
    std::vector<table> games;
    match_state next;
};
bool replay_record(std::string_view text, replayed_record& out, record_refusal& why);

// The refusal as one line, "velk: FILE, line N: reason" (or "velk: FILE:
// reason" for the file as a whole), the name shown escaped.
std::string refusal_message(const std::string& path, const record_refusal& why);
