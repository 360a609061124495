// The signature of a self-play run: a hash over every move search's inputs
// and choice.
#include "toolkit/signature.h"

#include <cstdio>

#include "engine/game_codes.h"
#include "game/match.h"
#include "player/search.h"
#include "screen/console.h"

namespace {

// FNV-1a over 64 bits: small, and any changed byte changes the value.
constexpr std::uint64_t FNV_OFFSET = 14695981039346656037ULL;
constexpr std::uint64_t FNV_PRIME = 1099511628211ULL;

// FNV-1a, fed a byte, a number or a text with its end. A number goes in as
// two bytes, low first: every number hashed (counts, dice, codes) fits.
struct fnv_hash {
    std::uint64_t value = FNV_OFFSET;

    void mix_byte(std::uint8_t byte)
    {
        value ^= byte;
        value *= FNV_PRIME;
    }

    void mix(int v)
    {
        const auto u = static_cast<std::uint16_t>(v);
        mix_byte(static_cast<std::uint8_t>(u & 0xff));
        mix_byte(static_cast<std::uint8_t>(u >> 8));
    }

    void mix(const char* text)
    {
        for (; *text != '\0'; ++text)
            mix_byte(static_cast<std::uint8_t>(*text));
        mix_byte(0);
    }
};

void sign_search(fnv_hash& hash, const search_call& call)
{
    for (const point_counts& p : call.position) {
        hash.mix(p.white);
        hash.mix(p.black);
        hash.mix(p.hits);
    }
    hash.mix(code_of(call.colour));
    hash.mix(call.die1);
    hash.mix(call.die2);
    hash.mix(static_cast<int>(call.mode));
    hash.mix(call.count);
    if (call.text != nullptr)
        hash.mix(call.text);
}

}  // namespace

run_signature sign_run(int games)
{
    fnv_hash hash;
    game_hooks signing;
    signing.search.observer = [&hash](const search_call& call) { sign_search(hash, call); };
    run_totals totals{};
    {
        const screen_switched_off headless;
        totals = play_batch(games, signing);
    }

    const std::string summary = summary_line(totals);
    hash.mix(summary.c_str());
    return run_signature{hash.value, summary};
}

std::string signature_line(const run_signature& signature)
{
    char line[128];
    std::snprintf(line, sizeof line, "signature %016llx: %s", static_cast<unsigned long long>(signature.hash),
                  signature.summary.c_str());
    return line;
}
