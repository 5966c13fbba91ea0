package tidyhouse;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.function.Consumer;

/**
 * The library in a JVM: scripted headless play in-process with the messages the game sends and their
 * threads, incoming messages from another thread while it plays, a host listener that throws, and
 * the game started and stopped several times in one process.
 * Usage: HostTest SCRIPT RESOURCES WORKDIR (run with -Xcheck:jni).
 */
public final class HostTest {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            ++failures;
            System.err.println("FAIL: " + what);
        }
    }

    private static void expect(Object got, Object want, String what) {
        check(got.equals(want), what + ": got " + got + ", expected " + want);
    }

    /** What the listener saw: message texts, and whether each came on the expected thread. */
    private static final class Seen implements TidyHouse.Listener {
        final List<String> texts = new ArrayList<>();
        final Thread main = Thread.currentThread();
        Consumer<String> also = json -> {};
        boolean offThread = false;

        @Override
        public void onMessage(String json) {
            texts.add(json);
            offThread |= Thread.currentThread() != main;
            also.accept(json);
        }

        List<String> names() {
            List<String> out = new ArrayList<>();
            for (String t : texts) out.add(Host.nameOf(t));
            return out;
        }
    }

    private static List<String> traceWithoutDates(Path p) throws IOException {
        List<String> out = new ArrayList<>();
        for (String line : Files.readAllLines(p)) if (!line.contains("\"lastPlayDate\"")) out.add(line);
        return out;
    }

    private static int play(String script, Path dir, String name) {
        return TidyHouse.main(new String[] {"--headless", "--script", script, "--trace", dir.resolve(name + ".jsonl").toString(),
                "--store", dir.resolve(name + ".json").toString(), "--seed", "5", "--shots", dir.resolve("shots").toString()});
    }

    private static void sendFromAnotherThread(String... texts) {
        Thread t = new Thread(() -> {
            for (String s : texts) TidyHouse.receive(s);
        }, "another host thread");
        t.start();
        try {
            t.join();
        } catch (InterruptedException e) {
            throw new IllegalStateException(e);
        }
    }

    public static void main(String[] args) throws IOException {
        String script = args[0], resources = args[1];
        Path dir = Path.of(args[2]);
        TidyHouse.load();
        List<String> clean = List.of("cacheSlot1", "cacheSlot2", "loadBanners", "showSlot2", "cacheSlot3");

        // 1. While the room selection is up, another thread sends a valid message, a malformed one and
        // one nobody listens to; the host's listener throws on one message. The game answers the
        // valid one at the next frame, logs one line for the malformed one and plays on to the end.
        Seen seen = new Seen();
        seen.also = json -> {
            String name = Host.nameOf(json);
            if (name.equals("cacheSlot2")) throw new IllegalStateException("a host that fails on cacheSlot2");
            if (name.equals("loadBanners")) {
                sendFromAnotherThread("{\"calling_method_name\":\"ping\",\"calling_method_params\":{\"from\":\"caf\u00e9 \uD83C\uDFE0\"}}",
                        "{\"calling_method_name\":\"ping\",", "{\"calling_method_name\":\"nobodyListens\",\"calling_method_params\":{}}");
            }
        };
        TidyHouse.setListener(seen);
        expect(play(script, dir, "messages"), 0, "exit status with messages");
        expect(seen.names(), List.of("cacheSlot1", "cacheSlot2", "loadBanners", "pong", "showSlot2", "cacheSlot3"),
                "messages in order");
        check(seen.texts.contains("{\"calling_method_name\":\"pong\",\"calling_method_params\":{\"from\":\"caf\\u00e9 \\ud83c\\udfe0\"}}"),
                "the pong carries the ping's params: " + seen.texts);
        check(!seen.offThread, "every message on the main thread");

        // 2. The same script twice more, without messages: the same messages and the same trace, so the
        // first run left nothing behind in the process.
        Seen second = new Seen();
        TidyHouse.setListener(second);
        expect(play(script, dir, "second"), 0, "exit status of the second run");
        expect(second.names(), clean, "messages of the second run");
        Seen third = new Seen();
        TidyHouse.setListener(third);
        expect(play(script, dir, "third"), 0, "exit status of the third run");
        expect(third.names(), clean, "messages of the third run");
        List<String> b = traceWithoutDates(dir.resolve("second.jsonl")), c = traceWithoutDates(dir.resolve("third.jsonl"));
        check(!b.isEmpty() && b.equals(c), "second and third traces identical");

        // 3. Through the entries: create, launch, frames, the back key opens the exit dialog (which asks
        // for an interstitial), destroy, and a second game in the same process.
        for (int round = 1; round <= 2; ++round) {
            Seen entries = new Seen();
            TidyHouse.setListener(entries);
            long game = TidyHouse.create(resources, dir.resolve("entries" + round + ".json").toString(), 1, true, false);
            check(game != 0, "create, round " + round);
            if (game == 0) break;
            check(TidyHouse.create(resources, dir.resolve("other.json").toString(), 1, true, false) == 0,
                    "no second game while one runs");
            check(TidyHouse.launch(game), "launch");
            for (int i = 0; i < 30; ++i) TidyHouse.frame(game);
            TidyHouse.backKey(game);
            for (int i = 0; i < 60; ++i) TidyHouse.frame(game);
            sendFromAnotherThread("{\"calling_method_name\":\"ping\",\"calling_method_params\":[" + round + "]}");
            expect(entries.names(), List.of("showSlot1"), "before the next frame, round " + round);
            TidyHouse.frame(game);
            expect(entries.texts, List.of("{\"calling_method_name\":\"showSlot1\",\"calling_method_params\":{}}",
                    "{\"calling_method_name\":\"pong\",\"calling_method_params\":[" + round + "]}"), "round " + round);
            check(TidyHouse.flush(game), "flush");

            // A text with U+0000 is refused whole, not cut at the NUL into a valid ping; on the main
            // thread a text waits for the next frame too.
            TidyHouse.receive("{\"calling_method_name\":\"ping\",\"calling_method_params\":{}}\u0000 garbage");
            TidyHouse.receive("{\"calling_method_name\":\"ping\",\"calling_method_params\":\"main\"}");
            expect(entries.names(), List.of("showSlot1", "pong"), "nothing delivered inside receive, round " + round);
            TidyHouse.frame(game);
            expect(entries.texts.get(entries.texts.size() - 1), "{\"calling_method_name\":\"pong\",\"calling_method_params\":\"main\"}",
                    "the main thread's ping, round " + round);
            expect(entries.names().size(), 3, "the NUL text gave no pong, round " + round);

            // The stored settings of a grown-ups' corner: written at once, read back, cleared.
            check(TidyHouse.storeSetFloat(game, "musicVolume", 0.25f), "storeSetFloat");
            check(!TidyHouse.storeSetFloat(game, "musicVolume", Float.NaN), "NaN refused");
            check(!TidyHouse.storeSetFloat(game, "music\u0000Volume", 0.5f), "a key with a NUL refused");
            expect(TidyHouse.storeGetFloat(game, "musicVolume", -1f), 0.25f, "storeGetFloat");
            check(TidyHouse.storeClear(game), "storeClear");
            expect(TidyHouse.storeGetFloat(game, "musicVolume", -1f), -1f, "cleared");
            TidyHouse.destroy(game);
            expect(TidyHouse.storeGetFloat(game, "musicVolume", -2f), -2f, "a destroyed game's handle is refused");
            check(!TidyHouse.flush(game), "flush after destroy refused");
            TidyHouse.receive("{\"calling_method_name\":\"ping\",\"calling_method_params\":{}}");  // no game: dropped
        }

        // 4. The grown-ups' corner through the host's own button: it opens once, the back key closes
        // it (the game says so), and it opens again.
        Seen corner = new Seen();
        TidyHouse.setListener(corner);
        long game = TidyHouse.create(resources, dir.resolve("corner.json").toString(), 1, true, false);
        check(game != 0 && TidyHouse.launch(game), "create and launch for the corner");
        if (game != 0) {
            TidyHouse.frame(game);
            check(TidyHouse.openGrownups(game), "the corner opens");
            check(!TidyHouse.openGrownups(game), "a second press before the next frame opens nothing more");
            TidyHouse.frame(game);
            check(!TidyHouse.openGrownups(game), "the corner is open already");
            TidyHouse.backKey(game);
            TidyHouse.frame(game);
            TidyHouse.frame(game);
            expect(corner.names(), List.of("grownupsClosed"), "the back key closed the corner");
            check(TidyHouse.openGrownups(game), "the corner opens again");
            TidyHouse.destroy(game);
        }

        if (failures > 0) {
            System.err.println(failures + " failed");
            System.exit(1);
        }
        System.out.println("java host: ok");
    }
}
