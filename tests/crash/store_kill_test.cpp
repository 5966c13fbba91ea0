// Saving survives being killed: games that save every frame are killed with SIGKILL at random
// moments, again and again on the same store; after each kill the store file must parse and hold
// every value a game had reported as written. TIDYHOUSE_KILLS sets the kills per test (default 30),
// TIDYHOUSE_KILL_SEED the seed of the moments.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

int envInt(const char* name, int def) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : def;
}

// One game process: its stdout (the "started"/"flushed" lines) through a pipe, stderr to a file.
class Writer {
public:
    Writer(const std::string& store, const std::string& name, const std::string& errFile) {
        int fds[2];
        // Close-on-exec, so that a game started later does not hold this game's pipe.
        if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], 1);
            int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (err >= 0) dup2(err, 2);
            close(fds[0]);
            close(fds[1]);
            execl(STORE_WRITER, STORE_WRITER, store.c_str(), name.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        fd_ = fds[0];
    }
    ~Writer() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) close(fd_);
    }
    // Waits for the "started" line (false when the process ended first or took too long).
    bool waitStarted() {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!started_) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !readSome(int(left.count()))) break;
        }
        return started_;
    }
    // Kills the process (if still running) and reads everything it had written.
    void killAndCollect() {
        if (!reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status_, 0);
            reaped_ = true;
        }
        while (readSome(-1)) {
        }
    }
    int lastFlushed() const { return lastFlushed_; }
    int startedAt() const { return startedAt_; }
    int flushes() const { return flushes_; }
    int unsaved() const { return unsaved_; }

private:
    // Reads the next output, waiting up to timeoutMs (-1: until there is some); false at end of
    // file or when the time ran out.
    bool readSome(int timeoutMs) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        char buf[4096];
        ssize_t n = read(fd_, buf, sizeof buf);
        if (n <= 0) return false;
        pending_.append(buf, size_t(n));
        size_t nl;
        while ((nl = pending_.find('\n')) != std::string::npos) {
            std::string line = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            if (line.rfind("started ", 0) == 0) {
                started_ = true;
                startedAt_ = std::stoi(line.substr(8));
            } else if (line.rfind("flushed ", 0) == 0) {
                lastFlushed_ = std::stoi(line.substr(8));
                ++flushes_;
            } else if (line.rfind("unsaved ", 0) == 0) {
                ++unsaved_;
            }
        }
        return true;
    }

    pid_t pid_ = -1;
    int fd_ = -1, status_ = 0;
    bool reaped_ = false, started_ = false;
    int startedAt_ = -1, lastFlushed_ = -1, flushes_ = 0, unsaved_ = 0;
    std::string pending_;
};

class StoreKill : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "tidyhouse-kill-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        store_ = dir_ + "/store.json";
        kills_ = envInt("TIDYHOUSE_KILLS", 30);
        seed_ = static_cast<unsigned>(envInt("TIDYHOUSE_KILL_SEED", 1));
        rng_.seed(seed_);
    }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(dir_, ec);
        else std::fprintf(stderr, "kill test files kept in %s (seed %u)\n", dir_.c_str(), seed_);
    }
    // A moment somewhere in the middle of saving.
    void randomPause() {
        std::uniform_int_distribution<int> us(0, 40000);
        std::this_thread::sleep_for(std::chrono::microseconds(us(rng_)));
    }
    // The store file as a JSON object of numbers; fails the test otherwise. Before any game has
    // reported a write there may be no file yet (a game killed before its first write finished).
    nlohmann::json readStore(int round, bool anyReported) {
        if (!anyReported && !fs::exists(store_)) return nlohmann::json::object();
        std::ifstream in(store_, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
        EXPECT_TRUE(doc.is_object()) << "kill " << round << ": the store file does not parse: '" << ss.str() << "'";
        if (!doc.is_object()) return nlohmann::json::object();
        for (auto& [k, v] : doc.items())
            EXPECT_TRUE(v.is_number()) << "kill " << round << ": " << k << " = " << v.dump();
        return doc;
    }
    void expectNoDamagedFile(int round) {
        for (auto& e : fs::directory_iterator(dir_))
            EXPECT_EQ(e.path().filename().string().find(".damaged"), std::string::npos)
                << "kill " << round << ": a start found the store damaged: " << e.path();
    }
    // Every value reported as written before the kill is in the file (the games only count up).
    void expectKept(const nlohmann::json& doc, const std::string& key, int reported, int round) {
        if (reported < 0) return;
        int stored = doc.contains(key) && doc[key].is_number_integer() ? doc[key].get<int>() : -1;
        EXPECT_GE(stored, reported) << "kill " << round << ": " << key << " was reported written as " << reported;
    }

    std::string dir_, store_;
    int kills_ = 30;
    unsigned seed_ = 1;
    std::mt19937 rng_;
};

TEST_F(StoreKill, OneGameKeepsEveryWrittenValue) {
    int reported = -1, checked = 0;
    for (int round = 1; round <= kills_; ++round) {
        Writer w(store_, "n", dir_ + "/stderr-n.txt");
        ASSERT_TRUE(w.waitStarted()) << "kill " << round << ": the game did not start";
        // A restart picks up at least what was reported before the last kill.
        EXPECT_GE(w.startedAt(), reported) << "kill " << round << ": the game started from an older store";
        // The first kill comes at once, most often before the first write has finished.
        if (round > 1) randomPause();
        w.killAndCollect();
        reported = std::max(reported, w.lastFlushed());
        checked += w.flushes();
        auto doc = readStore(round, reported >= 0);
        expectKept(doc, "n", reported, round);
        expectNoDamagedFile(round);
        if (HasFailure()) return;
    }
    EXPECT_GT(checked, 0) << "no game ever reported a write: the kills came too early to test anything";
    std::printf("%d kills of one game, %d reported writes, last value %d\n", kills_, checked, reported);
}

TEST_F(StoreKill, TwoGamesOnOneStoreLoseNothingTheyReported) {
    int reportedA = -1, reportedB = -1, checked = 0, refusals = 0;
    for (int round = 1; round <= kills_; ++round) {
        // Who starts first alternates; the second may be refused the store while the first holds it.
        bool aFirst = round % 2 == 1;
        auto first = std::make_unique<Writer>(store_, aFirst ? "a" : "b", dir_ + (aFirst ? "/stderr-a.txt" : "/stderr-b.txt"));
        ASSERT_TRUE(first->waitStarted()) << "kill " << round << ": the first game did not start";
        std::string secondErr = dir_ + "/stderr-second-" + std::to_string(round) + ".txt";
        auto second = std::make_unique<Writer>(store_, aFirst ? "b" : "a", secondErr);
        second->waitStarted();
        randomPause();
        first->killAndCollect();
        second->killAndCollect();
        if (second->unsaved() > 0) {
            // Its writes were refused while the first game held the store: it must say so.
            ++refusals;
            std::ifstream in(secondErr);
            std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_FALSE(said.empty()) << "kill " << round << ": the second game could not save and said nothing";
        }
        Writer& a = aFirst ? *first : *second;
        Writer& b = aFirst ? *second : *first;
        reportedA = std::max(reportedA, a.lastFlushed());
        reportedB = std::max(reportedB, b.lastFlushed());
        checked += a.flushes() + b.flushes();
        auto doc = readStore(round, reportedA >= 0 || reportedB >= 0);
        expectKept(doc, "a", reportedA, round);
        expectKept(doc, "b", reportedB, round);
        expectNoDamagedFile(round);
        if (HasFailure()) return;
    }
    EXPECT_GT(checked, 0);
    std::printf("%d kills of two games, %d reported writes, %d times the second could not save\n", kills_, checked,
                refusals);
}

}  // namespace
