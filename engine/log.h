// The engine's debug log: one call; lines go to stderr and to the recorder.
#pragma once

namespace eng {

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
void debugLog(const char* fmt, ...);

#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
void debugLogTagged(const char* tag, const char* fmt, ...);

// Tests silence stderr output of the log (lines are still recorded).
void setLogToStderr(bool on);
bool logToStderr();

}  // namespace eng
