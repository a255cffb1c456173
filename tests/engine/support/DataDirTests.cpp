/*
 * Checks how the data folder is chosen and created: an explicit folder wins, then an absolute
 * XDG_DATA_HOME, then a path under HOME. ScopedEnv changes the process-wide environment for a
 * scope and puts it back, so the cases do not affect one another.
 */
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "engine/util/DataDir.h"
#include "tests/engine/support/TestSupport.h"

namespace {

/// Sets or clears an environment variable for one scope.
class ScopedEnv final {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied into m_old before the change, because setenv or unsetenv may
        // invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* m_name;
    // Empty means the variable was not set, which the destructor restores with unsetenv; a
    // variable set to an empty string is kept as such.
    std::optional<std::string> m_old;
};

TEST(DataDir, ResolvesExplicitThenXdgThenHome) {
    test::TempDir dir;
    const std::string xdg = dir / "xdg";
    const std::string home = dir / "home";
    struct Case {
        const char* explicitDir;
        const char* xdgValue;
        std::string expected;
    };
    const Case cases[] = {
        {"", xdg.c_str(), xdg + "/wordtamsel"},
        {"", nullptr, home + "/.local/share/wordtamsel"},
        {"", "relative/xdg", home + "/.local/share/wordtamsel"}, // a relative XDG value is ignored
        {"", "", home + "/.local/share/wordtamsel"},
    };
    ScopedEnv homeEnv("HOME", home.c_str());
    for (const Case& c : cases) {
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgValue);
        EXPECT_EQ(eng::DataDir::Resolve(c.explicitDir), c.expected) << (c.xdgValue ? c.xdgValue : "(unset)");
    }
    ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.c_str());
    // XDG_DATA_HOME is valid here, so the result shows that the explicit folder takes priority.
    // Its trailing slash is dropped.
    EXPECT_EQ(eng::DataDir::Resolve(dir / "mine/"), dir / "mine");
}

TEST(DataDir, InitCreatesTheFolderWithLogsAndDatabase) {
    test::TempDir dir;
    std::string error;
    ASSERT_TRUE(eng::DataDir::Init(dir / "a/b", &error)) << error;
    EXPECT_EQ(eng::DataDir::Root(), dir / "a/b");
    EXPECT_TRUE(std::filesystem::is_directory(eng::DataDir::LogsDir()));
    EXPECT_TRUE(std::filesystem::is_directory(eng::DataDir::DatabaseDir()));
    EXPECT_EQ(eng::DataDir::File("prefs.db"), dir / "a/b/prefs.db");
}

TEST(DataDir, InitFailsCleanlyWhenAFileIsInTheWay) {
    test::TempDir dir;
    test::WriteFile(dir / "blocker", "x");
    std::string error;
    // A regular file cannot be a parent folder, so creation fails whatever rights the test runs
    // with.
    EXPECT_FALSE(eng::DataDir::Init(dir / "blocker/data", &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
