// Messages to and from the host application: the game's command vocabulary, the message format and
// the registry of named callbacks for messages the host sends back.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/game_api.h"

// Turns a game command into its host message(s); unknown commands send nothing.
void privateMessage(const std::string& command);

// A message that asks the host to open a web address, and the words grown-ups see for it.
struct HostLink {
    const char* message;
    const char* label;
};
// Every such message, in the order of the game's command table: the one list the hosts use.
std::vector<HostLink> hostLinks();
// A message the host sends the game, and what it does: the other half of the one message list.
struct HostIncoming {
    const char* message;
    const char* does;
};
// Every message the game answers when the host sends it, in the order of the game's table.
std::vector<HostIncoming> hostIncoming();
// Registers the game's callback for each of them (hostIncoming): done for every new game.
void registerHostMessages();

// Sends one message {"calling_method_name": name, "calling_method_params": {}} as compact JSON with
// every non-ASCII character escaped. An empty name sends nothing.
void pMessage(const std::string& name);

// The engine's generic value, as handed to callbacks. Whole numbers are ints where they fit, else
// 64-bit integers (unsigned above the signed range), so that no digit is lost on the way.
struct HostValue {
    using Map = std::map<std::string, HostValue>;
    using List = std::vector<HostValue>;
    std::variant<std::monostate, Map, List, std::string, int, std::int64_t, std::uint64_t, double, bool> v;
};

// The same with params, e.g. values received from the host: {"calling_method_name": name,
// "calling_method_params": params}.
void pMessage(const std::string& name, const HostValue& params);

namespace messages {

using Callback = std::function<void(Node* target, const HostValue& params)>;

// Registers a callback under a group and a method name; with a target node the call runs as a
// one-step action on that node (on the next frame).
void registerCallback(const std::string& group, const std::string& method, Callback cb, Node* target = nullptr);
void removeGroup(const std::string& group);
void removeTarget(const Node* target);

// The receiving function the host calls with one JSON text. Safe to call from any thread: a message
// that arrives off the main thread is queued and delivered at the start of the next frame.
void receive(const std::string& text);
// Queues one text for the start of the next frame, from any thread, the main thread included (the
// C interface's receiving function: a host answering from its sender callback cannot recurse).
// At most kMaxQueued texts of kMaxQueuedBytes in all wait: past that a text is refused (false),
// with one line on stderr until the queue has room again.
constexpr size_t kMaxQueued = 1000;
constexpr size_t kMaxQueuedBytes = size_t(16) << 20;
bool queue(const std::string& text);
// Delivers queued messages; the runtime calls it once per frame on the main thread. Texts queued
// while it delivers wait for the next frame.
void deliverQueued();
// Marks the calling thread as the main thread (the runtime calls it at start-up). Safe while other
// threads call receive.
void setMainThread();
// Forgets every registration and every queued message: a host destroys the game or starts it again.
void reset();

}  // namespace messages
