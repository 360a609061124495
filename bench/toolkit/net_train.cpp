// Temporal-difference training of the network by self-play, and games of the
// network against the classic player.
#include "toolkit/net_train.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "player/computer_player.h"
#include "toolkit/tool_game.h"

bool write_weights_source(const char* path, const net_weights& w, const char* about)
{
    FILE* f = std::fopen(path, "w");
    if (f == nullptr)
        return false;
    std::fprintf(f, "// The level-2 network's weights, written by velk_train: do not edit.\n// %s\n", about);
    std::fprintf(f, "constexpr std::uint64_t NET_WEIGHTS_CHECKSUM = 0x%016" PRIx64 "ULL;\n", weights_checksum(w));
    std::fprintf(f, "constexpr float NET_WEIGHT_VALUES[] = {\n");
    const auto* values = reinterpret_cast<const float*>(&w);
    const std::size_t count = sizeof(net_weights) / sizeof(float);
    for (std::size_t i = 0; i < count; ++i)
        std::fprintf(f, "%a%s", static_cast<double>(values[i]), (i + 1) % 8 == 0 || i + 1 == count ? "f,\n" : "f, ");
    std::fprintf(f, "};\n");
    return std::fclose(f) == 0;
}

bool read_weights_source(const char* path, net_weights& w)
{
    FILE* f = std::fopen(path, "r");
    if (f == nullptr)
        return false;
    char line[512];
    while (std::fgets(line, sizeof line, f) != nullptr && std::strstr(line, "NET_WEIGHT_VALUES") == nullptr) {
    }
    auto* values = reinterpret_cast<float*>(&w);
    const std::size_t count = sizeof(net_weights) / sizeof(float);
    std::size_t read = 0;
    while (read < count && std::fgets(line, sizeof line, f) != nullptr) {
        for (char* p = line; read < count;) {
            char* end;
            const float v = std::strtof(p, &end);
            if (end == p)
                break;
            values[read++] = v;
            p = end;
            while (*p == 'f' || *p == ',' || *p == ' ')
                ++p;
        }
    }
    std::fclose(f);
    return read == count;
}

bool has_checkers(const board_array& b, colour_code colour)
{
    for (const point_counts& p : b)
        if (count_of(p, colour) != 0)
            return true;
    return false;
}

void initial_weights(net_weights& w, std::uint64_t seed, float scale)
{
    net_rng rng{seed};
    for (auto& row : w.input)
        for (float& v : row)
            v = scale * rng.symmetric();
    for (float& v : w.hidden_bias)
        v = scale * rng.symmetric();
    for (auto& row : w.output)
        for (float& v : row)
            v = scale * rng.symmetric();
    for (float& v : w.output_bias)
        v = scale * rng.symmetric();
}

int points_won(const board_array& b, colour_code winner)
{
    return win_points(net_position_of(b, winner).other);
}

net_outputs final_outputs(const board_array& b, colour_code winner)
{
    const int points = points_won(b, winner);
    return net_outputs{1.0f, points >= 2 ? 1.0f : 0.0f, points == 3 ? 1.0f : 0.0f, 0.0f, 0.0f};
}

void td_update(net_weights& w, const net_inputs& in, const net_outputs& target, float alpha)
{
    const net_activity a = evaluate_activity(w, in);
    std::array<float, NET_OUTPUTS> delta;
    for (int o = 0; o < NET_OUTPUTS; ++o)
        delta[o] = (target[o] - a.out[o]) * a.out[o] * (1.0f - a.out[o]);
    std::array<float, NET_HIDDEN> back;
    for (int h = 0; h < NET_HIDDEN; ++h) {
        float s = 0.0f;
        for (int o = 0; o < NET_OUTPUTS; ++o)
            s += delta[o] * w.output[o][h];
        back[h] = alpha * s * a.hidden[h] * (1.0f - a.hidden[h]);
    }
    for (int o = 0; o < NET_OUTPUTS; ++o) {
        const float step = alpha * delta[o];
        for (int h = 0; h < NET_HIDDEN; ++h)
            w.output[o][h] += step * a.hidden[h];
        w.output_bias[o] += step;
    }
    for (int k = 0; k < in.count; ++k) {
        auto& row = w.input[in.index[k]];
        const float v = in.value[k];
        for (int h = 0; h < NET_HIDDEN; ++h)
            row[h] += v * back[h];
    }
    for (int h = 0; h < NET_HIDDEN; ++h)
        w.hidden_bias[h] += back[h];
}

net_choice choose_by_net(const net_weights& w, const reachable_positions& r, colour_code mover)
{
    const colour_code next = opponent(mover);
    net_choice best{nullptr, 0.0f, false, {}};
    for (const board_array& p : r.positions) {
        if (!has_checkers(p, mover)) {
            const float points = static_cast<float>(points_won(p, mover));
            if (best.position == nullptr || points > best.equity)
                best = net_choice{&p, points, true, {}};
            continue;
        }
        const net_outputs after = evaluate(w, net_position_of(p, next));
        const float equity = -cubeless_equity(after);
        if (best.position == nullptr || equity > best.equity)
            best = net_choice{&p, equity, false, after};
    }
    return best;
}

void train_games(trainer& t, long games, float alpha)
{
    weights_player player(t.weights, tool_cube::none);
    player.learn_while_playing(t.weights, alpha);
    game_hooks hooks;
    hooks.turn_ended = [&player](const table& now) {
        const table_action& last = now.history().back();
        if (last.kind == action_kind::move && last.move.count == 0)
            player.learn_from_no_move(now.position(), last.move.side);
    };
    for (long g = 0; g < games; ++g)
        tool_game(player, player, t.rng, hooks);
}

pair_score net_against_classic(const net_weights& w, int pairs, std::uint64_t dice_seed)
{
    weights_player network(w, tool_cube::none);
    classic_player classic_with_cube;
    cubeless_player classic(classic_with_cube);
    net_rng seeds{dice_seed};
    pair_tally tally;
    for (int i = 0; i < pairs; ++i) {
        const net_rng dice{seeds.next()};
        net_rng network_black = dice;
        net_rng network_white = dice;
        tally.add(points_for_black(tool_game(classic, network, network_black)) -
                  points_for_black(tool_game(network, classic, network_white)));
    }
    return tally.score();
}

pair_score pair_tally::score() const
{
    const auto n = static_cast<double>(pairs);
    const double mean = sum / n;
    const double variance = pairs > 1 ? (sum_squares - sum * mean) / (n - 1) : 0.0;
    return pair_score{mean / 2.0, std::sqrt(variance / n) / 2.0};
}
