#include "services/messages.h"

#include <cstdio>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/keys.h"
#include "platform/host/bridge.h"

namespace {

struct Command {
    const char* command;
    const char* message;
};

// Matched exactly, in this order. "showSlot1" and "showSlot3" have their own rules below.
constexpr Command kCommands[] = {
    {"rateUs", "rateUs"},         {"moreGames", "moreGames"},   {"Vibrate", "Vibrate"},
    {"icon1", "OpenIcon1"},       {"icon2", "OpenIcon2"},       {"icon3", "OpenIcon3"},
    {"icon4", "OpenIcon4"},       {"fb", "OpenFB"},             {"gp", "OpenGPlus"},
    {"tw", "OpenTwitter"},        {"promo", "showAppLink"},     {"cacheSlot1", "cacheSlot1"},
    {"showSlot1", nullptr},       {"cacheSlot2", "cacheSlot2"}, {"showSlot2", "showSlot2"},
    {"cacheSlot3", "cacheSlot3"}, {"showSlot3", nullptr},       {"showSlotB", "showSlotB"},
    {"hideSlotB", "hideSlotB"},   {"loadSlotB", "loadSlotB"},   {"showSlotBT", "showSlotBT"},
    {"hideSlotBT", "hideSlotBT"}, {"loadBanners", "loadBanners"},
};

// Successive interstitial requests alternate between slots 1 and 2, across restarts too.
void showAlternatingSlot() {
    if (store().getInt(keys::adSlot, 1) == 1) {
        pMessage("showSlot1");
        store().setInt(keys::adSlot, 2);
    } else {
        pMessage("showSlot2");
        store().setInt(keys::adSlot, 1);
    }
}

}  // namespace

void privateMessage(const std::string& command) {
    debugLog("privateMessage: %s", command.c_str());
    for (const Command& c : kCommands) {
        if (command != c.command) continue;
        if (command == "showSlot1") {
            showAlternatingSlot();
        } else if (command == "showSlot3") {
            pMessage("showSlot3");
            pMessage("hideSlotBT");
        } else {
            pMessage(c.message);
        }
        return;
    }
}

void pMessage(const std::string& name) {
    if (name.empty()) return;
    nlohmann::json msg = {{"calling_method_name", name}, {"calling_method_params", nlohmann::json::object()}};
    // Compact, with every non-ASCII character escaped.
    host::bridge().send(msg.dump(-1, ' ', true));
}

namespace messages {

namespace {

struct Registration {
    std::string group, method;
    Callback cb;
    Node* target;
};

std::vector<Registration>& registry() {
    static std::vector<Registration> r;
    return r;
}

std::mutex gQueueMutex;
std::vector<std::string> gQueue;
std::thread::id gMainThread = std::this_thread::get_id();

HostValue toValue(const nlohmann::json& j) {
    HostValue out;
    if (j.is_object()) {
        HostValue::Map m;
        for (auto& [k, v] : j.items()) m[k] = toValue(v);
        out.v = std::move(m);
    } else if (j.is_array()) {
        HostValue::List l;
        for (auto& v : j) l.push_back(toValue(v));
        out.v = std::move(l);
    } else if (j.is_string()) {
        out.v = j.get<std::string>();
    } else if (j.is_number_integer()) {
        out.v = j.get<int>();
    } else if (j.is_number_float()) {
        out.v = j.get<double>();
    } else if (j.is_boolean()) {
        out.v = j.get<bool>();
    }
    return out;
}

void dispatch(const std::string& text) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The byte position stands for the column; the text is one line unless it holds newlines.
        size_t line = 1, upto = std::min(e.byte, text.size());
        for (size_t i = 0; i < upto; ++i) line += text[i] == '\n';
        std::fprintf(stderr, "host message: invalid JSON at line %zu: %s\n", line, e.what());
        return;
    }
    if (!doc.is_object()) return;
    std::string name = doc.value("calling_method_name", std::string());
    HostValue params = toValue(doc.contains("calling_method_params") ? doc["calling_method_params"] : nlohmann::json());
    for (auto& r : registry()) {
        if (r.method != name) continue;
        if (r.target) {
            Callback cb = r.cb;
            Node* target = r.target;
            target->run(call([cb, target, params] { cb(target, params); }));
        } else {
            r.cb(nullptr, params);
        }
        return;
    }
}

}  // namespace

void registerCallback(const std::string& group, const std::string& method, Callback cb, Node* target) {
    registry().push_back({group, method, std::move(cb), target});
}

void removeGroup(const std::string& group) {
    std::erase_if(registry(), [&](const Registration& r) { return r.group == group; });
}

void removeTarget(const Node* target) {
    std::erase_if(registry(), [&](const Registration& r) { return r.target == target; });
}

void setMainThread() { gMainThread = std::this_thread::get_id(); }

void reset() {
    registry().clear();
    std::lock_guard<std::mutex> lock(gQueueMutex);
    gQueue.clear();
}

void receive(const std::string& text) {
    if (std::this_thread::get_id() != gMainThread) {
        std::lock_guard<std::mutex> lock(gQueueMutex);
        gQueue.push_back(text);
        return;
    }
    dispatch(text);
}

void deliverQueued() {
    std::vector<std::string> batch;
    {
        std::lock_guard<std::mutex> lock(gQueueMutex);
        batch.swap(gQueue);
    }
    for (auto& t : batch) dispatch(t);
}

}  // namespace messages
