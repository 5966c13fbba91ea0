// Each write of the store puts a complete new file in place of the old one (never rewrites the old
// file where it stands), so that a reader or a crash sees either the old values or the new.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/store.h"

namespace eng::test {
namespace {

class StoreReplaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tidyhouse-replace-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        path = dir + "/store.json";
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    ino_t inode() const {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0);
        return st.st_ino;
    }
    static nlohmann::json parse(std::istream& in) {
        std::stringstream ss;
        ss << in.rdbuf();
        return nlohmann::json::parse(ss.str(), nullptr, false);
    }
    std::string dir, path;
};

TEST_F(StoreReplaceTest, EveryFlushReplacesTheFileAndLeavesTheOldOneWhole) {
    Store s(path, nullptr);
    s.setInt("coin", 1);
    ASSERT_TRUE(s.flush());
    for (int v = 2; v <= 4; ++v) {
        ino_t before = inode();
        std::ifstream old(path, std::ios::binary);  // holds the file as it was
        s.setInt("coin", v);
        ASSERT_TRUE(s.flush());
        EXPECT_NE(inode(), before) << "flush " << v << " rewrote the file in place";
        auto doc = parse(old);
        ASSERT_TRUE(doc.is_object()) << "the replaced file was changed under its reader";
        EXPECT_EQ(doc["coin"], v - 1);
    }
}

TEST_F(StoreReplaceTest, AReaderNeverSeesAPartlyWrittenFile) {
    Store s(path, nullptr);
    for (int k = 0; k < 200; ++k) s.setInt("key" + std::to_string(k), k);
    ASSERT_TRUE(s.flush());
    std::atomic<bool> done{false};
    std::atomic<int> reads{0}, torn{0};
    std::thread reader([&] {
        while (!done) {
            std::ifstream in(path, std::ios::binary);
            auto doc = parse(in);
            ++reads;
            if (!doc.is_object() || doc.size() < 200) ++torn;
        }
    });
    for (int v = 0; v < 300; ++v) {
        s.setInt("key0", v + 1000);
        ASSERT_TRUE(s.flush());
    }
    done = true;
    reader.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(torn.load(), 0) << "of " << reads.load() << " reads";
}

}  // namespace
}  // namespace eng::test
