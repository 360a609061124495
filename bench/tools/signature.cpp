// Prints the signature of a self-play run of GAMES games: one line with a
// hash over every move search's inputs and outputs and the summary line.
// A change that keeps every choice of the computer player keeps this line.
#include <cstdio>
#include <cstdlib>

#include "toolkit/signature.h"

int main(int argc, char** argv)
{
    const int games = argc == 2 ? std::atoi(argv[1]) : 0;
    if (games <= 0 || games > 32767) {
        std::fprintf(stderr, "usage: velk_signature GAMES (1 to 32767)\n");
        return 2;
    }
    std::printf("%s\n", signature_line(sign_run(games)).c_str());
    return 0;
}
