// The command line, and the start of the run: seeding and who plays what.
#include "game/options.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/match_state.h"
#include "engine/random.h"
#include "screen/console.h"
#include "ui/ascii.h"

namespace {

// Scans "%d"; a text with no number leaves `value` as it was.
bool scan_count(const char* text, int& value)
{
    // Read into a wider type than the target, so that a number such as 40000 is still seen whole
    // and can be refused below.
    long long n = 0;
    // Success here means no error, not that a count was found: for "abc" the caller's value stays
    // and the option still passes. Text after a number is ignored, so "12x" gives 12.
    if (std::sscanf(text, "%lld", &n) != 1)
        return true;
    if (n < 0 || n > SHRT_MAX)
        return false;
    value = static_cast<int>(n);
    return true;
}

// "1", "2" or "3", and nothing else.
bool scan_level(const char* text, computer_level& level)
{
    // The whole text is compared, so "1x" and "01" are refused, and on a refusal `level` keeps its
    // value.
    if (std::strcmp(text, "1") == 0)
        level = computer_level::classic;
    else if (std::strcmp(text, "2") == 0)
        level = computer_level::network;
    else if (std::strcmp(text, "3") == 0)
        level = computer_level::lookahead;
    else
        return false;
    return true;
}

// A match length: a number from 1 to MAX_MATCH_LENGTH and nothing else.
bool scan_match_length(const char* text, int& length)
{
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    // An empty text leaves `end` at its start, and "7x" leaves it on the x; both are refused. A
    // number too large for a long comes back from strtol as the largest or smallest long, which
    // the range test refuses too.
    if (end == text || *end != '\0' || n < 1 || n > MAX_MATCH_LENGTH)
        return false;
    length = static_cast<int>(n);
    return true;
}

// The option's letter, in upper case: --help is -h, --record is -o,
// --match is -m, --tutor is -T; '\0' for a word that is no option.
char option_letter(const char* arg)
{
    // The long words are compared first, because their second character is a dash and the last
    // line would return just that.
    if (std::strcmp(arg, "--tutor") == 0)
        return 'T';
    if (std::strcmp(arg, "--help") == 0)
        return 'H';
    if (std::strcmp(arg, "--record") == 0)
        return 'O';
    if (std::strcmp(arg, "--match") == 0)
        return 'M';
    // Only the character after the dash counts, in either case. A lone "-" gives the '\0' that
    // ends it, which parse_options refuses like a plain word.
    return arg[0] == '-' ? ascii_upper(arg[1]) : '\0';
}

// Prints the prompt and seeds a stream from how long the key took.
random_stream wait_key_seed(const char* prompt)
{
    // The prompt goes through "%s" so that a percent sign in it would print as itself.
    con_printf("%s", prompt);
    return seeded_stream(wait_for_key_count());
}

}  // namespace

// Two lines, so that it fits a terminal of 80 columns.
const char* const usage_line =
    "Usage: velk [-R] [-D ...] [-G n] [-W] [-T] [-L n] [-m N] [-o FILE]\n"
    "            [--resume FILE]\n";

// The limits and levels named here are plain text: a change to MAX_MATCH_LENGTH, scan_level or the
// option letters has to be made here as well.
const char* const option_help =
    "  -G n        the computer plays both colours for n games (n seeds the dice)\n"
    "  -R          type in every roll after the opening roll\n"
    "  -D          one debug level per use (3 and 4 wait for a key at every step)\n"
    "  -W          pace dice, moves and games for watching them in a terminal\n"
    "  -T, --tutor the tutor: a move or cube decision of yours that gives away\n"
    "              0.060 or more is named, with the best one, before it is played\n"
    "  -L n        the computer's level: 1 the classic player (the default),\n"
    "              2 a neural network trained by self-play, stronger,\n"
    "              3 the network looking one roll ahead, stronger still\n"
    "  -m N, --match N\n"
    "              play matches to N points (1 to 99) with the Crawford rule;\n"
    "              with -G n the computer plays n matches\n"
    "  -o FILE, --record FILE\n"
    "              record every game in FILE, a match file that GNU Backgammon\n"
    "              imports (FILE must not exist yet; several matches go to\n"
    "              FILE, FILE-2.mat, ...)\n"
    "  --resume FILE\n"
    "              go on with the session or match recorded in FILE (by -o or\n"
    "              GNU Backgammon's export), adding the rest of the play to it\n"
    "  --engine    answer requests for programs on standard input (level 2\n"
    "              unless -L says otherwise): move, double, take or eval,\n"
    "              each with a Position ID and a Match ID\n"
    "  -h, --help  show this help\n"
    "Manual page velk(6): man 6 velk, or man -l doc/velk.6 in the source tree\n";

command_line parse_options(int argc, const char* const* argv, command_options& options)
{
    // Starts from the defaults, so nothing left in `options` by an earlier use survives.
    options = command_options{};
    for (int i = 1; i < argc; ++i) {
        // This word and --resume are matched before the switch, since option_letter would return
        // '-' for them and they would end in the default case.
        if (std::strcmp(argv[i], "--engine") == 0) {
            options.engine = true;
            continue;
        }
        if (std::strcmp(argv[i], "--resume") == 0) {
            if (i + 1 >= argc)
                return command_line::bad;
            // Only the pointer is kept, here and for the record file, so argv's strings must
            // outlive `options`.
            options.resume_path = argv[++i];
            continue;
        }
        switch (option_letter(argv[i])) {
        case 'O':
            if (i + 1 >= argc)
                return command_line::bad;
            options.record_path = argv[++i];
            break;
        case 'R':
            options.dice = dice_source::typed;
            break;
        case 'D':
            ++options.debug_level;
            break;
        case 'W':
            options.paced = true;
            break;
        case 'T':
            options.tutor = true;
            break;
        case 'H':
            // Returns at once: later arguments are not read and the checks on combinations below
            // are not made, but a bad argument before this one has already won.
            return command_line::help;
        case 'G':
            options.count_given = true;
            // A -G at the very end is accepted and leaves the count at 0, the interactive start.
            // Otherwise the next argument is consumed whether or not it holds a number.
            if (i + 1 < argc && !scan_count(argv[++i], options.games_wanted))
                return command_line::bad;
            break;
        case 'M':
            if (i + 1 >= argc || !scan_match_length(argv[++i], options.match_length))
                return command_line::bad;
            break;
        case 'L':
            if (i + 1 >= argc || !scan_level(argv[++i], options.level))
                return command_line::bad;
            options.level_given = true;
            break;
        default:
            return command_line::bad;
        }
    }
    // The engine mode plays no games: the options of a run do not go with it.
    const bool run_options = options.games_wanted != 0 || options.match_length != 0 || options.record_path != nullptr ||
                             options.dice != dice_source::rolled || options.paced || options.tutor;
    // Tested after the loop, so the order of the options does not matter. The level and the debug
    // level are not among the run options and may go with --engine.
    if (options.engine && run_options)
        return command_line::bad;
    // A resumed session is played against the person, into its own file.
    if (options.resume_path != nullptr &&
        (options.count_given || options.match_length != 0 || options.record_path != nullptr || options.engine))
        return command_line::bad;
    return command_line::play;
}

run_settings with_players(run_settings settings, computer_level level)
{
    // A seat without a computer gets a null pointer, which player_of hands on for the person's
    // colour. The seat flags must therefore be set before this call.
    settings.white_player = settings.white_is_computer ? make_player(level) : nullptr;
    settings.black_player = settings.black_is_computer ? make_player(level) : nullptr;
    return settings;
}

run_settings self_play_settings(int games, computer_level level)
{
    // The same count gives the same seed. The cast wraps a count beyond 16 bits, so 65537 seeds
    // like 1; counts from the command line stay below that.
    return with_players(
        run_settings{games, true, true, false, dice_source::rolled, seeded_stream(static_cast<std::uint16_t>(games))},
        level);
}

run_settings start_run(int games_wanted, computer_level level)
{
    // A counted run returns before any prompt and reads no key.
    if (games_wanted != 0)
        return self_play_settings(games_wanted, level);
    con_puts("\nBackgammon, By Ostrel\n");
    const random_stream dice = wait_key_seed("\nPress any Key: ");
    // The key shows as a console would echo it; anything but Enter is
    // followed by a newline.
    const int key = get_key();
    // Control codes and 127 are not echoed; they get the newline alone.
    if (key != '\n' && key >= 32 && key != 127)
        con_putc(static_cast<char>(key));
    con_putc('\n');
    con_puts("Will you be playing white, or black? ");
    for (;;) {
        // Any other key is passed over without a message or a new prompt.
        const char key = ascii_upper(get_key());
        if (key == 'W') {
            con_puts("White\n\n");
            // The person has White, so only Black gets a player and the board is flipped. The dice
            // source and match length are defaults here; run_match sets them afterwards.
            return with_players(run_settings{0, false, true, true, dice_source::rolled, dice}, level);
        }
        if (key == 'B') {
            con_puts("Black\n\n");
            return with_players(run_settings{0, true, false, false, dice_source::rolled, dice}, level);
        }
    }
}
