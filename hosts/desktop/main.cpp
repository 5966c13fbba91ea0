// The tidyhouse executable: one host of the game's C interface.
#include "app/tidyhouse.h"

int main(int argc, char** argv) { return th_main(argc, argv); }
