// The score of a match and the Crawford rule.
#include "engine/match_state.h"

#include "engine/game_codes.h"

bool match_over(const match_state& m)
{
    return m.length > 0 && (m.score[code_of(WHITE)] >= m.length || m.score[code_of(BLACK)] >= m.length);
}

colour_code match_leader(const match_state& m)
{
    return m.score[code_of(BLACK)] > m.score[code_of(WHITE)] ? BLACK : WHITE;
}

match_state after_game(match_state m, colour_code winner, std::int32_t points)
{
    m.score[code_of(winner)] += points;
    ++m.games;
    if (m.length == 0)
        return m;
    // The game just played was the Crawford game: the cube is back from now on.
    if (m.crawford) {
        m.crawford = false;
        m.post_crawford = true;
        return m;
    }
    // The first time a side stands one point short (a match to 1 has no such
    // score to reach), the next game is the Crawford game.
    const bool one_short =
        m.score[code_of(WHITE)] == m.length - 1 || m.score[code_of(BLACK)] == m.length - 1;
    if (!m.post_crawford && one_short && !match_over(m))
        m.crawford = true;
    return m;
}
