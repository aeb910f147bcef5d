#include <cstdio>

// Placeholder until the real terminal is built.
int main() {
    std::fputs("kalvix: the terminal front end is not built yet\n", stderr);
    return 1;
}
