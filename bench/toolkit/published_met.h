// A match equity table as GNU Backgammon's XML files hold one (an explicit
// table, such as Kazaross-XG2.xml): the pre-Crawford rows and the trailer's
// row after the Crawford game, for comparing velk's own table with it.
#pragma once

#include <string>
#include <vector>

struct published_met {
    std::vector<std::vector<double>> pre;  // [away - 1][other_away - 1]
    std::vector<double> post;              // [trailer's away - 1], the leader 1 away
};

// False when the file can not be read or holds no explicit table.
bool read_published_met(const std::string& path, published_met& t);

// The largest difference, as a share, between velk's level-2 table and `t`
// over the scores 1 to `away` away (after the Crawford game too), and the
// cell where it is.
struct met_difference {
    double largest = 0;
    int away = 0;
    int other_away = 0;
    bool post_crawford = false;
};
met_difference largest_difference(const published_met& t, int away);
