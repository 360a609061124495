// Runs the whole program headless on fuzz data: the first line holds the
// command-line words, the rest is everything typed (keys and lines). A first
// word "#n" is no argument but the generator's seed, set after start-up
// (which seeds it from the -G count or the key wait). The run ends at the
// end of the input, or after a bounded number of turns.
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/game.h"
#include "engine/match.h"
#include "engine/options.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "screen/console.h"

namespace {

std::jmp_buf run_over;
long turns = 0;

// Game code keeps only plain data on the stack, so leaving it by a long
// jump skips nothing that needs cleaning up.
[[noreturn]] void leave_run() { std::longjmp(run_over, 1); }

void count_turn()
{
    for (const point_counts& p : board)
        if (p.white < 0 || p.black < 0 || p.hits != 0)
            __builtin_trap();
    if (++turns > 5000)
        leave_run();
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
    bool seeded = false;
    std::uint16_t seed = 0;
    if (words.size() > 1 && !words[1].empty() && words[1][0] == '#') {
        seeded = true;
        seed = static_cast<std::uint16_t>(std::strtoul(words[1].c_str() + 1, nullptr, 10));
        words.erase(words.begin() + 1);
    }
    std::vector<const char*> argv;
    for (const auto& w : words)
        argv.push_back(w.c_str());

    debug_level = 0;
    manual_dice = 0;
    i16 games = 0;
    if (!parse_options(static_cast<int>(argv.size()), argv.data(), games) || games > 20)
        return 0;

    fill_hit_chances();
    clear_board();
    seed_random(1);
    totals = run_totals{0, 0, 0, 1};
    turns = 0;
    use_scripted_input(input.data(), false, input.size());
    reset_screen();
    set_end_of_input_handler(leave_run);
    turn_observer = count_turn;
    if (setjmp(run_over) == 0) {
        const run_settings settings = start_run(games);
        if (seeded)
            seed_random(seed);
        match_loop(settings);
    }
    set_end_of_input_handler(nullptr);
    turn_observer = nullptr;
    return 0;
}
