// Placeholder entry until the desktop runtime lands.
#include <cstdio>
int main() { std::puts("Tidy House: the desktop runtime is not built yet"); return 0; }
