package tidyhouse;

/**
 * The game in libtidyhouse.so. One game exists at a time; it can be destroyed and created again.
 * Every method but {@link #receive} must be called on the game's main thread: the thread that
 * created it; calls from other threads, with 0 or with the handle of a destroyed game are refused
 * (nothing happens, false or the default comes back, a line on stderr). Outgoing messages reach
 * the listener on that thread, during a call into the game. The listener is process-wide and
 * stays set across destroy and create.
 */
public final class TidyHouse {
    public static final int TOUCH_BEGAN = 0, TOUCH_MOVED = 1, TOUCH_ENDED = 2, TOUCH_CANCELLED = 3;

    /** Receives each outgoing message: one JSON text {"calling_method_name": ..., "calling_method_params": {...}}. */
    public interface Listener {
        void onMessage(String json);
    }

    private static volatile Listener listener;

    private TidyHouse() {}

    /** Loads the library: from the path in the system property tidyhouse.library, else by name from java.library.path. */
    public static void load() {
        String path = System.getProperty("tidyhouse.library");
        if (path != null && !path.isEmpty()) System.load(path);
        else System.loadLibrary("tidyhouse");
    }

    public static void setListener(Listener l) {
        listener = l;
    }

    // Called by the library on the game's main thread.
    private static void send(String json) {
        Listener l = listener;
        if (l != null) l.onMessage(json);
    }

    /** The native start hook: the engine, a window unless headless, the application. 0 when that fails. */
    public static native long create(String assetsDir, String storePath, long seed, boolean headless, boolean logToStderr);

    /** Launching has finished: the home screen runs. */
    public static native boolean launch(long game);

    /** The frame step: pending window input, the frames real time allows, drawing. False once the game has ended. */
    public static native boolean step(long game, double nowSeconds);

    /** Exactly one 1/60 s frame. */
    public static native void frame(long game);

    public static native void background(long game);

    public static native void foreground(long game);

    public static native void backKey(long game);

    /** A touch in the view's pixels, origin at the top left. */
    public static native void touch(long game, int phase, float x, float y);

    public static native void setViewSize(long game, float width, float height);

    /** Writes every changed store value now; true when the store file is up to date. */
    public static native boolean flush(long game);

    /** Opens the grown-ups' corner (its question first), for a host's own grown-ups button; false when it is open already or a scene change is under way. */
    public static native boolean openGrownups(long game);

    public static native void destroy(long game);

    /**
     * Stored values a host changes while the game runs (a grown-ups' corner). Each writes the store file at once
     * and returns true when it is up to date. Sets a stored number; NaN and infinities are refused;
     * "musicVolume" and "soundsVolume" are heard at once.
     */
    public static native boolean storeSetFloat(long game, String key, float value);

    /** The stored number under key, or def when there is none. */
    public static native float storeGetFloat(long game, String key, float def);

    /** Forgets every stored value (coins, unlocks, progress, volumes); the host starts the game again afterwards. */
    public static native boolean storeClear(long game);

    /**
     * One incoming message text from the host, from any thread, the main thread and the listener included: it is
     * queued and delivered on the main thread at the start of the next frame. A text holding U+0000 is refused, and
     * so is a text past 1,000 waiting (or 16 MB). Besides "ping" the game answers "pauseSound" and "resumeSound"
     * (audio focus lost and regained), "openGrownups", "backKey" (the platform's back callback) and "setVolumes"
     * {"musicVolume": 0..1, "soundsVolume": 0..1}: the "incoming" list of th_host_lists.
     */
    public static native void receive(String json);

    /** Runs the game as the tidyhouse executable does with these options; returns the exit status. */
    public static native int main(String[] args);
}
