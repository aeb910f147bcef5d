#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "terminal/ProcessEnd.h"
#include "terminal/TerminalRun.h"

// Options are read before the terminal is touched: --help, --version and a
// bad command line never draw. The game restores the terminal before
// runApplication writes a sheet to standard output or reports a lost one.
int main(int argc, char** argv) {
    // The terminal's own character set decides how the PC characters are shown.
    std::setlocale(LC_ALL, "");
    kalvix::ignoreFileSizeSignal();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const kalvix::Host host =
        kalvix::systemHost(kalvix::runOnTerminal, kalvix::hasControllingTerminal);
    return kalvix::endWithStatus(kalvix::runApplication(arguments, host, std::cout, std::cerr));
}
