// The C interface's entries for a host that owns the frame loop (the browser page): told of store
// writes, frames and places of images, a trace, and a script played one beat per call.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/host.h"
#include "app/tidyhouse.h"
#include "platform/headless/scene_query.h"

namespace {

// Kept for the process, not for one game: it can be set before a game is made and stays set after
// th_destroy.
th_store_written_fn gStoreWritten = nullptr;
void* gStoreWrittenUser = nullptr;

// The script's frames and shots go through the same entries as the host's own.
class HostLoopTarget : public eng::ScriptTarget {
public:
    HostLoopTarget(TidyHouse* game, th_shot_fn shot, void* user) : game_(game), shot_(shot), user_(user) {}
    void frame() override { th::frame(game_); }
    void background() override { th::background(game_); }
    void foreground() override { th::foreground(game_); }
    bool shot(const std::string& path, std::string&) override {
        if (shot_) shot_(path.c_str(), user_);
        return true;
    }

private:
    TidyHouse* game_;
    th_shot_fn shot_;
    void* user_;
};

}  // namespace

namespace th {

void noticeStoreWrites(TidyHouse* game) {
    // A host that changes the store from inside the function is told again by the loop below, not
    // by a call inside its own.
    if (game->noticing) return;
    game->noticing = true;
    for (int writes; (writes = game->runtime().engine().store.writes()) != game->storeWrites;) {
        game->storeWrites = writes;
        if (gStoreWritten) gStoreWritten(gStoreWrittenUser);
    }
    game->noticing = false;
}

}  // namespace th

extern "C" {

void th_set_store_written(th_store_written_fn fn, void* user) {
    gStoreWritten = fn;
    gStoreWrittenUser = user;
}

void th_set_pack_query(TidyHouse* game, th_pack_query_fn fn, void* user) {
    // Not from inside the query itself, which would free the function while it runs.
    if (!th::running(game, "th_set_pack_query", th::Launch::Any, th::Nested::Refused)) return;
    auto& query = game->runtime().engine().packQuery;
    if (!fn) {
        query = nullptr;
        return;
    }
    query = [fn, user](const std::string& pack) { return fn(pack.c_str(), user) != 0; };
}

void th_replay_music(TidyHouse* game) {
    if (th::running(game, "th_replay_music")) game->runtime().engine().audio.replayMusic();
}

long th_frame_count(TidyHouse* game) { return th::running(game, "th_frame_count") ? game->runtime().engine().director.frameCount() : 0; }

int th_locate_image(TidyHouse* game, const char* image, float* out) {
    if (!th::running(game, "th_locate_image") || !image || !out) return 0;
    if (!*image) {
        std::fprintf(stderr, "tidyhouse: th_locate_image refused: no image name\n");
        return 0;
    }
    eng::Director& d = game->runtime().engine().director;
    eng::Node* n = eng::topmostVisibleByImage(d.runningScene(), image);
    if (!n) return 0;
    eng::Vec2 v = d.designToView(n->worldBox().center());
    out[0] = v.x;
    out[1] = v.y;
    return 1;
}

int th_trace(TidyHouse* game, const char* path) {
    // Not from inside a call, where the trace being replaced may be taking an event.
    if (!th::running(game, "th_trace", th::Launch::Any, th::Nested::Refused) || !path) return 0;
    auto trace = std::make_unique<eng::TraceWriter>();
    std::string error;
    if (!trace->open(path, error)) {
        std::fprintf(stderr, "tidyhouse: %s\n", error.c_str());
        return 0;
    }
    trace->attach(game->runtime().engine().recorder);
    game->trace = std::move(trace);
    return 1;
}

int th_script_check(const char* text, char* error, int size) {
    std::vector<eng::ScriptCommand> commands;
    eng::ScriptError se;
    if (text && eng::parseScript(text, commands, se)) return 1;
    if (error && size > 0) {
        std::string message = text ? se.message() : "no script";
        // One byte is kept for the terminator: with size 8, a message of 20 characters is cut to 7
        // and error[7] ends it.
        size_t n = std::min(message.size(), size_t(size - 1));
        std::memcpy(error, message.data(), n);
        error[n] = '\0';
    }
    return 0;
}

int th_script_start(TidyHouse* game, const char* text, th_shot_fn shot, void* user) {
    if (!th::running(game, "th_script_start", th::Launch::Needed, th::Nested::Refused) || !text) return 0;
    std::vector<eng::ScriptCommand> commands;
    eng::ScriptError se;
    if (!eng::parseScript(text, commands, se)) return 0;
    game->script.reset();
    game->scriptTarget = std::make_unique<HostLoopTarget>(game, shot, user);
    // The host keeps the pictures, so the shots need no folder of the host's choosing.
    game->script = std::make_unique<eng::ScriptPlayer>(*game->scriptTarget, "shots");
    game->script->setHostReceiver([](const std::string& json) { th_receive(json.c_str()); });
    game->script->start(std::move(commands));
    return 1;
}

int th_script_advance(TidyHouse* game) {
    if (!th::running(game, "th_script_advance", th::Launch::Any, th::Nested::Refused) || !game->script) return 0;
    th::Inside inside(game);
    return game->script->advance() ? 1 : 0;
}

int th_script_finish(TidyHouse* game, const char** message) {
    if (message) *message = "";
    if (!th::running(game, "th_script_finish", th::Launch::Any, th::Nested::Refused) || !game->script) return 0;
    th::Inside inside(game);
    const eng::ScriptResult& r = game->script->result();
    int status = r.status;
    game->scriptMessage = r.message;
    if (status != 0) std::fprintf(stderr, "%s\n", r.message.c_str());
    th_flush(game);
    game->runtime().engine().recorder.add("exit", {{"status", status}});
    game->script.reset();
    if (message) *message = game->scriptMessage.c_str();
    return status;
}

}  // extern "C"
