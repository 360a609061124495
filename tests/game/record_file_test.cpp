#include "game/record_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/record_signal.h"
#include "screen/ending_signal.h"

namespace {

// A fresh directory for each test, removed afterwards.
class RecordFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/velk-record-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string path(const std::string& name) const { return dir + "/" + name; }

    std::string dir;
};

bool exists(const std::string& path)
{
    struct stat s {};
    return stat(path.c_str(), &s) == 0;
}

std::string contents(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file checked and then created, as a run does at its first turn.
bool created(const std::string& path, record_file& f, std::string& message)
{
    return check_record_file(path.c_str(), f, message) == record_check::can_create &&
           create_record_file(f, message);
}

TEST_F(RecordFile, WholeGamesGoInAndStay)
{
    record_file f;
    std::string message;
    ASSERT_TRUE(created(path("games.mat"), f, message));
    ASSERT_TRUE(append_record(f, "header\n Game 1\n", message));
    ASSERT_TRUE(append_record(f, " Game 2\n", message));
    // Each game is in the file as soon as it is handed over (a run killed
    // now keeps it), before the sync at the end.
    EXPECT_EQ(contents(path("games.mat")), "header\n Game 1\n Game 2\n");
    ASSERT_TRUE(close_record_file(f, message));
    EXPECT_EQ(contents(path("games.mat")), "header\n Game 1\n Game 2\n");
}

TEST_F(RecordFile, AnExistingFileIsNeitherOverwrittenNorAddedTo)
{
    { std::ofstream(path("old.mat")) << "someone's games\n"; }
    ASSERT_EQ(symlink("nowhere", path("link.mat").c_str()), 0);
    for (const char* name : {"old.mat", "link.mat"}) {
        record_file f;
        std::string message;
        EXPECT_EQ(check_record_file(path(name).c_str(), f, message), record_check::exists) << name;
        EXPECT_EQ(message, "velk: the record " + path(name) +
                               " already exists; velk does not write over it or add to it");
    }
    EXPECT_EQ(contents(path("old.mat")), "someone's games\n");
    EXPECT_FALSE(exists(path("nowhere")));  // a dangling link is not followed either
}

// The check refuses a name no file can take with the reason that creating
// the file would give, and leaves nothing behind.
TEST_F(RecordFile, ANameThatCannotBeCreatedIsSaidWithItsReason)
{
    { std::ofstream(path("plain")) << "x"; }
    ASSERT_EQ(mkdir(path("locked").c_str(), 0555), 0);
    struct case_ {
        std::string name;
        const char* reason;
        bool refused_to_root;  // root may write into any directory
    };
    const case_ cases[] = {
        {path("no/such/dir.mat"), "No such file or directory", true},
        {path("plain/x.mat"), "Not a directory", true},
        {path("new/"), "Is a directory", true},
        {path(std::string(300, 'n')), "File name too long", true},
        {"", "No such file or directory", true},
        {path("locked/x.mat"), "Permission denied", false},
    };
    for (const case_& c : cases) {
        if (!c.refused_to_root && geteuid() == 0)
            continue;
        record_file f;
        std::string message;
        EXPECT_EQ(check_record_file(c.name.c_str(), f, message), record_check::cannot_create) << c.name;
        EXPECT_EQ(message, "velk: cannot create the record " + c.name + ": " + c.reason);
        EXPECT_EQ(open(c.name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666), -1) << c.name;
        EXPECT_STREQ(std::strerror(errno), c.reason) << c.name;
    }
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"locked", "plain"}));
}

// A run that has not recorded a turn yet has no file: the check at start
// creates none, not even for a moment.
TEST_F(RecordFile, TheCheckCreatesNothing)
{
    record_file f;
    std::string message;
    ASSERT_EQ(check_record_file(path("games.mat").c_str(), f, message), record_check::can_create);
    EXPECT_FALSE(exists(path("games.mat")));
    EXPECT_EQ(f.fd, -1);
    write_record_at_signal(f, 0, "", false);  // a signal now has nothing to do
    ASSERT_TRUE(close_record_file(f, message));
    EXPECT_FALSE(exists(path("games.mat")));

    ASSERT_TRUE(create_record_file(f, message));
    EXPECT_TRUE(exists(path("games.mat")));
    ASSERT_TRUE(close_record_file(f, message));
}

// A file made under the name after the check is not touched: creating the
// record fails as a write does.
TEST_F(RecordFile, AFileMadeAfterTheCheckIsAFailedWrite)
{
    record_file f;
    std::string message;
    ASSERT_EQ(check_record_file(path("games.mat").c_str(), f, message), record_check::can_create);
    { std::ofstream(path("games.mat")) << "someone's games\n"; }
    EXPECT_FALSE(create_record_file(f, message));
    EXPECT_EQ(message, "velk: cannot write the record " + path("games.mat") + ": File exists");
    ASSERT_TRUE(close_record_file(f, message));
    EXPECT_EQ(contents(path("games.mat")), "someone's games\n");
}

// The name goes into messages on a terminal: its control characters must
// not reach it as they are.
TEST_F(RecordFile, ControlCharactersInTheNameAreShownEscaped)
{
    const std::string hostile = "a\x1b]0;x\x07\x1b[2J";
    const std::string shown = "a\\x1b]0;x\\x07\\x1b[2J";
    { std::ofstream(path(hostile + ".old")) << "x"; }
    struct case_ {
        std::string name;
        std::string message;
    };
    const case_ cases[] = {
        {path(hostile + ".old"),
         "velk: the record " + path(shown + ".old") + " already exists; velk does not write over it or add to it"},
        {path(hostile + "/x.mat"),
         "velk: cannot create the record " + path(shown + "/x.mat") + ": No such file or directory"},
    };
    for (const case_& c : cases) {
        record_file f;
        std::string message;
        EXPECT_NE(check_record_file(c.name.c_str(), f, message), record_check::can_create);
        EXPECT_EQ(message, c.message);
    }
    record_file f;
    std::string message;
    ASSERT_EQ(check_record_file(path(hostile + ".new").c_str(), f, message), record_check::can_create);
    { std::ofstream(path(hostile + ".new")) << "x"; }
    EXPECT_FALSE(create_record_file(f, message));
    EXPECT_EQ(message, "velk: cannot write the record " + path(shown + ".new") + ": File exists");
}

TEST_F(RecordFile, TheNameIsUsedAsGiven)
{
    const std::string odd = path("a game; $(touch x) *.mat");
    record_file f;
    std::string message;
    ASSERT_TRUE(created(odd, f, message));
    ASSERT_TRUE(append_record(f, "x\n", message));
    ASSERT_TRUE(close_record_file(f, message));
    EXPECT_EQ(contents(odd), "x\n");
    EXPECT_FALSE(exists(path("x")));
}

TEST_F(RecordFile, NothingRecordedLeavesNoFile)
{
    record_file f;
    std::string message;
    ASSERT_TRUE(created(path("empty.mat"), f, message));
    EXPECT_TRUE(exists(path("empty.mat")));
    ASSERT_TRUE(close_record_file(f, message));
    EXPECT_FALSE(exists(path("empty.mat")));

    // A file that someone put in its place meanwhile is not removed.
    ASSERT_TRUE(created(path("empty.mat"), f, message));
    ASSERT_EQ(rename(path("empty.mat").c_str(), path("moved.mat").c_str()), 0);
    { std::ofstream(path("empty.mat")) << "another file\n"; }
    ASSERT_TRUE(close_record_file(f, message));
    EXPECT_EQ(contents(path("empty.mat")), "another file\n");
}

// Runs `body` in a child with a file size limit and SIGXFSZ ignored, so that
// the system writes what fits and then answers EFBIG; the child alone has
// the limit. Returns the child's exit status.
int with_size_limit(rlim_t bytes, int (*body)(const std::string&), const std::string& name)
{
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(body(name));
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

const std::string first_game(60, 'a');

// A write that fails part-way: the file is cut back to the last whole game.
TEST_F(RecordFile, AFailedWriteLeavesOnlyWholeGames)
{
    const std::string name = path("limited.mat");
    EXPECT_EQ(with_size_limit(100, [](const std::string& name) {
                  record_file f;
                  std::string message;
                  if (!created(name, f, message) ||
                      !append_record(f, first_game, message))
                      return 10;
                  if (append_record(f, std::string(80, 'b'), message))
                      return 11;
                  if (message != "velk: cannot write the record " + name + ": File too large")
                      return 12;
                  return close_record_file(f, message) ? 0 : 13;
              }, name), 0);
    EXPECT_EQ(contents(name), first_game);
}

// A record reopened to go on with it: what an earlier run left after the
// whole games is replaced by the next write, however long each is, and it
// stays (or comes back) when nothing or nothing whole is written.
const std::string whole = "whole games\n\n";
const std::string tail = "a game left unfinished\n";

TEST_F(RecordFile, AReopenedRecordReplacesWhatFollowsItsWholeGames)
{
    struct reopen_case {
        const char* name;
        std::string written;  // empty: nothing
        std::string expected;
    };
    const reopen_case cases[] = {
        {"nothing written", "", whole + tail},
        {"a shorter game", "short\n", whole + "short\n"},
        {"a longer game", std::string(60, 'l') + "\n", whole + std::string(60, 'l') + "\n"},
    };
    for (const reopen_case& c : cases) {
        const std::string name = path("reopened.mat");
        std::ofstream(name) << whole << tail;
        record_file f;
        std::string message;
        ASSERT_TRUE(reopen_record_file(f, name, static_cast<off_t>(whole.size()), tail, message)) << message;
        if (!c.written.empty()) {
            EXPECT_TRUE(append_record(f, c.written, message)) << c.name;
        }
        EXPECT_TRUE(close_record_file(f, message)) << c.name;
        EXPECT_EQ(contents(name), c.expected) << c.name;
    }
    // A write that does not fit puts back what was there.
    const std::string name = path("limited.mat");
    std::ofstream(name) << whole << tail;
    EXPECT_EQ(with_size_limit(whole.size() + tail.size(), [](const std::string& name) {
                  record_file f;
                  std::string message;
                  if (!reopen_record_file(f, name, static_cast<off_t>(whole.size()), tail, message))
                      return 10;
                  if (append_record(f, std::string(80, 'b'), message))
                      return 11;
                  return close_record_file(f, message) ? 0 : 13;
              }, name), 0);
    EXPECT_EQ(contents(name), whole + tail);
    record_file f;
    std::string message;
    EXPECT_FALSE(reopen_record_file(f, path("missing.mat"), 0, "", message));
    EXPECT_EQ(message, "velk: cannot write the record " + path("missing.mat") + ": No such file or directory");
}

// The same when not even the first game fits: nothing whole was written,
// and the file goes at the end like any empty record.
TEST_F(RecordFile, AFirstGameThatDoesNotFitLeavesNoFile)
{
    const std::string name = path("tiny.mat");
    EXPECT_EQ(with_size_limit(10, [](const std::string& name) {
                  record_file f;
                  std::string message;
                  if (!created(name, f, message) ||
                      append_record(f, "0123456789abc", message))
                      return 10;
                  return close_record_file(f, message) ? 0 : 13;
              }, name), 0);
    EXPECT_FALSE(exists(name));
}

// What a signal handler writes: the text after the whole games, in place
// of whatever a write cut short had left there.
TEST_F(RecordFile, AtASignalTheTextFollowsTheWholeGames)
{
    record_file f;
    std::string message;
    ASSERT_TRUE(created(path("games.mat"), f, message));
    ASSERT_TRUE(append_record(f, " Game 1\n", message));
    { std::ofstream(path("games.mat"), std::ios::app) << "half a ga"; }
    write_record_at_signal(f, f.whole, " Game 2\n  1) 31: 8/5", true);
    EXPECT_EQ(contents(path("games.mat")), " Game 1\n Game 2\n  1) 31: 8/5\n");
    write_record_at_signal(f, f.whole, "", false);
    EXPECT_EQ(contents(path("games.mat")), " Game 1\n");
    ASSERT_TRUE(close_record_file(f, message));

    // Nothing at all: the empty file goes, as at the end of a run.
    ASSERT_TRUE(created(path("empty.mat"), f, message));
    write_record_at_signal(f, 0, "", false);
    EXPECT_FALSE(exists(path("empty.mat")));
    close(f.fd);
}

// The text kept for a signal: only what was shown, however the buffer grew
// meanwhile; nothing once the keeping has stopped.
TEST_F(RecordFile, ASignalWritesWhatWasShownLast)
{
    record_file f;
    std::string message;
    ASSERT_TRUE(created(path("kept.mat"), f, message));
    ASSERT_TRUE(append_record(f, "G1\n", message));
    const std::string long_game(20000, 'x');
    struct case_ {
        const char* name;
        void (*keep)(const std::string& long_game);
        std::string expected;
    };
    const case_ cases[] = {
        {"nothing shown", [](const std::string&) { keep_more("G2"); }, "G1\n"},
        {"shown, then more", [](const std::string& more) {
             keep_more("G2 ");
             keep_shown(false);
             keep_more(more);
         }, "G1\nG2 "},
        {"grown and shown with an open line", [](const std::string& more) {
             keep_more("G2 ");
             keep_more(more);
             keep_shown(true);
         }, "G1\nG2 " + long_game + "\n"},
    };
    for (const case_& c : cases) {
        start_keeping(f);
        keep_whole(f.whole);  // as at the start of a game
        c.keep(long_game);
        take_ending_step();
        EXPECT_EQ(contents(path("kept.mat")), c.expected) << c.name;
    }
    // The game shown goes in whole: a signal now leaves the whole games.
    start_keeping(f);
    keep_whole(f.whole);
    keep_more("G2\n");
    keep_shown(false);
    ASSERT_TRUE(append_record(f, "G2\n", message));
    keep_whole(f.whole);
    take_ending_step();
    EXPECT_EQ(contents(path("kept.mat")), "G1\nG2\n");

    start_keeping(f);
    keep_whole(f.whole);
    keep_more("G3");
    keep_shown(false);
    stop_keeping();
    take_ending_step();
    EXPECT_EQ(contents(path("kept.mat")), "G1\nG2\n");
    ASSERT_TRUE(close_record_file(f, message));
}

}  // namespace
