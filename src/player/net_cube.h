// The level-2 player's cube decisions, from the network's cubeless chances of
// the position with the doubler on roll, by Janowski's money-game model: the
// equity with the cube is the cubeless equity blended with that of a fully
// live cube, in the proportion NET_CUBE_EFFICIENCY.
#pragma once

#include "engine/game_codes.h"
#include "player/net.h"

// The share of a fully live cube's value that a cube keeps in play.
constexpr float NET_CUBE_EFFICIENCY = 0.68f;

// The doubler's equity with the cube, per unit of the cube's value: centred,
// owned by the doubler, or owned by the other side.
enum class cube_place { CENTRED, MINE, THEIRS };
float cubeful_equity(const net_outputs& on_roll, cube_place place);

// With the chances `on_roll` of the side on roll (the one that may double):
// whether it should double, holding the cube (`owns`) or with the cube
// centred. It doubles when both doubled outcomes, a take and a pass, are
// better for it than not doubling; not when it is too good: playing on
// for a gammon is worth more than the opponent's pass.
bool net_should_double(const net_outputs& on_roll, bool owns);

// The same decision with its reason when it is no: too good (the other
// side would pass, and playing on is worth more) or not good enough.
enum class double_verdict { no_double, double_it, too_good };
double_verdict net_double_verdict(const net_outputs& on_roll, bool owns);

// Whether the other side should take that double: a take, the cube then its
// own at twice the value, loses it less than the pass.
bool net_should_take(const net_outputs& on_roll);

// The same decisions in `position`, with the shipped weights and the
// network's outputs for the position with the doubler on roll: whether
// `colour` doubles (only when it may: the cube below its limit and not the
// opponent's), and whether `colour` takes a double offered to it.
bool net_want_double(const board_array& position, colour_code colour, cube_owner_code cube_owner, int cube_value);
bool net_take_double(const board_array& position, colour_code colour);
