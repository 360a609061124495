// Reads GNU Backgammon's match equity tables and compares velk's with them.
#include "toolkit/published_met.h"

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "player/match_equity.h"

namespace {

std::vector<double> entries_in(const std::string& text)
{
    // Static, so the pattern is compiled once and not again for each row. It takes plain decimals
    // only: an entry with a sign or an exponent is passed over, which would shift the later ones
    // down a place.
    static const std::regex entry("<me>\\s*([0-9.]+)\\s*</me>");
    std::vector<double> values;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it)
        values.push_back(std::stod((*it)[1].str()));
    return values;
}

}  // namespace

bool read_published_met(const std::string& path, published_met& t)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    const std::size_t pre_at = text.find("<pre-crawford-table");
    const std::size_t post_at = text.find("<post-crawford-table");
    // The pre-Crawford text is cut as the span between the two tags, so the order matters:
    // reversed, the length below would wrap round.
    if (pre_at == std::string::npos || post_at == std::string::npos || post_at < pre_at)
        return false;
    const std::string pre = text.substr(pre_at, post_at - pre_at);
    // Rows are added to whatever `t.pre` holds, while `t.post` is replaced, so `t` should come in
    // empty.
    for (std::size_t row = pre.find("<row>"); row != std::string::npos; row = pre.find("<row>", row + 1))
        t.pre.push_back(entries_in(pre.substr(row, pre.find("</row>", row) - row)));
    t.post = entries_in(text.substr(post_at));
    return !t.pre.empty() && !t.post.empty();
}

met_difference largest_difference(const published_met& t, int away)
{
    const match_equity_table& met = level2_match_table();
    met_difference d;
    // Only a strictly larger gap replaces `d`, so the first of equals is kept.
    auto compare = [&](double ours, double theirs, int a, int b, bool post) {
        if (std::fabs(ours - theirs) > d.largest)
            d = met_difference{std::fabs(ours - theirs), a, b, post};
    };
    // Scores count from 1 and the vectors from 0: 3-away against 5-away is `t.pre[2][4]`. The
    // sizes cap both loops, so a smaller published table is compared only as far as it goes.
    for (int a = 1; a <= away && a <= static_cast<int>(t.pre.size()); ++a) {
        const std::vector<double>& row = t.pre[static_cast<std::size_t>(a - 1)];
        for (int b = 1; b <= away && b <= static_cast<int>(row.size()); ++b)
            compare(met.pre_crawford(a, b), row[static_cast<std::size_t>(b - 1)], a, b, false);
        if (a <= static_cast<int>(t.post.size()))
            compare(met.post_crawford(a, 1), t.post[static_cast<std::size_t>(a - 1)], a, 1, true);
    }
    return d;
}
