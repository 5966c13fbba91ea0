// The incoming host message: any text the host hands over, on the main thread or from another one,
// is delivered to a registered callback or dropped, with the game running.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/app.h"
#include "fuzz_support.h"
#include "services/messages.h"

namespace {

long walk(const HostValue& v, int depth = 0) {
    long n = 1;
    if (depth > 200000) std::abort();
    if (auto m = std::get_if<HostValue::Map>(&v.v))
        for (auto& [k, x] : *m) n += walk(x, depth + 1);
    if (auto l = std::get_if<HostValue::List>(&v.v))
        for (auto& x : *l) n += walk(x, depth + 1);
    return n;
}

eng::Runtime& game() {
    static auto rt = [] {
        auto rt = fuzz::makeRuntime(TIDYHOUSE_RESOURCES, nativeStart);
        for (int i = 0; i < 240; ++i) rt->frame();  // the home screen, settled
        // One callback run at once and one run as an action on a node of the running scene.
        messages::registerCallback("fuzz", "ping", [](eng::Node*, const HostValue& p) { (void)walk(p); });
        messages::registerCallback("fuzz", "onVideoComplete", [](eng::Node*, const HostValue& p) { (void)walk(p); },
                                   eng::director().runningScene());
        return rt;
    }();
    return *rt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Runtime& rt = game();
    if (size == 0) return 0;
    // The first byte picks the thread the host calls from; the rest is the text.
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        std::thread([&] { messages::receive(text); }).join();
        messages::deliverQueued();
    } else {
        messages::receive(text);
    }
    rt.frame();
    rt.engine().recorder.clear();
    return 0;
}
