// A variable anyone may change, at namespace scope: the globals check must
// name it.
namespace {

int moves_seen = 0;

}  // namespace

int count_a_move() { return ++moves_seen; }
