// The whole program, run headless: what a caller of the command sees.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "test_support.h"

namespace {

struct run_result {
    std::string output;
    int status;
};

// Runs the built binary with `args`, standard input from `input`.
run_result run_velk(const std::string& args, const std::string& input)
{
    const char* binary = std::getenv("VELK_BINARY");
    char path[] = "/tmp/velk_input_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return {"mkstemp failed", -1};
    {
        std::ofstream file(path, std::ios::binary);
        file << input;
    }
    const std::string command = std::string(binary) + " " + args + " < " + path + " 2>&1";
    run_result result{"", -1};
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            result.output.append(buffer, n);
        const int status = pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::remove(path);
    return result;
}

const std::string no_games = "Played 0 game(s), white wins 0, black wins 0\n";

class Run : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("VELK_BINARY") == nullptr)
            GTEST_SKIP() << "VELK_BINARY is not set: these tests run the built program (ctest sets it)";
    }
};

TEST_F(Run, BadCommandLinesPrintUsageAndFail)
{
    for (const char* args : {"foo", "-x", "-", "-G -3", "-G 32768", "-D foo", "--helpme", "foo -h", "-L", "-L 4", "-L 0", "-G 5 -L two", "-m", "-m 0", "-m 100", "-G 3 -m x",
                             "--resume", "--resume x.mat -G 5", "--resume x.mat -o y.mat", "--resume x.mat -m 5"}) {
        const run_result r = run_velk(args, "");
        EXPECT_EQ(r.output, "Usage: velk [-R] [-D ...] [-G n] [-W] [-T] [-L n] [-m N] [-o FILE]\n            [--resume FILE]\n") << args;
        EXPECT_EQ(r.status, 2) << args;
    }
}

TEST_F(Run, HelpGoesToStandardOutputAndSucceeds)
{
    for (const char* args : {"-h", "--help", "-H", "-G 5 -h"}) {
        const run_result r = run_velk(args, "");
        EXPECT_EQ(r.output.rfind("Usage: velk [-R] [-D ...] [-G n] [-W] [-T] [-L n] [-m N] [-o FILE]\n            [--resume FILE]\n", 0), 0u) << args;
        for (const char* option : {"\n  -G n ", "\n  -R ", "\n  -D ", "\n  -W ", "\n  -T, --tutor ", "\n  -L n ", "\n  -m N, --match N\n", "\n  -o FILE, --record FILE\n", "\n  --resume FILE\n", "\n  -h, --help ", "velk(6)"})
            EXPECT_NE(r.output.find(option), std::string::npos) << args << ": " << option;
        EXPECT_EQ(r.status, 0) << args;
    }
}

// Wherever the program waits, the end of input ends the run cleanly with
// the totals so far.
TEST_F(Run, EndOfInputEndsTheRun)
{
    struct case_ {
        const char* name;
        const char* args;
        const char* input;
    };
    const case_ cases[] = {
        {"key wait at start-up", "", ""},
        {"colour question", "", "x"},
        {"colour question, ignored keys", "", "xzzq"},
        {"first prompt as Black", "", "xb"},
        {"first prompt as White", "", "xw"},
        {"a debug pause", "-D -D -D -D", "xb"},
        {"a debug pause in self-play", "-D -D -D -D -G 1", ""},
    };
    for (const case_& c : cases) {
        const run_result r = run_velk(c.args, c.input);
        EXPECT_EQ(r.output, no_games) << c.name;
        EXPECT_EQ(r.status, 0) << c.name;
    }
}

TEST_F(Run, SelfPlayAsksAfterTheBatchAndEndsOnEndOfInput)
{
    const run_result one = run_velk("-G 1", "");
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.output.rfind("Played 1 game(s), white wins ", 0), 0u) << one.output;

    // Y plays another batch of the same count; anything else ends the run.
    const run_result more = run_velk("-G 2", "y");
    EXPECT_EQ(more.output.rfind("Played 4 game(s), white wins ", 0), 0u) << more.output;
    const run_result stop = run_velk("-G 2", "n");
    EXPECT_EQ(stop.output.rfind("Played 2 game(s), white wins ", 0), 0u) << stop.output;
}

TEST_F(Run, LevelOneIsTheDefaultAndLevelTwoPlays)
{
    const run_result plain = run_velk("-G 20", "");
    const run_result level_1 = run_velk("-L 1 -G 20", "");
    EXPECT_EQ(level_1.output, plain.output);
    EXPECT_EQ(level_1.status, 0);
    const run_result level_2 = run_velk("-G 20 -L 2", "");
    EXPECT_EQ(level_2.output.rfind("Played 20 game(s), white wins ", 0), 0u) << level_2.output;
    EXPECT_EQ(level_2.status, 0);
}

TEST_F(Run, SameCountSameGames)
{
    const run_result a = run_velk("-G 5", "");
    const run_result b = run_velk("-G 5", "");
    EXPECT_EQ(a.output, b.output);
    EXPECT_EQ(a.status, 0);
}

}  // namespace

namespace {

// Self-play runs are fixed by their count, which seeds the dice: these are
// the games this program plays, pinned so that any change in play shows.
// Pacing (-W) changes only timing, and nothing at all without a terminal:
// the paced runs give the same summaries, and would never end if they
// waited here.
TEST_F(Run, PinnedSelfPlayRuns)
{
    struct case_ {
        const char* args;
        const char* summary;
    };
    const case_ cases[] = {
        {"-G 1", "Played 1 game(s), white wins 0, black wins 2\n"},
        {"-G 10", "Played 10 game(s), white wins 18, black wins 8\n"},
        {"-G 100", "Played 100 game(s), white wins 139, black wins 85\n"},
        {"-W -G 1", "Played 1 game(s), white wins 0, black wins 2\n"},
        {"-G 10 -w", "Played 10 game(s), white wins 18, black wins 8\n"},
        {"-W -G 100", "Played 100 game(s), white wins 139, black wins 85\n"},
        {"-L 2 -G 100", "Played 100 game(s), white wins 126, black wins 127\n"},
    };
    for (const case_& c : cases) {
        const run_result r = run_velk(c.args, "");
        EXPECT_EQ(r.output, c.summary) << c.args;
        EXPECT_EQ(r.status, 0) << c.args;
    }
}

// The records of self-play runs, byte for byte but for the date: the
// FNV-1a hash of each file without its first line.
TEST_F(Run, PinnedRecords)
{
    struct case_ {
        const char* args;
        std::uint64_t hash;
    };
    const case_ cases[] = {
        {"-G 40", 0xc1ade8c637c04a0dULL},
        {"-L 2 -G 20", 0x275a717e1f9468e8ULL},
    };
    for (const case_& c : cases) {
        char dir[] = "/tmp/velk_record_XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        const std::string path = std::string(dir) + "/run.mat";
        const run_result r = run_velk(std::string(c.args) + " -o " + path, "");
        EXPECT_EQ(r.status, 0) << c.args;
        std::ifstream file(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::uint64_t hash = 14695981039346656037ULL;
        for (const char ch : text.substr(text.find('\n') + 1)) {
            hash ^= static_cast<unsigned char>(ch);
            hash *= 1099511628211ULL;
        }
        EXPECT_EQ(hash, c.hash) << c.args << ": " << std::hex << hash;
        std::remove(path.c_str());
        rmdir(dir);
    }
}

}  // namespace

namespace {

// An interactive run read from a file finds its first key already waiting,
// so it seeds with 0: the opening roll is known, and the human (Black) can
// get to its roll prompt with the book move when it starts.
std::string to_black_roll_prompt()
{
    const opening_roll opening = predict_opening(0);
    return opening.starter == BLACK ? "xb" + opening_book_move(opening) + "\n" : "xb";
}

TEST_F(Run, EndOfInputInsideDialoguesEndsTheRun)
{
    const std::string closed_board = "0 0 15\n1 2 0\n2 2 0\n3 2 0\n4 2 0\n5 2 0\n6 2 0\n\n";
    struct case_ {
        const char* name;
        const char* args;
        std::string input;
    };
    const case_ cases[] = {
        {"a load line", "", to_black_roll_prompt() + "load\n1 2 0\n"},
        {"typed dice", "-R", to_black_roll_prompt() + "roll\n"},
        {"bad typed dice", "-R", to_black_roll_prompt() + "roll\n9 9\n"},
        {"the quit question", "", to_black_roll_prompt() + "q\n"},
        // Black, shut out behind a closed board, cannot move; White is far
        // ahead and doubles, and Black is asked.
        {"the double question", "", to_black_roll_prompt() + "load\n" + closed_board + "\n"},
    };
    for (const case_& c : cases) {
        const run_result r = run_velk(c.args, c.input);
        EXPECT_EQ(r.output, no_games) << c.name;
        EXPECT_EQ(r.status, 0) << c.name;
    }
}

}  // namespace
