// Runs the whole program headless on fuzz data: the first line holds the
// command-line words, the rest is everything typed (keys and lines). A first
// word "#n" is no argument but a seed for the game's random stream, set
// after the first turn (start-up seeds it from the -G count or the key
// wait), so that the games after it are any games at all. The run ends at
// the end of the input, or after a bounded number of turns. After every
// turn the position must be sound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/random.h"
#include "engine/table.h"
#include "game/game.h"
#include "game/match.h"
#include "game/options.h"
#include "screen/console.h"
#include "screen/console_testing.h"

namespace {

long turns = 0;
bool seeded = false;
std::uint16_t seed = 0;

// Thrown after too many turns and caught here, above the run.
struct turn_limit {};

void count_turn(const table& game)
{
    for (const point_counts& p : game.position())
        if (p.white < 0 || p.black < 0 || p.hits != 0)
            __builtin_trap();
    // The hook sees the table read-only; the seed reaches into it, as the
    // run's own seeding is done before any hook could set one. The table is
    // play's own and not const, and the games after this one go on from
    // its stream.
    if (++turns == 1 && seeded)
        const_cast<table&>(game).dice() = seeded_stream(seed);
    if (turns > 5000)
        throw turn_limit{};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = text.find('\n');
    const std::string line = text.substr(0, newline);
    const std::string input = newline == std::string::npos ? "" : text.substr(newline + 1);

    std::vector<std::string> words{"velk"};
    std::size_t start = 0;
    while (start <= line.size() && words.size() < 9) {
        const std::size_t end = line.find(' ', start);
        words.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    seeded = false;
    if (words.size() > 1 && !words[1].empty() && words[1][0] == '#') {
        seeded = true;
        seed = static_cast<std::uint16_t>(std::strtoul(words[1].c_str() + 1, nullptr, 10));
        words.erase(words.begin() + 1);
    }
    std::vector<const char*> argv;
    for (const auto& w : words)
        argv.push_back(w.c_str());

    command_options options;
    if (parse_options(static_cast<int>(argv.size()), argv.data(), options) != command_line::play ||
        options.games_wanted > 20)
        return 0;

    turns = 0;
    use_scripted_input(input.data(), false, input.size());
    reset_screen();
    game_hooks hooks;
    hooks.turn_ended = count_turn;
    try {
        run_match(options, hooks);
    } catch (const turn_limit&) {
    }
    return 0;
}
