// How long the screen is held at each moment of a paced (-W) game.
#include "ui/pace.h"

#include "screen/console.h"
#include "ui/settings.h"

namespace {

// Milliseconds per moment. A roll flickers through 1 to 30 passes (16 on
// average), a move takes about two checker steps, and a typical game has
// about 45 turns: some 45 seconds a game.
int pause_ms(pace_moment moment)
{
    switch (moment) {
    case pace_moment::die_face:
        return 25;
    case pace_moment::checker:
        return 120;
    case pace_moment::double_answer:
        return 1000;
    case pace_moment::turn_end:
        return 350;
    case pace_moment::game_end:
        return 2000;
    }
    return 0;
}

}  // namespace

void pace(pace_moment moment)
{
    if (paced_play)
        console_pause(pause_ms(moment));
}
