import tidyhouse.TidyHouse;

/**
 * A Java host built against the installed jar only: a headless game from the installed library
 * and resources, a ping answered with a pong, the stored settings, a stale handle refused.
 * Usage: java -Djava.library.path=LIBDIR -cp tidyhouse.jar:. JavaHost STORE_FILE
 */
public final class JavaHost {
    public static void main(String[] args) {
        StringBuilder pong = new StringBuilder();
        TidyHouse.load();
        TidyHouse.setListener(json -> {
            if (json.contains("\"pong\"")) pong.append(json);
        });
        long game = TidyHouse.create("", args[0], 1, true, false);
        if (game == 0 || !TidyHouse.launch(game)) System.exit(1);
        for (int i = 0; i < 10; ++i) TidyHouse.frame(game);
        TidyHouse.receive("{\"calling_method_name\":\"ping\",\"calling_method_params\":{\"from\":\"Java\"}}");
        TidyHouse.frame(game);
        if (!TidyHouse.storeSetFloat(game, "soundsVolume", 0.25f) || TidyHouse.storeGetFloat(game, "soundsVolume", 0) != 0.25f)
            System.exit(1);
        TidyHouse.destroy(game);
        if (TidyHouse.flush(game) || pong.length() == 0) System.exit(1);
        System.out.println("pong " + pong);
    }
}
