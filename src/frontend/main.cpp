#include <cstdio>

int main() {
    std::puts("vorlane " VORLANE_VERSION);
    return 0;
}
