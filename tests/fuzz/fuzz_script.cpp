// The script parser: any text parses or gives one error with a line inside the text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<eng::ScriptCommand> commands;
    eng::ScriptError error;
    if (eng::parseScript(text, commands, error)) {
        for (const auto& c : commands) {
            if (c.name.empty() || c.line < 1) std::abort();
            if (c.name == "wait" && !(c.seconds >= 0)) std::abort();
        }
    } else {
        long lines = 1;
        for (char ch : text) lines += ch == '\n';
        if (error.line < 1 || error.line > lines || error.reason.empty()) std::abort();
    }
    return 0;
}
