#include "engine/settings.h"

i16 debug_level = 0;
i16 manual_dice = 0;
i16 hit_chances[HIT_CHANCE_SIZE] = {};

void fill_hit_chances()
{
    static constexpr i16 weights[HIT_CHANCE_SIZE] = {0, 11, 12, 13, 14, 15, 16, 6, 7, 5, 3, 2};
    for (int i = 0; i < HIT_CHANCE_SIZE; ++i)
        hit_chances[i] = weights[i];
}
