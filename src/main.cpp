#include <clocale>
#include <cstdio>

#include "driver/TerminalRun.h"

int main(int argc, char** argv) {
    // The terminal's own character set decides how the PC characters are shown.
    std::setlocale(LC_ALL, "");

    // Command-line options are read here; the program has none yet.
    if (argc > 1) {
        std::fprintf(stderr, "kalvix: unexpected argument \"%s\"\nusage: kalvix\n", argv[1]);
        return 2;
    }

    return kalvix::runOnTerminal();
}
