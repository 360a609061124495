/*
 * Tests the reading of the command line and what a run makes of it: the players in their seats,
 * the debug level, the dice stream and the start-up screen. The parsing tests put the program's
 * name in front of a case's words, call parse_options and compare both its verdict and the fields
 * it filled in. Fields set before a bad word keep their values, so several tables check them on
 * refused lines too. Tests that start a run or the dialogue call fresh_console first and then look
 * at the settings, the screen or the keys left over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/random.h"
#include "game/match.h"
#include "game/options.h"
#include "player/eval.h"
#include "player/net_player.h"
#include "test_support.h"

namespace {

// One command line and its outcome. games_wanted is compared only when the result is play; the
// other three fields are compared on every row, so "-D foo" is bad and still leaves a debug level
// of 1.
struct option_case {
    std::vector<const char*> args;
    command_line result;
    int games_wanted;
    int debug;
    bool typed_dice;
    bool paced;
};

constexpr command_line play = command_line::play;
constexpr command_line help = command_line::help;
constexpr command_line bad = command_line::bad;

class Options : public ::testing::TestWithParam<option_case> {};

// Reads `args` after the program's name.
command_line parsed(const std::vector<const char*>& args, command_options& options)
{
    // The program's name fills the first place, as in main. No null pointer follows the last word,
    // so the parser has to go by the count it is given.
    std::vector<const char*> argv{"velk"};
    argv.insert(argv.end(), args.begin(), args.end());
    return parse_options(static_cast<int>(argv.size()), argv.data(), options);
}

// Reading stops at the first word that settles the outcome: "-D -W -h foo" is help, since foo is
// never judged, while "foo -h" is bad.
TEST_P(Options, ParsesLikeTheCommandLine)
{
    const option_case& c = GetParam();
    std::vector<const char*> argv{"velk"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // Starts from values that differ from the defaults, so a row with no words passes only if
    // parse_options itself sets these fields back to 0, 0, rolled dice and no pacing.
    command_options options{.games_wanted = -1, .debug_level = -1, .dice = dice_source::typed, .paced = true};
    EXPECT_EQ(parse_options(static_cast<int>(argv.size()), argv.data(), options), c.result);
    if (c.result == play) {
        EXPECT_EQ(options.games_wanted, c.games_wanted);
    }
    EXPECT_EQ(options.debug_level, c.debug);
    EXPECT_EQ(options.dice == dice_source::typed, c.typed_dice);
    EXPECT_EQ(options.paced, c.paced);
}

// The run takes its debug level from the options: at 3 the first search
// dumps the positions it scores on rows 21 to 23, a key each, until the
// keys run out.
TEST(Options, TheRunTakesItsDebugLevelFromTheOptions)
{
    for (const int level : {0, 3}) {
        SCOPED_TRACE(level);
        // At level 3 these keys feed the dumps and run out during the first game, which is
        // therefore not counted. At level 0 the game needs no key and is complete before the
        // question after it reads them.
        fresh_console("kkkk");
        const run_totals totals = run_match(command_options{.games_wanted = 1, .debug_level = level});
        // Row 21 is the first of the dump's rows, so it stays blank unless the search wrote there.
        EXPECT_EQ(row_trimmed(21).empty(), level == 0);
        EXPECT_EQ(totals.games_played, level == 0 ? 1 : 0);
    }
}

// The values that follow -L (the level, 1 or 2) and -m or --match (the
// match length, 1 to 99), with nothing else after them.
TEST(Options, LevelAndMatchLength)
{
    // level and length are compared only on rows that end in play.
    struct value_case {
        std::vector<const char*> args;
        command_line result;
        computer_level level;
        int length;
    };
    constexpr computer_level one = computer_level::classic;
    constexpr computer_level two = computer_level::network;
    constexpr computer_level three = computer_level::lookahead;
    // After a single dash only the first letter counts, in either case, so "-Level" is -L and
    // "-match" is -m; after two dashes the word must match exactly, so "--Match" is bad. The next
    // word is taken as the value even if it looks like an option, which makes "-L -G 5" bad. When
    // an option is repeated the last one holds. Levels 1, 2 and 3 are accepted, 0 and 4 refused.
    const std::vector<value_case> cases = {
        {{}, play, one, 0},
        {{"-L", "1"}, play, one, 0},
        {{"-L", "2"}, play, two, 0},
        {{"-l", "2", "-G", "5"}, play, two, 0},
        {{"-Level", "2"}, play, two, 0},
        {{"-L", "2", "-L", "1"}, play, one, 0},
        {{"-L"}, bad, one, 0},
        {{"-L", "3"}, play, three, 0},
        {{"-L", "3", "-G", "5"}, play, three, 0},
        {{"-L", "4"}, bad, one, 0},
        {{"-L", "0"}, bad, one, 0},
        {{"-L", "2x"}, bad, one, 0},
        {{"-L", "-G", "5"}, bad, one, 0},
        {{"-m", "7"}, play, one, 7},
        {{"--match", "1", "-L", "2"}, play, two, 1},
        {{"-M", "99", "-G", "3"}, play, one, 99},
        {{"-match", "5"}, play, one, 5},
        {{"-m", "7", "-m", "3"}, play, one, 3},
        {{"-m"}, bad, one, 0},
        {{"-m", "0"}, bad, one, 0},
        {{"-m", "100"}, bad, one, 0},
        {{"-m", "-7"}, bad, one, 0},
        {{"-m", "7x"}, bad, one, 0},
        {{"-m", "seven"}, bad, one, 0},
        {{"-m", ""}, bad, one, 0},
        {{"--Match", "7"}, bad, one, 0},
    };
    for (const value_case& c : cases) {
        command_options options;
        // Names the row in a failure by its first two words at most.
        const std::string args = c.args.empty() ? "" : std::string(c.args[0]) + " " + (c.args.size() > 1 ? c.args[1] : "");
        EXPECT_EQ(parsed(c.args, options), c.result) << args;
        if (c.result == play) {
            EXPECT_EQ(options.level, c.level) << args;
            EXPECT_EQ(options.match_length, c.length) << args;
        }
    }
}

// --engine, alone or with -L (and -D, which changes nothing there); the
// options of a run of games do not go with it.
TEST(Options, EngineModeTakesOnlyTheLevel)
{
    struct engine_case {
        std::vector<const char*> args;
        command_line result;
        // Tells a level that was asked for from the default one: "-L 1 --engine" and plain
        // "--engine" both mean level 1, but only the first gives true.
        bool level_given;
    };
    // A clash is refused whichever word comes first, as "-o x.mat --engine" shows. The mode has no
    // short form: "-engine" is bad.
    const std::vector<engine_case> cases = {
        {{"--engine"}, play, false},
        {{"-L", "1", "--engine"}, play, true},
        {{"--engine", "-l", "2"}, play, true},
        {{"--engine", "-G", "5"}, bad, false},
        {{"-o", "x.mat", "--engine"}, bad, false},
        {{"--engine", "-R"}, bad, false},
        {{"--engine", "-W"}, bad, false},
        {{"--engine", "-m", "7"}, bad, false},
        {{"--Engine"}, bad, false},
        {{"-engine"}, bad, false},
    };
    for (const engine_case& c : cases) {
        std::vector<const char*> argv{"velk"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        command_options options;
        EXPECT_EQ(parse_options(static_cast<int>(argv.size()), argv.data(), options), c.result) << argv[1];
        // The fields are looked at only on accepted lines.
        if (c.result == play) {
            EXPECT_TRUE(options.engine) << argv[1];
            EXPECT_EQ(options.level_given, c.level_given) << argv[1];
        }
    }
}

// --resume FILE goes with -L and the switches of a game against the
// person; -G (with a count or without), -m, -o and --engine do not go with it,
// and it needs its file.
TEST(Options, ResumeTakesTheFileAndNoRunOfItsOwn)
{
    struct resume_case {
        std::vector<const char*> args;
        command_line result;
    };
    // Clashes are tried on both sides of --resume, so the check cannot depend on which option was
    // read first. A bare -G clashes even though it gives no count.
    const std::vector<resume_case> cases = {
        {{"--resume", "games.mat"}, play},
        {{"-L", "2", "--resume", "games.mat", "-R"}, play},
        {{"--resume", "games.mat", "-T"}, play},
        {{"--resume", "-G"}, play},  // the file's name, whatever it is
        {{"--resume"}, bad},
        {{"--resume", "games.mat", "-G", "5"}, bad},
        {{"-G", "--resume", "games.mat"}, bad},
        {{"--resume", "games.mat", "-G"}, bad},
        {{"--resume", "games.mat", "-m", "5"}, bad},
        {{"--match", "3", "--resume", "games.mat"}, bad},
        {{"--resume", "games.mat", "-o", "other.mat"}, bad},
        {{"--record", "other.mat", "--resume", "games.mat"}, bad},
        {{"--resume", "games.mat", "--engine"}, bad},
        {{"--Resume", "games.mat"}, bad},
    };
    for (const resume_case& c : cases) {
        std::vector<const char*> argv{"velk"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        command_options options;
        EXPECT_EQ(parse_options(static_cast<int>(argv.size()), argv.data(), options), c.result) << argv.size();
        if (c.result == play) {
            // The file is the word after --resume: index 1 when the line starts with it, index 3
            // when "-L 2" stands in front. The second character of the first word tells the two
            // apart, so an accepted row that starts in another way needs this index extended.
            EXPECT_STREQ(options.resume_path, c.args[c.args[0][1] == 'L' ? 3 : 1]) << argv.size();
        }
    }
}

// -T or --tutor turns the tutor on (it has no place in the engine mode);
// the run's view takes it from the options.
TEST(Options, TutorFromTheCommandLine)
{
    const struct {
        std::vector<const char*> args;
        command_line result;
        bool tutor;
    } cases[] = {
        {{}, play, false},
        {{"-T"}, play, true},
        {{"--tutor"}, play, true},
        {{"-tutor", "-L", "2"}, play, true},
        {{"-G", "5", "-t"}, play, true},
        {{"--Tutor"}, bad, false},
        {{"--engine", "-T"}, bad, true},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv{"velk"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.args.empty() ? "none" : c.args[0]);
        command_options options;
        EXPECT_EQ(parse_options(static_cast<int>(argv.size()), argv.data(), options), c.result);
        // Compared on refused lines as well: "--engine -T" is bad, yet the switch had already been
        // read and stays on, while "--Tutor" is not recognised and leaves it off.
        EXPECT_EQ(options.tutor, c.tutor);
    }
}

// The level gives every seat the computer plays a player of that level, of
// its own; the person's seat has none.
TEST(Options, TheLevelSeatsItsPlayers)
{
    // The settings list the games wanted, whether White and then Black is the computer, and
    // whether the display is flipped; here the person has Black.
    const run_settings person_black = with_players(run_settings{0, true, false, false}, computer_level::network);
    // The cast gives null both for an empty seat and for a player of another class, so this one
    // check covers both.
    EXPECT_NE(dynamic_cast<network_player*>(person_black.player_of(WHITE)), nullptr);
    EXPECT_EQ(person_black.player_of(BLACK), nullptr);

    const run_settings self_play = self_play_settings(5, computer_level::network);
    EXPECT_NE(dynamic_cast<network_player*>(self_play.player_of(WHITE)), nullptr);
    EXPECT_NE(dynamic_cast<network_player*>(self_play.player_of(BLACK)), nullptr);
    // One player shared by both seats would pass the two casts above; only comparing the pointers
    // rules it out.
    EXPECT_NE(self_play.player_of(WHITE), self_play.player_of(BLACK)) << "each seat its own player";

    // Without a level, self-play gets the classic players.
    const run_settings classic = self_play_settings(5);
    EXPECT_NE(dynamic_cast<classic_player*>(classic.player_of(WHITE)), nullptr);
    EXPECT_NE(dynamic_cast<classic_player*>(classic.player_of(BLACK)), nullptr);
}

// A count must be a word of its own: "-G5" leaves it at 0. A word after -G that is no number is
// skipped and changes nothing, so "-G 7 -G foo" keeps 7, though foo alone would be bad. 32767 is
// accepted, 40000 and -3 are refused. Each -D adds one to the debug level, however many letters
// follow it.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, Options,
    ::testing::Values(option_case{{}, play, 0, 0, false, false},
                      option_case{{"-g", "3"}, play, 3, 0, false, false},
                      option_case{{"-G", "2", "-G", "0"}, play, 0, 0, false, false},
                      option_case{{"-G", "foo"}, play, 0, 0, false, false},
                      option_case{{"-G", "7", "-G", "foo"}, play, 7, 0, false, false},
                      option_case{{"-G5", "-D"}, play, 0, 0, false, false},
                      option_case{{"-G"}, play, 0, 0, false, false},
                      option_case{{"-D", "-D", "-D"}, play, 0, 3, false, false},
                      option_case{{"-Dxyz", "-r"}, play, 0, 1, true, false},
                      option_case{{"-R", "-R"}, play, 0, 0, true, false},
                      option_case{{"-W", "-G", "5"}, play, 5, 0, false, true},
                      option_case{{"-g", "5", "-watch"}, play, 5, 0, false, true},
                      option_case{{"-w", "-w"}, play, 0, 0, false, true},
                      option_case{{"-h"}, help, 0, 0, false, false},
                      option_case{{"--help"}, help, 0, 0, false, false},
                      option_case{{"-Help"}, help, 0, 0, false, false},
                      option_case{{"-D", "-W", "-h", "foo"}, help, 0, 1, false, true},
                      option_case{{"foo"}, bad, 0, 0, false, false},
                      option_case{{"-D", "foo"}, bad, 0, 1, false, false},
                      option_case{{"foo", "-h"}, bad, 0, 0, false, false},
                      option_case{{"--helpme"}, bad, 0, 0, false, false},
                      option_case{{"--"}, bad, 0, 0, false, false},
                      option_case{{"-x"}, bad, 0, 0, false, false},
                      option_case{{"-"}, bad, 0, 0, false, false},
                      option_case{{"-G", "-3"}, bad, 0, 0, false, false},
                      option_case{{"-G", "40000"}, bad, 0, 0, false, false},
                      option_case{{"-G", "32767"}, play, 32767, 0, false, false}),
    [](const ::testing::TestParamInfo<option_case>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so the joined
        // words go through case_name with the row's index; "-g 3" is handed over as "_-g_3".
        std::string words;
        for (const char* arg : info.param.args)
            words += std::string("_") + arg;
        return case_name(info.index, words.empty() ? "_none" : words);
    });

// -o and --record take the next argument as the record file, whatever it
// is (as -G takes its count); without one the command line is bad.
TEST(Options, RecordFileIsTheNextArgument)
{
    // path and games_wanted are compared on every row, refused ones included: "-G 3 --record" is
    // bad but keeps its count of 3.
    struct record_case {
        std::vector<const char*> args;
        command_line result;
        const char* path;
        int games_wanted;
    };
    // In "-oxyz -G" the letters after the o are ignored and -G becomes the file's name, so no
    // count is read. "--recording" shows that a longer word does not pass for --record.
    const record_case cases[] = {
        {{"-o", "games.mat"}, play, "games.mat", 0},
        {{"-O", "games.mat", "-G", "3"}, play, "games.mat", 3},
        {{"-G", "3", "--record", "a b;c"}, play, "a b;c", 3},
        {{"-oxyz", "-G"}, play, "-G", 0},
        {{"-o", "first", "-o", "second"}, play, "second", 0},
        {{"-o"}, bad, nullptr, 0},
        {{"-G", "3", "--record"}, bad, nullptr, 3},
        {{"--recording", "x"}, bad, nullptr, 0},
    };
    for (const record_case& c : cases) {
        std::vector<const char*> argv{"velk"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        command_options options;
        EXPECT_EQ(parse_options(static_cast<int>(argv.size()), argv.data(), options), c.result) << c.args[0];
        // EXPECT_STREQ accepts a null path only against null, so the rows with nullptr prove that
        // no path was set.
        EXPECT_STREQ(options.record_path, c.path) << c.args[0];
        EXPECT_EQ(options.games_wanted, c.games_wanted) << c.args[0];
    }
}

TEST(StartRun, CountedRunSeedsWithTheCountAndWritesNothing)
{
    fresh_console();
    // No keys are scripted, so any wait for one would throw; a positive count has to skip the
    // dialogue altogether.
    const run_settings s = start_run(3);
    EXPECT_EQ(s.games_wanted, 3);
    EXPECT_EQ(s.white_is_computer, 1);
    EXPECT_EQ(s.black_is_computer, 1);
    EXPECT_EQ(s.flip_display, 0);
    // The count is the seed, so a run of 3 games rolls the same dice each time.
    EXPECT_EQ(s.dice_stream, seeded_stream(3));
    for (int r = 0; r < SCREEN_ROWS; ++r)
        EXPECT_EQ(row_trimmed(r), "");
}

// Scripted keys, the settings they must lead to, and the word shown after the question.
struct colour_case {
    const char* keys;
    run_settings expected;
    const char* answer;
};

class ColourQuestion : public ::testing::TestWithParam<colour_case> {};

// The first key, even a newline, only answers "Press any Key". After it, everything but b and w in
// either case is passed over: in "x\x01zq\nw" the x starts the dialogue, the next four keys do
// nothing and w chooses White.
TEST_P(ColourQuestion, OtherKeysAreIgnored)
{
    const colour_case& c = GetParam();
    fresh_console(c.keys);
    const run_settings s = start_run(0);
    EXPECT_EQ(s.games_wanted, 0);
    // The computer takes the side the person did not choose, and the display is flipped only when
    // the person plays White.
    EXPECT_EQ(s.white_is_computer, c.expected.white_is_computer);
    EXPECT_EQ(s.black_is_computer, c.expected.black_is_computer);
    EXPECT_EQ(s.flip_display, c.expected.flip_display);
    EXPECT_EQ(row_trimmed(1), "Backgammon, By Ostrel");
    EXPECT_EQ(row_text(3, 0, 15), "Press any Key: ");
    // The single key typed shows up as the whole word, and the ignored keys leave no trace on the
    // row.
    EXPECT_EQ(row_trimmed(4), std::string("Will you be playing white, or black? ") + c.answer);
    EXPECT_EQ(screen().row, 6);
    // Nothing is read past the choice, so the keys after it would be left for the game.
    EXPECT_EQ(scripted_input_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, ColourQuestion,
                         ::testing::Values(colour_case{"xb", {0, 1, 0, 0}, "Black"},
                                           colour_case{"\nB", {0, 1, 0, 0}, "Black"},
                                           colour_case{"x\x01zq\nw", {0, 0, 1, 1}, "White"},
                                           colour_case{" W", {0, 0, 1, 1}, "White"}),
                         [](const ::testing::TestParamInfo<colour_case>& info) {
                             // The keys include newlines and control characters, which a test's
                             // name cannot hold, so they too go through case_name.
                             return case_name(info.index, std::string("_keys_") + info.param.keys);
                         });

// Scripted keys count as already waiting, so the dialogue always yields the stream seeded with 0
// and tests that go on to play a game get repeatable dice.
TEST(StartRun, KeyAlreadyWaitingSeedsWithZero)
{
    fresh_console("xb");
    EXPECT_EQ(start_run(0).dice_stream, seeded_stream(0));
}

}  // namespace
