// Trains the level-2 player's network by TD(0) self-play from a seed and
// writes its weights as source to the file --out names (the program's are
// src/player/net_weights.inc), with a checksum.
// Single-threaded: the same seed and the same build give the same weights.
// Every --every games it plays --pairs pairs of games against the classic
// player with fixed dice and prints the network's points per game.
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "player/net.h"
#include "toolkit/net_train.h"
#include "screen/console.h"

namespace {

struct options {
    std::uint64_t seed = 1;
    long games = 400000;
    long every = 20000;
    int pairs = 200;
    float alpha = 0.1f;
    float alpha_end = 0.02f;
    double decay_from = 0.4;  // the fraction of the games after which alpha falls
    std::string out;  // required: the trainer writes only where it is told
};

[[noreturn]] void usage()
{
    std::fprintf(stderr,
                 "usage: velk_train [--seed N] [--games N] [--every N] [--pairs N] [--alpha A] [--alpha-end A]\n"
                 "                  [--decay-from F] --out FILE\n");
    std::exit(2);
}

options parse(int argc, char** argv)
{
    options o;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc)
            usage();
        const char* value = argv[++i];
        if (name == "--seed")
            o.seed = std::strtoull(value, nullptr, 10);
        else if (name == "--games")
            o.games = std::atol(value);
        else if (name == "--every")
            o.every = std::atol(value);
        else if (name == "--pairs")
            o.pairs = std::atoi(value);
        else if (name == "--alpha")
            o.alpha = std::strtof(value, nullptr);
        else if (name == "--alpha-end")
            o.alpha_end = std::strtof(value, nullptr);
        else if (name == "--decay-from")
            o.decay_from = std::strtod(value, nullptr);
        else if (name == "--out")
            o.out = value;
        else
            usage();
    }
    if (o.games < 0 || o.every <= 0 || o.pairs < 0 || o.out.empty())
        usage();
    return o;
}

// Constant at first, then falling linearly to alpha_end at the last game.
float alpha_at(const options& o, long game)
{
    const double from = o.decay_from * static_cast<double>(o.games);
    if (static_cast<double>(game) <= from || o.games == 0)
        return o.alpha;
    const double t = (static_cast<double>(game) - from) / (static_cast<double>(o.games) - from);
    return static_cast<float>(o.alpha + t * (o.alpha_end - o.alpha));
}

bool write_weights(const options& o, const net_weights& w, long games_done)
{
    char about[256];
    std::snprintf(about, sizeof about,
                  "velk_train --seed %" PRIu64 " --games %ld --alpha %g --alpha-end %g --decay-from %g (after %ld games; "
                  "%d inputs, %d hidden, %d outputs)",
                  o.seed, o.games, static_cast<double>(o.alpha), static_cast<double>(o.alpha_end), o.decay_from,
                  games_done, NET_INPUTS, NET_HIDDEN, NET_OUTPUTS);
    return write_weights_source(o.out.c_str(), w, about);
}

}  // namespace

int main(int argc, char** argv)
{
    const options o = parse(argc, argv);
    set_screen_enabled(false);
    auto weights = std::make_unique<net_weights>();
    initial_weights(*weights, o.seed);
    auto t = std::make_unique<trainer>(trainer{*weights, net_rng{o.seed ^ 0x5eedULL}});
    const auto start = std::chrono::steady_clock::now();
    auto report = [&](long done) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("games %ld  alpha %.4f  %.0f s", done, static_cast<double>(alpha_at(o, done)), seconds);
        if (o.pairs > 0) {
            const pair_score s = net_against_classic(*weights, o.pairs, 0xc1a551cULL);
            std::printf("  against the classic player: %+.3f ppg +- %.3f (%d games)", s.per_game, s.standard_error,
                        2 * o.pairs);
        }
        std::printf("  checksum %016" PRIx64 "\n", weights_checksum(*weights));
        std::fflush(stdout);
        if (!write_weights(o, *weights, done)) {
            std::fprintf(stderr, "velk_train: cannot write %s\n", o.out.c_str());
            std::exit(1);
        }
    };
    report(0);
    for (long done = 0; done < o.games;) {
        const long chunk = std::min(o.every, o.games - done);
        // Alpha changes once per hundred games.
        for (long g = 0; g < chunk; g += 100) {
            const long n = std::min(100L, chunk - g);
            train_games(*t, n, alpha_at(o, done + g));
        }
        done += chunk;
        report(done);
    }
    return 0;
}
