// The signature of a self-play run: a hash over every move search's inputs
// and choice.
#include "toolkit/signature.h"

#include <cstdio>

#include "engine/fnv_hash.h"
#include "engine/game_codes.h"
#include "game/match.h"
#include "player/search.h"
#include "screen/console.h"

namespace {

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
    hash.mix(static_cast<int>(call.task));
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
