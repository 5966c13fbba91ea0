// libtidyhouse.so for a Java host: the C interface as the native methods of tidyhouse.TidyHouse, and
// every outgoing message handed to its static send(String) on the game's main thread. Also the
// SDL_main that an app built on SDL's own Java activity looks up in the library and runs.
#include <jni.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/tidyhouse.h"

namespace {

constexpr const char* kClass = "tidyhouse/TidyHouse";

JavaVM* gVm = nullptr;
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

TidyHouse* game(jlong handle) { return reinterpret_cast<TidyHouse*>(static_cast<intptr_t>(handle)); }

jlong create(JNIEnv* env, jclass, jstring assets, jstring store, jlong seed, jboolean headless, jboolean log) {
    std::string a = toUtf8(env, assets), s = toUtf8(env, store);
    if (hasNul(a) || hasNul(s)) {
        std::fprintf(stderr, "tidyhouse: create refused: a NUL character in a path\n");
        return 0;
    }
    th_options o{};
    o.assets_dir = a.c_str();
    o.store_path = s.c_str();
    o.seed = long(seed);
    o.headless = headless ? 1 : 0;
    o.log_to_stderr = log ? 1 : 0;
    return static_cast<jlong>(reinterpret_cast<intptr_t>(th_create(&o)));
}

jboolean launch(JNIEnv*, jclass, jlong g) { return th_launch(game(g)) ? JNI_TRUE : JNI_FALSE; }
jboolean step(JNIEnv*, jclass, jlong g, jdouble now) { return th_step(game(g), now) ? JNI_TRUE : JNI_FALSE; }
void frame(JNIEnv*, jclass, jlong g) { th_frame(game(g)); }
void background(JNIEnv*, jclass, jlong g) { th_background(game(g)); }
void foreground(JNIEnv*, jclass, jlong g) { th_foreground(game(g)); }
void backKey(JNIEnv*, jclass, jlong g) { th_back_key(game(g)); }
void touch(JNIEnv*, jclass, jlong g, jint phase, jfloat x, jfloat y) { th_touch(game(g), phase, x, y); }
void setViewSize(JNIEnv*, jclass, jlong g, jfloat w, jfloat h) { th_set_view_size(game(g), w, h); }
jboolean flush(JNIEnv*, jclass, jlong g) { return th_flush(game(g)) ? JNI_TRUE : JNI_FALSE; }
jboolean openGrownups(JNIEnv*, jclass, jlong g) { return th_open_grownups(game(g)) ? JNI_TRUE : JNI_FALSE; }
void destroy(JNIEnv*, jclass, jlong g) { th_destroy(game(g)); }

jboolean setHostAbilities(JNIEnv* env, jclass, jlong g, jstring json) {
    if (!json) return JNI_FALSE;
    return th_set_host_abilities(game(g), toUtf8(env, json).c_str()) ? JNI_TRUE : JNI_FALSE;
}

void receive(JNIEnv* env, jclass, jstring json) {
    if (!json) return;
    std::string text = toUtf8(env, json);
    if (hasNul(text)) {
        std::fprintf(stderr, "host message: a NUL character in the text\n");
        return;
    }
    th_receive(text.c_str());
}

jboolean storeSetFloat(JNIEnv* env, jclass, jlong g, jstring key, jfloat value) {
    std::string k = toUtf8(env, key);
    return key && !hasNul(k) && th_store_set_float(game(g), k.c_str(), value) ? JNI_TRUE : JNI_FALSE;
}

jfloat storeGetFloat(JNIEnv* env, jclass, jlong g, jstring key, jfloat def) {
    std::string k = toUtf8(env, key);
    return key && !hasNul(k) ? th_store_get_float(game(g), k.c_str(), def) : def;
}

jboolean storeClear(JNIEnv*, jclass, jlong g) { return th_store_clear(game(g)) ? JNI_TRUE : JNI_FALSE; }

jint runMain(JNIEnv* env, jclass, jobjectArray args) {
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

const JNINativeMethod kMethods[] = {
    {const_cast<char*>("create"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;JZZ)J"),
     reinterpret_cast<void*>(create)},
    {const_cast<char*>("launch"), const_cast<char*>("(J)Z"), reinterpret_cast<void*>(launch)},
    {const_cast<char*>("step"), const_cast<char*>("(JD)Z"), reinterpret_cast<void*>(step)},
    {const_cast<char*>("frame"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(frame)},
    {const_cast<char*>("background"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(background)},
    {const_cast<char*>("foreground"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(foreground)},
    {const_cast<char*>("backKey"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(backKey)},
    {const_cast<char*>("touch"), const_cast<char*>("(JIFF)V"), reinterpret_cast<void*>(touch)},
    {const_cast<char*>("setViewSize"), const_cast<char*>("(JFF)V"), reinterpret_cast<void*>(setViewSize)},
    {const_cast<char*>("flush"), const_cast<char*>("(J)Z"), reinterpret_cast<void*>(flush)},
    {const_cast<char*>("openGrownups"), const_cast<char*>("(J)Z"), reinterpret_cast<void*>(openGrownups)},
    {const_cast<char*>("setHostAbilities"), const_cast<char*>("(JLjava/lang/String;)Z"),
     reinterpret_cast<void*>(setHostAbilities)},
    {const_cast<char*>("destroy"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(destroy)},
    {const_cast<char*>("storeSetFloat"), const_cast<char*>("(JLjava/lang/String;F)Z"),
     reinterpret_cast<void*>(storeSetFloat)},
    {const_cast<char*>("storeGetFloat"), const_cast<char*>("(JLjava/lang/String;F)F"),
     reinterpret_cast<void*>(storeGetFloat)},
    {const_cast<char*>("storeClear"), const_cast<char*>("(J)Z"), reinterpret_cast<void*>(storeClear)},
    {const_cast<char*>("receive"), const_cast<char*>("(Ljava/lang/String;)V"), reinterpret_cast<void*>(receive)},
    {const_cast<char*>("main"), const_cast<char*>("([Ljava/lang/String;)I"), reinterpret_cast<void*>(runMain)},
};

}  // namespace

// SDL's Java activity loads the library and runs this on its own thread once the surface exists:
// the game in SDL's window, with the activity's getArguments() as the command line (--assets DIR,
// --store FILE).
extern "C" JNIEXPORT int SDL_main(int argc, char* argv[]) { return th_main(argc, argv); }

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    jclass cls = env->FindClass(kClass);
    if (!cls) return JNI_ERR;  // NoClassDefFoundError is pending for the loader
    gSend = env->GetStaticMethodID(cls, "send", "(Ljava/lang/String;)V");
    if (!gSend || env->RegisterNatives(cls, kMethods, jint(sizeof kMethods / sizeof kMethods[0])) != 0) {
        env->DeleteLocalRef(cls);
        return JNI_ERR;
    }
    gClass = static_cast<jclass>(env->NewGlobalRef(cls));
    env->DeleteLocalRef(cls);
    gVm = vm;
    th_set_sender(sendToJava, nullptr);
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNI_OnUnload(JavaVM* vm, void*) {
    th_set_sender(nullptr, nullptr);
    JNIEnv* env = nullptr;
    if (gClass && vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) env->DeleteGlobalRef(gClass);
    gClass = nullptr;
    gSend = nullptr;
    gVm = nullptr;
}
