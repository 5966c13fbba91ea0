package tidyhouse;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * A Java host of the game. With the tidyhouse executable's options; without --headless, --script,
 * --trace or --shots it plays in a window, driving the frame loop itself through the library's
 * entries. Prints each message from the game as "host <- JSON" on stdout. Answers: every line on
 * stdin is handed to the game as one incoming message, and "--answer NAME JSON" sends JSON back each
 * time a message called NAME arrives (from another thread, as a platform's UI thread would).
 */
public final class Host {
    private static final Pattern NAME = Pattern.compile("\"calling_method_name\":\"((?:[^\"\\\\]|\\\\.)*)\"");

    private static boolean answering = false;

    private Host() {}

    /** The name of an outgoing message (the game writes them compactly), or "" when there is none. */
    static String nameOf(String json) {
        Matcher m = NAME.matcher(json);
        return m.find() ? m.group(1) : "";
    }

    public static void main(String[] args) throws InterruptedException {
        Map<String, String> answers = new HashMap<>();
        List<String> gameArgs = new ArrayList<>();
        String store = null, assets = null;
        long seed = 0;
        boolean window = true;
        for (int i = 0; i < args.length; ++i) {
            String a = args[i];
            if (a.equals("--answer") && i + 2 < args.length) {
                answers.put(args[i + 1], args[i + 2]);
                i += 2;
                continue;
            }
            gameArgs.add(a);
            boolean hasValue = i + 1 < args.length;
            switch (a) {
                case "--store" -> store = hasValue ? args[i + 1] : null;
                case "--assets" -> assets = hasValue ? args[i + 1] : null;
                case "--seed" -> {
                    try {
                        seed = hasValue ? Long.parseLong(args[i + 1]) : 0;
                    } catch (NumberFormatException e) {
                        window = false;  // the game's own option check reports it
                    }
                }
                default -> {
                    window = false;  // scripted play, a trace, --help or a mistake: the game's own main
                    continue;
                }
            }
            if (hasValue) gameArgs.add(args[++i]);
            else window = false;
        }

        TidyHouse.load();
        TidyHouse.setListener(json -> {
            System.out.println("host <- " + json);
            System.out.flush();
            startAnswering();  // the game runs (the library drops messages sent before it exists)
            String answer = answers.get(nameOf(json));
            if (answer != null) new Thread(() -> TidyHouse.receive(answer), "host answer").start();
        });

        int status = window ? play(assets, store, seed) : TidyHouse.main(gameArgs.toArray(new String[0]));
        System.out.flush();
        System.exit(status);
    }

    // The window, frame after frame in real time, until the game ends or the window is closed.
    private static int play(String assets, String store, long seed) throws InterruptedException {
        long game = TidyHouse.create(assets, store, seed, false, true);
        if (game == 0) return 1;
        startAnswering();
        // This host prints the game's messages: it opens no web page and shows no adverts.
        TidyHouse.setHostAbilities(game, "{\"links\": [], \"adverts\": false, \"backKey\": true}");
        TidyHouse.launch(game);
        while (TidyHouse.step(game, System.nanoTime() * 1e-9)) Thread.sleep(1);
        TidyHouse.flush(game);
        TidyHouse.destroy(game);
        return 0;
    }

    // Lines on stdin are read once the game exists; until then they wait in the pipe.
    private static synchronized void startAnswering() {
        if (answering) return;
        answering = true;
        Thread stdin = new Thread(Host::readAnswers, "host stdin");
        stdin.setDaemon(true);
        stdin.start();
    }

    private static void readAnswers() {
        try (BufferedReader in = new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8))) {
            for (String line; (line = in.readLine()) != null;) {
                if (!line.isBlank()) TidyHouse.receive(line);
            }
        } catch (IOException e) {
            // stdin closed: nothing more to answer with
        }
    }
}
