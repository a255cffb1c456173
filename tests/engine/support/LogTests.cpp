/*
 * Exercises the process-wide logger: its file, its in-memory list of recent lines, its once-only
 * warnings and its use from several threads. The logger is reached through static calls, so its
 * state outlives a test; the fixture therefore clears the recent lines before each test and shuts
 * the log down afterwards. Tests that read game.log call Init first, while the others look only at
 * Recent, which fills without it.
 */
#include <regex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/util/Log.h"
#include "tests/engine/support/TestSupport.h"

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetStderr(false);
        eng::Log::ClearRecent();
    }
    void TearDown() override {
        // Runs before m_dir is destroyed, so the log is shut down before its folder is removed.
        eng::Log::Shutdown();
        eng::Log::SetStderr(true);
    }
    test::TempDir m_dir;
};

// A final newline adds no empty element: "a\nb\n" gives two entries, so the size equals the number
// of lines logged.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(LogTest, WritesLevelsWithUtcStampsAndKeepsUtf8Exact) {
    // Neither folder level exists yet, so Init has to create both.
    const std::string logs = m_dir / "nested/logs";
    ASSERT_TRUE(eng::Log::Init(logs));
    eng::Log::Info("金币出错了!!");
    // The braces must come out as plain text, not be taken for a format placeholder.
    eng::Log::Warning("NetMoudle-UploadNoSyncDateScore-{}");
    eng::Log::Error("boom");

    // Read without a Shutdown first, so each line must already have reached the file.
    const auto lines = Lines(test::ReadFile(logs + "/game.log"));
    ASSERT_EQ(lines.size(), 3u);
    // Group 1 is the level letter and group 2 the message.
    const std::regex stamp(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z \[([IWE])\] (.*)$)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[0], m, stamp)) << lines[0];
    EXPECT_EQ(m[1], "I");
    EXPECT_EQ(m[2], "金币出错了!!");
    ASSERT_TRUE(std::regex_match(lines[1], m, stamp));
    EXPECT_EQ(m[1], "W");
    ASSERT_TRUE(std::regex_match(lines[2], m, stamp));
    EXPECT_EQ(m[1], "E");

    // Lines kept in memory carry the level but no time stamp, which lets them be compared exactly.
    EXPECT_EQ(eng::Log::Recent(),
              (std::vector<std::string>{"[I] 金币出错了!!", "[W] NetMoudle-UploadNoSyncDateScore-{}", "[E] boom"}));
}

TEST_F(LogTest, SecondInitAppendsInsteadOfTruncating) {
    ASSERT_TRUE(eng::Log::Init(m_dir.Path()));
    eng::Log::Info("first run");
    eng::Log::Shutdown();
    ASSERT_TRUE(eng::Log::Init(m_dir.Path()));
    eng::Log::Info("second run");
    const auto lines = Lines(test::ReadFile(m_dir / "game.log"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("first run"), std::string::npos);
    EXPECT_NE(lines[1].find("second run"), std::string::npos);
}

TEST_F(LogTest, WarnOnceWritesOnlyTheFirstTimePerKey) {
    for (int i = 0; i < 3; ++i) {
        eng::Log::WarnOnce("sprite:a", "missing sprite a");
        eng::Log::WarnOnce("sprite:b", "missing sprite b");
    }
    EXPECT_EQ(eng::Log::Recent(), (std::vector<std::string>{"[W] missing sprite a", "[W] missing sprite b"}));
}

TEST_F(LogTest, RecentKeepsOnlyTheNewestLines) {
    for (int i = 0; i < 250; ++i)
        eng::Log::Info("line " + std::to_string(i));
    const auto recent = eng::Log::Recent();
    ASSERT_EQ(recent.size(), eng::Log::kRecentCapacity);
    EXPECT_EQ(recent.front(), "[I] line 50");
    EXPECT_EQ(recent.back(), "[I] line 249");
}

TEST_F(LogTest, LinesFromSeveralThreadsNeverInterleave) {
    ASSERT_TRUE(eng::Log::Init(m_dir.Path()));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 300; ++i)
                eng::Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i) + " " +
                               std::string(40, 'x'));
        });
    for (auto& th : threads)
        th.join();
    // Read only after the joins, when all 4 * 300 = 1200 calls have returned.
    const auto lines = Lines(test::ReadFile(m_dir / "game.log"));
    ASSERT_EQ(lines.size(), 1200u);
    // The pattern is anchored at both ends, so a line with a piece of another in it cannot match.
    const std::regex shape(R"(^\S+ \[I\] thread \d line \d+ x{40}$)");
    for (const auto& line : lines)
        ASSERT_TRUE(std::regex_match(line, shape)) << line;
}

} // namespace
