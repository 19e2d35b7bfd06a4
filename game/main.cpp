// sportsday: the game's entry point.
#include <cstdio>

int main(int, char**) {
    std::puts("sportsday: engine skeleton");
    return 0;
}
