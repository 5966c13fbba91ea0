#include "services/messages.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "services/constants.h"
#include "services/corner.h"
#include "services/host_bridge.h"

namespace {

struct Command {
    const char* command;
    const char* message;
    // A message that opens a web address: the words grown-ups see for it where a host lets them
    // allow it (the browser page's card); null for every other message.
    const char* link = nullptr;
};

// Matched exactly, in this order. "showSlot1" and "showSlot3" have their own rules below. The
// hosts take the link names and their words from here (hostLinks()), and the browser's site.json
// has one entry under "links" for each (a test compares them).
constexpr Command kCommands[] = {
    {"rateUs", "rateUs", "Rate the game"},
    {"moreGames", "moreGames", "More games"},
    {"Vibrate", "Vibrate"},
    {"icon1", "OpenIcon1", "Suggested game 1"},
    {"icon2", "OpenIcon2", "Suggested game 2"},
    {"icon3", "OpenIcon3", "Suggested game 3"},
    {"icon4", "OpenIcon4", "Suggested game 4"},
    {"fb", "OpenFB", "Facebook"},
    {"gp", "OpenGPlus", "Google+"},
    {"tw", "OpenTwitter", "Twitter"},
    {"promo", "showAppLink", "The game's page"},
    {"cacheSlot1", "cacheSlot1"}, {"showSlot1", nullptr},       {"cacheSlot2", "cacheSlot2"},
    {"showSlot2", "showSlot2"},   {"cacheSlot3", "cacheSlot3"}, {"showSlot3", nullptr},
    {"showSlotB", "showSlotB"},   {"hideSlotB", "hideSlotB"},   {"loadSlotB", "loadSlotB"},
    {"showSlotBT", "showSlotBT"}, {"hideSlotBT", "hideSlotBT"}, {"loadBanners", "loadBanners"},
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

// A volume the host sets: a number from 0 to 1 under key in params, stored and heard at once.
void setVolume(const HostValue& params, const char* key) {
    const auto* map = std::get_if<HostValue::Map>(&params.v);
    if (!map) return;
    auto it = map->find(key);
    if (it == map->end()) return;
    double v = -1;
    if (const auto* d = std::get_if<double>(&it->second.v)) v = *d;
    else if (const auto* i = std::get_if<int>(&it->second.v)) v = *i;
    if (!(v >= 0 && v <= 1)) {
        debugLog("host message: setVolumes: %s is not a number from 0 to 1", key);
        return;
    }
    store().setFloat(key, float(v));
    if (std::string(key) == keys::musicVolume) audio().setMusicVolume(float(v));
    else audio().setEffectsVolume(float(v));
}

struct Incoming {
    const char* message;
    const char* does;
    void (*handle)(const HostValue& params);
};

// What the host may send. Each is delivered on the main thread at the start of the next frame,
// whichever thread the host sent it from.
const Incoming kIncoming[] = {
    // The channel checked end to end: answered with "pong" carrying the same params.
    {"ping", "answers \"pong\" with the same params", [](const HostValue& p) { pMessage("pong", p); }},
    // The platform took the sound away (another app's audio focus, a call) and gave it back; the
    // game's own background and foreground keep their pause apart from this one.
    {"pauseSound", "holds every sound until \"resumeSound\"", [](const HostValue&) { audio().holdForHost(true); }},
    {"resumeSound", "plays the held sounds on", [](const HostValue&) { audio().holdForHost(false); }},
    {"openGrownups", "opens the grown-ups' corner over the running screen, its question first",
     [](const HostValue&) {
         if (!openGrownups()) debugLog("host message: openGrownups: the corner cannot open now");
     }},
    // The platform's back callback (predictive back) where the back key does not reach the window.
    {"backKey", "the back key, as the window's own", [](const HostValue&) { director().queueBackKey(); }},
    {"setVolumes", "stores and applies {\"musicVolume\": 0..1, \"soundsVolume\": 0..1} (either may be left out)",
     [](const HostValue& p) {
         setVolume(p, keys::musicVolume);
         setVolume(p, keys::soundsVolume);
         store().flush();
     }},
};

}  // namespace

std::vector<HostIncoming> hostIncoming() {
    std::vector<HostIncoming> out;
    for (const Incoming& m : kIncoming) out.push_back({m.message, m.does});
    return out;
}

void registerHostMessages() {
    for (const Incoming& m : kIncoming)
        messages::registerCallback("host", m.message, [handle = m.handle](Node*, const HostValue& params) { handle(params); });
}

std::vector<HostLink> hostLinks() {
    std::vector<HostLink> out;
    for (const Command& c : kCommands)
        if (c.link) out.push_back({c.message, c.link});
    return out;
}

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
    // A command the table does not name is a mistake in the calling screen: said, not sent.
    debugLog("privateMessage: unknown command %s, nothing sent", command.c_str());
}

namespace {

nlohmann::json toJson(const HostValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, HostValue::Map>) {
                nlohmann::json o = nlohmann::json::object();
                for (const auto& [k, item] : v) o[k] = toJson(item);
                return o;
            } else if constexpr (std::is_same_v<T, HostValue::List>) {
                nlohmann::json a = nlohmann::json::array();
                for (const auto& item : v) a.push_back(toJson(item));
                return a;
            } else {
                return v;
            }
        },
        value.v);
}

}  // namespace

void pMessage(const std::string& name) { pMessage(name, HostValue{HostValue::Map{}}); }

void pMessage(const std::string& name, const HostValue& params) {
    if (name.empty()) return;
    nlohmann::json msg = {{"calling_method_name", name}, {"calling_method_params", toJson(params)}};
    // Compact, with every non-ASCII character escaped.
    host::send(msg.dump(-1, ' ', true));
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
size_t gQueuedBytes = 0;
bool gQueueFullSaid = false;  // the refusal has been reported since the queue last had room
std::atomic<std::thread::id> gMainThread{std::this_thread::get_id()};

// Deeper nesting than this is refused before the text is parsed, so that neither the parser nor
// the conversion below can run out of stack on what the host sends.
constexpr int kMaxDepth = 64;

// The deepest nesting of arrays and objects outside strings, counted up to kMaxDepth + 1.
int nestingDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inString = false;
            continue;
        }
        if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > kMaxDepth) return deepest;
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return deepest;
}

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
    } else if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u <= std::uint64_t(std::numeric_limits<int>::max())) out.v = int(u);
        else if (u <= std::uint64_t(std::numeric_limits<std::int64_t>::max())) out.v = std::int64_t(u);
        else out.v = u;
    } else if (j.is_number_integer()) {
        auto i = j.get<std::int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) out.v = int(i);
        else out.v = i;
    } else if (j.is_number_float()) {
        out.v = j.get<double>();
    } else if (j.is_boolean()) {
        out.v = j.get<bool>();
    }
    return out;
}

void refuse(const char* why, const std::string& detail = {}) {
    std::fprintf(stderr, "host message: %s%s\n", why, detail.c_str());
}

void dispatch(const std::string& text) {
    if (nestingDepth(text) > kMaxDepth) return refuse("nested deeper than 64 levels");
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The byte position stands for the column; the text is one line unless it holds newlines.
        size_t line = 1, upto = std::min(e.byte, text.size());
        for (size_t i = 0; i < upto; ++i) line += text[i] == '\n';
        std::fprintf(stderr, "host message: invalid JSON at line %zu: %s\n", line, e.what());
        return;
    } catch (const nlohmann::json::exception& e) {
        // A number beyond the range of a double, for one.
        return refuse("unreadable JSON: ", e.what());
    }
    if (!doc.is_object()) return refuse("not a JSON object");
    auto name = doc.find("calling_method_name");
    if (name == doc.end() || !name->is_string()) return refuse("\"calling_method_name\" is missing or not a string");

    // The first registration of the name. Its callback and target are copied out before the call,
    // so that the callback may register or remove callbacks, its own group included.
    Callback cb;
    Node* target = nullptr;
    for (auto& r : registry()) {
        if (r.method != name->get_ref<const std::string&>()) continue;
        cb = r.cb;
        target = r.target;
        break;
    }
    if (!cb) return;  // a well-formed message nobody listens for is dropped quietly

    auto params = doc.find("calling_method_params");
    HostValue value = params == doc.end() ? HostValue{} : toValue(*params);
    if (target) {
        target->run(call([cb, target, value] { cb(target, value); }));
    } else {
        cb(nullptr, value);
    }
}

// Rides on a target node as a child: when the node is destroyed, so is this, and the node's
// registrations go with it.
class TargetWatch : public Node {
public:
    explicit TargetWatch(Node* target) : target_(target) {}
    ~TargetWatch() override { removeTarget(target_); }

private:
    Node* target_;
};

}  // namespace

void registerCallback(const std::string& group, const std::string& method, Callback cb, Node* target) {
    if (!cb) return;
    registry().push_back({group, method, std::move(cb), target});
    if (target) target->addChild(std::make_unique<TargetWatch>(target));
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
    gQueuedBytes = 0;
    gQueueFullSaid = false;
}

bool queue(const std::string& text) {
    std::lock_guard<std::mutex> lock(gQueueMutex);
    if (gQueue.size() >= kMaxQueued || text.size() > kMaxQueuedBytes - gQueuedBytes) {
        if (!gQueueFullSaid)
            std::fprintf(stderr, "host message: refused: %zu texts of %zu bytes wait already (at most %zu, %zu bytes)\n",
                         gQueue.size(), gQueuedBytes, kMaxQueued, kMaxQueuedBytes);
        gQueueFullSaid = true;
        return false;
    }
    gQueue.push_back(text);
    gQueuedBytes += text.size();
    return true;
}

void receive(const std::string& text) {
    if (std::this_thread::get_id() != gMainThread.load()) {
        queue(text);
        return;
    }
    dispatch(text);
}

void deliverQueued() {
    std::vector<std::string> batch;
    {
        std::lock_guard<std::mutex> lock(gQueueMutex);
        batch.swap(gQueue);
        gQueuedBytes = 0;
        gQueueFullSaid = false;
    }
    for (auto& t : batch) dispatch(t);
}

}  // namespace messages
