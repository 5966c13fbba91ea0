package tidyhouse;

import java.util.Arrays;

/**
 * The cost of one message round trip Java -> game -> Java: a "ping" handed to the library, answered
 * by the game with a "pong" that reaches the Java listener. Measured two ways on a headless game:
 * sent on the game's main thread followed by one frame (the channel's own cost and an idle frame), and sent from another
 * thread while the main thread runs frames back to back (queued until the next frame starts).
 * Usage: RoundTrip RESOURCES STORE [SAMPLES]
 */
public final class RoundTrip {
    private static volatile long answeredAt;
    private static volatile int answers;

    private RoundTrip() {}

    private static String report(String what, long[] nanos) {
        long[] s = nanos.clone();
        Arrays.sort(s);
        double median = s[s.length / 2] / 1000.0, p99 = s[(int) Math.min(s.length - 1, Math.ceil(s.length * 0.99) - 1)] / 1000.0;
        return String.format("%-54s median %8.2f us   p99 %8.2f us   (%d samples)", what, median, p99, s.length);
    }

    public static void main(String[] args) throws InterruptedException {
        String resources = args[0], store = args[1];
        int samples = args.length > 2 ? Integer.parseInt(args[2]) : 20000;
        TidyHouse.load();
        TidyHouse.setListener(json -> {
            answeredAt = System.nanoTime();
            ++answers;
        });
        long game = TidyHouse.create(resources, store, 1, true, false);
        if (game == 0) throw new IllegalStateException("no game");
        TidyHouse.launch(game);
        for (int i = 0; i < 60; ++i) TidyHouse.frame(game);
        String ping = "{\"calling_method_name\":\"ping\",\"calling_method_params\":{\"n\":1}}";

        // On the main thread: receive queues, the pong comes back during the next frame.
        long[] same = new long[samples];
        for (int round = 0; round < 2; ++round) {  // the first round warms the JIT up
            for (int i = 0; i < samples; ++i) {
                int before = answers;
                long t0 = System.nanoTime();
                TidyHouse.receive(ping);
                TidyHouse.frame(game);
                if (answers != before + 1) throw new IllegalStateException("no pong");
                same[i] = answeredAt - t0;
            }
        }

        // From another thread: queued, delivered when the main thread's next frame starts.
        int crossSamples = Math.max(100, samples / 10);
        long[] cross = new long[crossSamples];
        long[] sentAt = new long[1];
        Thread sender = new Thread(() -> {
            for (int i = 0; i < crossSamples; ++i) {
                int before = answers;
                sentAt[0] = System.nanoTime();
                TidyHouse.receive(ping);
                while (answers == before) Thread.onSpinWait();
                cross[i] = answeredAt - sentAt[0];
            }
        }, "host thread");
        sender.start();
        while (sender.isAlive()) TidyHouse.frame(game);
        sender.join();
        TidyHouse.destroy(game);

        System.out.println(report("round trip on the game's main thread", same));
        System.out.println(report("round trip from another thread (frames back to back)", cross));
    }
}
