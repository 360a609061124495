#include "game/recorder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/game.h"
#include "screen/ending_signal.h"

namespace {

// A recorder for a fresh file name in a directory of its own, removed
// afterwards.
class Recorder : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/velk-recorder-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        path = dir + "/games.mat";
        std::string message;
        ASSERT_EQ(start_recording(r, path.c_str(), message), record_check::can_create) << message;
        hooks = recording_hooks(r);
    }
    void TearDown() override
    {
        stop_recording(r);
        std::filesystem::remove_all(dir);
    }

    // A self-play run begins its first game.
    void begin() const
    {
        hooks.run_started(run_settings{1, true, true, false});
        hooks.game_started(game_start_event{0, 0});
    }

    bool exists() const
    {
        struct stat s {};
        return stat(path.c_str(), &s) == 0;
    }

    std::string contents() const
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string dir;
    std::string path;
    run_recorder r;
    game_hooks hooks;
};

// White's opening 3-1, 8/3 6/1 in velk's notation.
const roll_event first_roll{WHITE, 3, 1, checker_move{WHITE, 2, {checker_step{8, 3}, checker_step{6, 1}}}};

// Nothing recorded, nothing on the disk: the file comes with the first turn
// (so a kill -9 before it leaves none), or with a game that ends before one.
TEST_F(Recorder, TheFileComesWithTheFirstTurn)
{
    begin();
    EXPECT_FALSE(exists());
    hooks.rolled(first_roll);
    EXPECT_TRUE(exists());
    ASSERT_TRUE(stop_recording(r));
    EXPECT_NE(contents().find("  1) 31: 8/5 6/5"), std::string::npos) << contents();
}

TEST_F(Recorder, AGameEndedBeforeAnyTurnMakesTheFile)
{
    begin();
    hooks.won(win_event{BLACK, 1});
    EXPECT_NE(contents().find("Wins 1 point"), std::string::npos) << contents();
    ASSERT_TRUE(stop_recording(r));
}

// An ending signal before the first turn finds no file and makes none;
// after it, it writes the game so far.
TEST_F(Recorder, ASignalBeforeTheFirstTurnLeavesNoFile)
{
    begin();
    take_ending_step();
    EXPECT_FALSE(exists());
    hooks.rolled(first_roll);
    take_ending_step();
    EXPECT_NE(contents().find("31: 8/5 6/5"), std::string::npos) << contents();
}

// A file made under the name between the check and the first turn is left
// as it is; the run ends as after a failed write.
TEST_F(Recorder, AFileMadeBeforeTheFirstTurnEndsTheRun)
{
    { std::ofstream(path) << "someone's games\n"; }
    begin();
    EXPECT_THROW(hooks.rolled(first_roll), run_stopped);
    EXPECT_FALSE(stop_recording(r));
    EXPECT_EQ(r.failure, "velk: cannot write the record " + path + ": File exists");
    EXPECT_EQ(contents(), "someone's games\n");
}

// Each match of a run goes to a file of its own: the name given, then the
// name with "-k" before its extension. Each file opens with the header and
// numbers its games from 1.
TEST_F(Recorder, EachMatchHasAFileOfItsOwn)
{
    run_settings matches{2, true, true, false};
    matches.match_length = 3;
    hooks.run_started(matches);
    for (int match = 1; match <= 2; ++match) {
        hooks.game_started(game_start_event{0, 0, true});
        hooks.rolled(first_roll);
        hooks.won(win_event{WHITE, 2});
        hooks.game_started(game_start_event{2, 0, false});
        hooks.rolled(first_roll);
        hooks.won(win_event{WHITE, 1});
    }
    ASSERT_TRUE(stop_recording(r));
    for (const std::string& name : {path, dir + "/games-2.mat"}) {
        std::ifstream in(name);
        std::stringstream text;
        text << in.rdbuf();
        const std::string file = text.str();
        SCOPED_TRACE(name + ":\n" + file);
        EXPECT_NE(file.find("\n 3 point match\n\n Game 1\n White : 0"), std::string::npos);
        EXPECT_NE(file.find(" Game 2\n White : 2 "), std::string::npos);
        EXPECT_EQ(file.find(" Game 3"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/games-3.mat"));
}

// The next match's file is made under the same rule as the first: a file
// already there ends the run, and stays as it is.
TEST_F(Recorder, AMatchFileThatExistsEndsTheRun)
{
    { std::ofstream(dir + "/games-2.mat") << "someone's games\n"; }
    run_settings matches{2, true, true, false};
    matches.match_length = 1;
    hooks.run_started(matches);
    hooks.game_started(game_start_event{0, 0, true});
    hooks.rolled(first_roll);
    hooks.won(win_event{BLACK, 1});
    EXPECT_THROW(hooks.game_started(game_start_event{0, 0, true}), run_stopped);
    EXPECT_FALSE(stop_recording(r));
    EXPECT_EQ(r.failure, "velk: the record " + dir + "/games-2.mat already exists; velk does not write over it or add to it");
    EXPECT_NE(contents().find("Wins 1 point"), std::string::npos);
}

TEST(MatchFilePath, TheKthMatchHasKBeforeTheExtension)
{
    const struct {
        const char* path;
        int k;
        const char* expected;
    } cases[] = {
        {"game.mat", 1, "game.mat"},
        {"game.mat", 2, "game-2.mat"},
        {"dir/game.mat", 12, "dir/game-12.mat"},
        {"games", 3, "games-3"},
        {"my.dir/games", 2, "my.dir/games-2"},
        {".hidden", 2, ".hidden-2"},
        {"a.b.mat", 2, "a.b-2.mat"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(match_file_path(c.path, c.k), c.expected) << c.path << " " << c.k;
}

}  // namespace
