// Feeds arbitrary command lines to the option parser: the words of the
// input, split at NUL bytes and spaces.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/match_state.h"
#include "game/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Fills argv[0], the program name's place, so the fuzzed words start at argv[1].
    std::vector<std::string> words{"velk"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        // Two separators in a row give an empty word, which is passed on too.
        if (c == '\0' || c == ' ') {
            words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    // No separator follows the last word; empty input still gives one empty argument.
    words.push_back(word);
    std::vector<const char*> argv;
    // These pointers borrow from words, which must stay unchanged until parsing ends.
    for (const auto& w : words)
        argv.push_back(w.c_str());

    command_options options;
    const bool ok = parse_options(static_cast<int>(argv.size()), argv.data(), options) == command_line::play;
    if (ok && options.games_wanted < 0)
        __builtin_trap();
    if (ok && (options.match_length < 0 || options.match_length > MAX_MATCH_LENGTH))
        __builtin_trap();
    // Unlike the ranges above, this must hold even when the command line is refused.
    if (options.debug_level < 0)
        __builtin_trap();
    return 0;
}
