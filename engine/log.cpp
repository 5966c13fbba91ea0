/*
 * Formats each line once into a fixed buffer, then sends it to stderr or Android's system log when
 * that is switched on, and to the recorder when an engine exists. The two public calls only gather
 * their arguments.
 */
#include "log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "context.h"
#include "event.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace eng {

namespace {
bool gToStderr = true;

void emit(const char* tag, const char* fmt, va_list ap) {
    // Room for 1023 characters and the terminator; vsnprintf cuts a longer line there.
    char buf[1024];
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    if (gToStderr) {
#ifdef __ANDROID__
        // An app's stderr goes nowhere on Android: the lines go to the system log (logcat).
        __android_log_write(ANDROID_LOG_DEBUG, tag ? tag : "tidyhouse", buf);
#else
        if (tag) std::fprintf(stderr, "%s: %s\n", tag, buf);
        else std::fprintf(stderr, "%s\n", buf);
#endif
    }
    if (hasEngine()) {
        nlohmann::json d = {{"line", std::string(buf)}};
        // An untagged line has no such member at all, rather than an empty one.
        if (tag) d["tag"] = tag;
        recorder().add("log", std::move(d));
    }
}
}  // namespace

void setLogToStderr(bool on) { gToStderr = on; }
bool logToStderr() { return gToStderr; }

void debugLog(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    emit(nullptr, fmt, ap);
    va_end(ap);
}

void debugLogTagged(const char* tag, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    emit(tag, fmt, ap);
    va_end(ap);
}

}  // namespace eng
