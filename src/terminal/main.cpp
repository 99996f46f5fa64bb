#include <cstdio>

int main() {
    std::fputs("kelvastrum: the terminal host is not built yet\n", stderr);
    return 1;
}
