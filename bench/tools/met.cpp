// Prints velk's match equity table (level 2's) as a Markdown table of the
// scores 1 to N away, with the row after the Crawford game; given a table of
// GNU Backgammon's, also the largest difference from it over 1 to 15 away.
//   velk_met 11 /usr/share/gnubg/met/Kazaross-XG2.xml
#include <cstdio>
#include <cstdlib>

#include "player/match_equity.h"
#include "toolkit/published_met.h"

int main(int argc, char** argv)
{
    const int away = argc >= 2 ? std::atoi(argv[1]) : 0;
    if (away <= 0 || away > MATCH_MAX_AWAY || argc > 3) {
        std::fprintf(stderr, "usage: velk_met AWAY (1 to %d) [GNUBG_TABLE.xml]\n", MATCH_MAX_AWAY);
        return 2;
    }
    const match_equity_table& met = level2_match_table();
    std::printf("| away |");
    for (int b = 1; b <= away; ++b)
        std::printf(" %d |", b);
    std::printf("\n|---|");
    for (int b = 1; b <= away; ++b)
        std::printf("---|");
    std::printf("\n");
    for (int a = 1; a <= away; ++a) {
        std::printf("| %d |", a);
        for (int b = 1; b <= away; ++b)
            std::printf(" %.1f |", 100.0 * met.pre_crawford(a, b));
        std::printf("\n");
    }
    std::printf("| post-Crawford |");
    for (int b = 1; b <= away; ++b)
        std::printf(" %.1f |", 100.0 * met.post_crawford(b, 1));
    std::printf("\n");
    if (argc == 3) {
        published_met published;
        if (!read_published_met(argv[2], published)) {
            std::fprintf(stderr, "velk_met: cannot read a table in %s\n", argv[2]);
            return 1;
        }
        const met_difference d = largest_difference(published, 15);
        std::printf("largest difference over 1 to 15 away: %.2f points, at %d-away %d-away%s\n", 100.0 * d.largest,
                    d.away, d.other_away, d.post_crawford ? " after the Crawford game" : "");
    }
    return 0;
}
