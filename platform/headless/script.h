// Scripted play: a text file of commands (wait, tap, drag, back, shot, expect-scene, host ...) played
// against a running game in frames of exactly 1/60 s. The same player drives the headless runtime
// and the desktop window.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace eng {

// A point of a command: design coordinates, or the centre of the top-most visible node drawing an image.
struct ScriptPoint {
    std::string image;  // non-empty for "@IMAGE"
    Vec2 at;
};

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<ScriptPoint> points;
    double seconds = 0;  // wait
    int count = 0;       // drag, moves, scrub
    int value = 0;       // set
    std::string text;    // set's key, shot's name, expect-scene's class, host's message
};

struct ScriptError {
    int line = 0;
    std::string reason;
    std::string message() const { return "script:" + std::to_string(line) + ": " + reason; }
};

// A script is a few kilobytes; these bounds keep a wrong file (a device, a log) from filling memory.
constexpr size_t kMaxScriptBytes = 16 << 20;
constexpr size_t kMaxScriptLine = 64 << 10;

// Reads a script file: a regular file of at most kMaxScriptBytes; false with a one-line reason.
bool readScript(const std::string& path, std::string& text, std::string& error);

// Parses a whole script; false with the first error. Lines longer than kMaxScriptLine and lines
// holding a NUL character are errors.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, ScriptError& error);

// A word of a script as error lines show it: at most a few dozen characters, with control
// characters written as \xNN so that nothing reaches the terminal as an escape sequence.
std::string scriptExcerpt(const std::string& word);

// What the player drives: the headless runtime or the window.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    // One frame of exactly 1/60 s of game time (nothing happens while the frame loop is stopped).
    virtual void frame() = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    // Writes the current frame as a PNG file; false with a reason.
    virtual bool shot(const std::string& path, std::string& error) = 0;
    // True once play must stop from outside (the window was closed).
    virtual bool stopped() { return false; }
};

struct ScriptResult {
    int status = 0;        // 0 played to the end or quit, 1 an expectation failed, 2 a script error
    std::string message;   // for status 1 and 2
};

class ScriptPlayer {
public:
    ScriptPlayer(ScriptTarget& target, std::string shotsDir);
    // Where the "host" command hands its text: the game's receiving function. Without one, a script
    // that sends host messages is refused before it starts.
    void setHostReceiver(std::function<void(const std::string&)> receive) { hostReceiver_ = std::move(receive); }
    // Plays until the commands run out, "quit", the game ends itself, or an error.
    ScriptResult play(const std::vector<ScriptCommand>& commands);

    // The same play, resumable, for hosts that own the loop (the browser's frame callback):
    // start, then advance once for every frame the host wants taken, until advance returns false.
    void start(std::vector<ScriptCommand> commands);
    // Runs the script up to and including its next frame; false once play is over.
    bool advance();
    const ScriptResult& result() const { return result_; }
    // Said once when play starts, empty if nothing: the shot lines skipped for want of a shots folder.
    const std::string& note() const { return note_; }

private:
    // What a command does between frames: a touch, the back key, or one frame.
    struct Beat {
        enum Kind { Touch, Back, Frame } kind;
        Director::TouchPhase phase = Director::TouchPhase::Began;
        Vec2 at;
    };
    // Runs a command that takes no frame, or queues the beats of one that does; false on an error.
    bool begin(const ScriptCommand& c);
    bool resolve(const ScriptCommand& c, const ScriptPoint& p, Vec2& out);
    void touch(Director::TouchPhase phase, Vec2 designPoint);
    void queueTouch(Director::TouchPhase phase, Vec2 designPoint) { beats_.push_back({Beat::Touch, phase, designPoint}); }
    void queueFrame() { beats_.push_back({Beat::Frame, Director::TouchPhase::Began, {}}); }
    bool over() const;

    ScriptTarget& target_;
    std::string shotsDir_;
    std::function<void(const std::string&)> hostReceiver_;
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    std::deque<Beat> beats_;
    ScriptResult result_;
    std::string note_;
    bool done_ = true;
};

}  // namespace eng
