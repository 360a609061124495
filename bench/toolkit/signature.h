// A signature of the computer player's choices: a self-play run of a given
// number of games, as `velk -G n` plays it, with a hash over every move
// search's board, dice, mode, count and chosen move, and the summary line.
// Two builds that make the same choices give the same signature.
#pragma once

#include <cstdint>
#include <string>

struct run_signature {
    std::uint64_t hash;
    std::string summary;  // "Played n game(s), white wins w, black wins b"
};

// Plays `games` games (1 to 32767) from a fresh run with the screen off.
run_signature sign_run(int games);

// "signature 0123456789abcdef: Played ..." on one line.
std::string signature_line(const run_signature& signature);
