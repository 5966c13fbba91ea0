/* A plain C11 host built against the installed library only: starts a headless game with the
 * installed resources, asks for a pong, sets and reads a stored number, and checks that a stale
 * handle is refused. Usage: host STORE_FILE. Prints "pong PARAMS" and exits 0 when all went well. */
#include <stdio.h>
#include <string.h>

#include <tidyhouse.h>

static char pong[256];

static void on_message(const char* json, void* user) {
    (void)user;
    if (strstr(json, "\"calling_method_name\":\"pong\"")) {
        strncpy(pong, json, sizeof pong - 1);
    }
}

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    th_set_sender(on_message, NULL);
    th_options options = {0};
    options.store_path = argv[1];
    options.seed = 1;
    options.headless = 1;
    TidyHouse* game = th_create(&options);
    if (!game || !th_launch(game)) return 1;
    for (int i = 0; i < 10; ++i) th_frame(game);
    th_receive("{\"calling_method_name\":\"ping\",\"calling_method_params\":{\"from\":\"C\"}}");
    th_frame(game);
    if (!th_store_set_float(game, "musicVolume", 0.5f) || th_store_get_float(game, "musicVolume", 0) != 0.5f) return 1;
    th_destroy(game);
    if (th_step(game, 0) != 0) return 1;
    if (!*pong) return 1;
    printf("pong %s\n", pong);
    return 0;
}
