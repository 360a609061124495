// Writes cubeless self-play games of the level-2 network as a match file of
// the .mat kind that GNU Backgammon imports (0 point match: money games), so
// that its analysis can rate the network's checker play while it trains.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "player/cube.h"
#include "player/net.h"
#include "player/net_cube.h"
#include "toolkit/net_train.h"

namespace {

// A point in the mover's own numbering, as the file writes it: 24 down to 1,
// 25 the bar, 0 off.
int own_point(colour_code colour, int board_point) { return colour == WHITE ? board_point : 25 - board_point; }

std::string move_text(colour_code colour, int die1, int die2, const step_list& m, int count)
{
    char text[64];
    int n = std::snprintf(text, sizeof text, "%d%d:", die1, die2);
    for (int i = 0; i < count; ++i) {
        const int from = own_point(colour, m.start[i]);
        const int to = std::max(0, from - m.die[i]);
        n += std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), " %d/%d", from, to);
    }
    return text;
}

// The chances of `side`, on roll on `b`, looked at one roll ahead: for each
// of the 21 rolls the network's outputs after the move it would play,
// weighted by the roll's chances (a finished game counts its result). For a
// comparison with the player's cube, which reads the position itself.
net_outputs outputs_before_roll(const net_weights& w, const board_array& b, colour_code side)
{
    static position_finder finder;
    net_outputs sum{};
    for (int die1 = 1; die1 <= 6; ++die1) {
        for (int die2 = die1; die2 <= 6; ++die2) {
            const net_choice c = choose_by_net(w, finder.find(b, side, die1, die2), side);
            const net_outputs o = c.finished ? final_outputs(*c.position, side) : other_side_view(c.after);
            const float weight = die1 == die2 ? 1.0f : 2.0f;
            for (int k = 0; k < NET_OUTPUTS; ++k)
                sum[k] += weight * o[k];
        }
    }
    for (float& v : sum)
        v /= 36.0f;
    return sum;
}

// The cells of one game, in turn: White's column, then Black's.
struct game_text {
    std::vector<std::string> cells;

    void add(colour_code colour, const std::string& text)
    {
        if (cells.size() % 2 != (colour == WHITE ? 0u : 1u))
            cells.emplace_back();
        cells.push_back(text);
    }
    void print(colour_code winner, int points) const
    {
        for (std::size_t i = 0; i < cells.size(); i += 2)
            std::printf("%3zu) %-28s %s\n", i / 2 + 1, cells[i].c_str(), i + 1 < cells.size() ? cells[i + 1].c_str() : "");
        std::printf("%s Wins %d point%s\n", winner == WHITE ? "     " : "                                  ", points,
                    points == 1 ? "" : "s");
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: velk_netgames GAMES SEED [WEIGHTS.inc [--no-cube | --cube-1-ply]]\n");
        return 2;
    }
    const int games = std::atoi(argv[1]);
    auto w = std::make_unique<net_weights>(shipped_weights());
    if (argc > 3 && !read_weights_source(argv[3], *w)) {
        std::fprintf(stderr, "velk_netgames: cannot read %s\n", argv[3]);
        return 1;
    }
    const bool cube_play = !(argc > 4 && std::strcmp(argv[4], "--no-cube") == 0);
    const bool one_ply = argc > 4 && std::strcmp(argv[4], "--cube-1-ply") == 0;
    net_rng rng{std::strtoull(argv[2], nullptr, 10)};
    position_finder finder;
    std::printf(" 0 point match\n");
    int score[2] = {0, 0};
    for (int g = 1; g <= games; ++g) {
        std::printf("\n Game %d\n %-31s%s\n", g, ("White : " + std::to_string(score[code_of(WHITE)])).c_str(),
                    ("Black : " + std::to_string(score[code_of(BLACK)])).c_str());
        board_array b = starting_position();
        const opening first_roll = roll_opening(rng);
        colour_code side = first_roll.side;
        int die1 = first_roll.die1;
        int die2 = first_roll.die2;
        int cube = 1;
        cube_owner_code owner = CUBE_CENTRED;
        game_text text;
        for (bool first = true;; first = false) {
            const colour_code other = opponent(side);
            if (!first) {
                if (cube_play && may_double(side, owner, cube)) {
                    const net_outputs now = one_ply ? outputs_before_roll(*w, b, side) : evaluate(*w, net_position_of(b, side));
                    if (net_should_double(now, owner == cube_owned_by(side))) {
                        cube *= 2;
                        text.add(side, " Doubles => " + std::to_string(cube));
                        if (!net_should_take(now)) {
                            text.add(other, " Drops");
                            text.print(side, cube / 2);
                            score[code_of(side)] += cube / 2;
                            break;
                        }
                        text.add(other, " Takes");
                        owner = cube_owned_by(other);
                    }
                }
                die1 = rng.die();
                die2 = rng.die();
            }
            const reachable_positions& r = finder.find(b, side, die1, die2);
            const net_choice c = choose_by_net(*w, r, side);
            const auto index = static_cast<std::size_t>(c.position - r.positions.data());
            text.add(side, move_text(side, die1, die2, r.moves[index], r.dice_used));
            b = *c.position;
            if (c.finished) {
                const int points = points_won(b, side) * cube;
                text.print(side, points);
                score[code_of(side)] += points;
                break;
            }
            side = other;
        }
    }
    return 0;
}
