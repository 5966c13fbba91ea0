// libtidyhouse.so for a Java host: the C interface as the native methods of tidyhouse.TidyHouse, and
// every outgoing message handed to its static send(String) on the game's main thread. Also the
// SDL_main that an app built on SDL's own Java activity looks up in the library and runs; such an
// app need not have the class, which is looked up only when one of its methods is first called.
#include <jni.h>

#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#ifdef __ANDROID__
#include <android/log.h>
#endif

#include "app/tidyhouse.h"

namespace {

constexpr const char* kClass = "tidyhouse/TidyHouse";

JavaVM* gVm = nullptr;
// tidyhouse.TidyHouse and its send(String), taken from the first call of one of its native methods:
// a library loaded without the class (an app on SDL's own activity) loads all the same.
std::mutex gClassMutex;
jclass gClass = nullptr;  // global reference
jmethodID gSend = nullptr;

// Java strings are UTF-16; the game's texts are UTF-8. Unpaired surrogates become U+FFFD.
std::string toUtf8(JNIEnv* env, jstring s) {
    std::string out;
    if (!s) return out;
    jsize n = env->GetStringLength(s);
    std::vector<jchar> units(size_t(n) + 1);
    env->GetStringRegion(s, 0, n, units.data());
    auto put = [&](char32_t c) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    };
    for (jsize i = 0; i < n; ++i) {
        char32_t c = units[size_t(i)];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && units[size_t(i) + 1] >= 0xDC00 && units[size_t(i) + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[size_t(++i)] - 0xDC00);
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        put(c);
    }
    return out;
}

// Invalid UTF-8 sequences become U+FFFD (NewStringUTF would reject them, and embedded NULs).
jstring toJava(JNIEnv* env, const char* s) {
    std::vector<jchar> units;
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    while (*p) {
        char32_t c = *p;
        int more = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (more < 0) {
            units.push_back(0xFFFD);
            ++p;
            continue;
        }
        c &= more == 0 ? 0x7F : (0x3F >> more);
        int i = 1;
        for (; i <= more && (p[i] & 0xC0) == 0x80; ++i) c = (c << 6) | (p[i] & 0x3F);
        bool overlong = (more == 1 && c < 0x80) || (more == 2 && c < 0x800) || (more == 3 && c < 0x10000);
        if (i <= more || overlong || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
            units.push_back(0xFFFD);
            p += i;
            continue;
        }
        p += i;
        if (c >= 0x10000) {
            units.push_back(jchar(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(jchar(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            units.push_back(jchar(c));
        }
    }
    static const jchar kNone = 0;
    return env->NewString(units.empty() ? &kNone : units.data(), jsize(units.size()));
}

// The game's outgoing messages: on its main thread, which is a Java thread calling into the game.
void sendToJava(const char* json, void*) {
    if (!gSend) return;
    JNIEnv* env = nullptr;
    bool attached = false;
    if (gVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_EDETACHED) {
        if (gVm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return;
        attached = true;
    }
    jstring text = toJava(env, json);
    if (text) {
        env->CallStaticVoidMethod(gClass, gSend, text);
        env->DeleteLocalRef(text);
    }
    // A host method that throws must not stop the game: report it and go on.
    if (env->ExceptionCheck()) env->ExceptionDescribe();
    if (attached) gVm->DetachCurrentThread();
}

// A Java string may hold U+0000, which the C interface's texts cannot: the text would be cut there
// and its start taken for the whole.
bool hasNul(const std::string& s) { return s.find('\0') != std::string::npos; }

// Called by every native method with the class it belongs to: the first call keeps the class and its
// send method, and makes it the game's sender.
void remember(JNIEnv* env, jclass cls) {
    std::lock_guard lock(gClassMutex);
    if (gClass || !cls) return;
    jmethodID send = env->GetStaticMethodID(cls, "send", "(Ljava/lang/String;)V");
    if (!send) {
        env->ExceptionClear();
        std::fprintf(stderr, "tidyhouse: %s has no static send(String): messages to the host are only logged\n", kClass);
        return;
    }
    gClass = static_cast<jclass>(env->NewGlobalRef(cls));
    gSend = send;
    th_set_sender(sendToJava, nullptr);
}

// From now on every line the process writes to stderr (the interface's one-line refusals, an
// incoming message's error) goes to put instead, one call per line, from a thread of its own. For
// Android, where an app's stderr goes nowhere.
[[maybe_unused]] void copyStderrLines(void (*put)(const char* line)) {
    int fds[2];
    if (pipe(fds) != 0) return;
    if (dup2(fds[1], STDERR_FILENO) < 0) {
        close(fds[0]);
        close(fds[1]);
        return;
    }
    close(fds[1]);
    std::setvbuf(stderr, nullptr, _IOLBF, 0);
    std::thread([fd = fds[0], put] {
        std::string line;
        char buf[512];
        for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) {
            for (ssize_t i = 0; i < n; ++i) {
                if (buf[i] != '\n') {
                    line += buf[i];
                    continue;
                }
                put(line.c_str());
                line.clear();
            }
        }
    }).detach();
}

TidyHouse* game(jlong handle) { return reinterpret_cast<TidyHouse*>(static_cast<intptr_t>(handle)); }

}  // namespace

// The native methods of tidyhouse.TidyHouse, found by the JVM under their JNI names when the class is
// first used (no class is needed when the library is loaded).
#define TH_JNI(type, name) extern "C" JNIEXPORT type JNICALL Java_tidyhouse_TidyHouse_##name

TH_JNI(jlong, create)(JNIEnv* env, jclass cls, jstring assets, jstring store, jlong seed, jboolean headless, jboolean log) {
    remember(env, cls);
    std::string a = toUtf8(env, assets), s = toUtf8(env, store);
    if (hasNul(a) || hasNul(s)) {
        std::fprintf(stderr, "tidyhouse: create refused: a NUL character in a path\n");
        return 0;
    }
    th_options o{};
    o.assets_dir = a.c_str();
    o.store_path = s.c_str();
    o.seed = int64_t(seed);
    o.headless = headless ? 1 : 0;
    o.log_to_stderr = log ? 1 : 0;
    return static_cast<jlong>(reinterpret_cast<intptr_t>(th_create(&o)));
}

TH_JNI(jboolean, launch)(JNIEnv*, jclass, jlong g) { return th_launch(game(g)) ? JNI_TRUE : JNI_FALSE; }
TH_JNI(jboolean, step)(JNIEnv*, jclass, jlong g, jdouble now) { return th_step(game(g), now) ? JNI_TRUE : JNI_FALSE; }
TH_JNI(void, frame)(JNIEnv*, jclass, jlong g) { th_frame(game(g)); }
TH_JNI(void, background)(JNIEnv*, jclass, jlong g) { th_background(game(g)); }
TH_JNI(void, foreground)(JNIEnv*, jclass, jlong g) { th_foreground(game(g)); }
TH_JNI(void, backKey)(JNIEnv*, jclass, jlong g) { th_back_key(game(g)); }
TH_JNI(void, touch)(JNIEnv*, jclass, jlong g, jint phase, jfloat x, jfloat y) { th_touch(game(g), phase, x, y); }
TH_JNI(void, setViewSize)(JNIEnv*, jclass, jlong g, jfloat w, jfloat h) { th_set_view_size(game(g), w, h); }
TH_JNI(jboolean, flush)(JNIEnv*, jclass, jlong g) { return th_flush(game(g)) ? JNI_TRUE : JNI_FALSE; }
TH_JNI(jboolean, openGrownups)(JNIEnv*, jclass, jlong g) { return th_open_grownups(game(g)) ? JNI_TRUE : JNI_FALSE; }
TH_JNI(void, destroy)(JNIEnv*, jclass, jlong g) { th_destroy(game(g)); }

TH_JNI(void, receive)(JNIEnv* env, jclass, jstring json) {
    if (!json) return;
    std::string text = toUtf8(env, json);
    if (hasNul(text)) {
        std::fprintf(stderr, "host message: a NUL character in the text\n");
        return;
    }
    th_receive(text.c_str());
}

TH_JNI(jboolean, storeSetFloat)(JNIEnv* env, jclass, jlong g, jstring key, jfloat value) {
    std::string k = toUtf8(env, key);
    return key && !hasNul(k) && th_store_set_float(game(g), k.c_str(), value) ? JNI_TRUE : JNI_FALSE;
}

TH_JNI(jfloat, storeGetFloat)(JNIEnv* env, jclass, jlong g, jstring key, jfloat def) {
    std::string k = toUtf8(env, key);
    return key && !hasNul(k) ? th_store_get_float(game(g), k.c_str(), def) : def;
}

TH_JNI(jboolean, storeClear)(JNIEnv*, jclass, jlong g) { return th_store_clear(game(g)) ? JNI_TRUE : JNI_FALSE; }

TH_JNI(jint, main)(JNIEnv* env, jclass cls, jobjectArray args) {
    remember(env, cls);
    std::vector<std::string> text{"tidyhouse"};
    jsize n = args ? env->GetArrayLength(args) : 0;
    for (jsize i = 0; i < n; ++i) {
        auto s = static_cast<jstring>(env->GetObjectArrayElement(args, i));
        text.push_back(toUtf8(env, s));
        env->DeleteLocalRef(s);
    }
    std::vector<const char*> argv;
    for (auto& t : text) argv.push_back(t.c_str());
    argv.push_back(nullptr);
    return th_main(int(text.size()), argv.data());
}

// SDL's Java activity loads the library and runs this on its own thread once the surface exists:
// the game in SDL's window, with the activity's getArguments() as the command line (--assets DIR,
// --store FILE).
extern "C" JNIEXPORT int SDL_main(int argc, char* argv[]) { return th_main(argc, argv); }

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    gVm = vm;
#ifdef __ANDROID__
    static std::once_flag toSystemLog;
    std::call_once(toSystemLog, [] {
        copyStderrLines([](const char* line) { __android_log_write(ANDROID_LOG_WARN, "tidyhouse", line); });
    });
#endif
    // With the class at hand (the app has the jar), messages go to it from the start, also for a
    // game that SDL's activity runs through SDL_main. Without it the library loads all the same.
    if (jclass cls = env->FindClass(kClass)) {
        remember(env, cls);
        env->DeleteLocalRef(cls);
    } else {
        env->ExceptionClear();
    }
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNI_OnUnload(JavaVM* vm, void*) {
    th_set_sender(nullptr, nullptr);
    JNIEnv* env = nullptr;
    std::lock_guard lock(gClassMutex);
    if (gClass && vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) env->DeleteGlobalRef(gClass);
    gClass = nullptr;
    gSend = nullptr;
    gVm = nullptr;
}
