/*
 * Checks settings built from layers of JSON, where later files override earlier ones, and read
 * through dotted paths with a typed default. It also covers single overrides on top of the merged
 * tree and the hiding of secret values. Each fixture test starts with an empty Settings object and
 * an empty list of recent log lines, so the expected line counts belong to that test alone.
 */
#include <gtest/gtest.h>

#include "engine/util/Log.h"
#include "engine/util/Settings.h"
#include "tests/engine/support/TestSupport.h"

namespace {

using eng::Json;
using eng::Settings;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Log::ClearRecent(); }
    test::TempDir m_dir;
    Settings m_settings;
};

TEST_F(SettingsTest, LaterLayersOverrideKeysDeeply) {
    test::WriteFile(m_dir / "defaults.json", R"({
        "server": {"game_url": "http://default", "timeout": 10, "paths": {"login": "/login.php"}},
        "white_list": ["a", "b"], "ads": {"fill": true}, "dropped": 1 })");
    test::WriteFile(m_dir / "data.json", R"({"server": {"game_url": "http://data"}, "white_list": ["c"]})");
    test::WriteFile(m_dir / "extra.json", R"({"server": {"paths": {"rank": "/rank.php"}}, "dropped": null})");

    // The argument order is the precedence. The second file sets only server.game_url, so timeout
    // 10 survives from the first, and the third adds paths.rank beside paths.login instead of
    // replacing the object.
    m_settings.LoadLayers(m_dir / "defaults.json", m_dir / "data.json", m_dir / "extra.json");

    EXPECT_EQ(m_settings.String("server.game_url"), "http://data");
    EXPECT_EQ(m_settings.Int("server.timeout"), 10);
    EXPECT_EQ(m_settings.String("server.paths.login"), "/login.php");
    EXPECT_EQ(m_settings.String("server.paths.rank"), "/rank.php");
    EXPECT_EQ(m_settings.StringList("white_list"), std::vector<std::string>{"c"}); // arrays replace
    // A number in a path picks an array element, counted from 0.
    EXPECT_EQ(m_settings.String("white_list.0"), "c");
    EXPECT_TRUE(m_settings.Bool("ads.fill"));
    EXPECT_FALSE(m_settings.Has("dropped")); // null removes
    EXPECT_EQ(m_settings.LoadedFiles().size(), 3u);
}

TEST_F(SettingsTest, MalformedLayerIsLoggedOnceByNameAndSkipped) {
    test::WriteFile(m_dir / "defaults.json", R"({"a": 1, "b": 2})");
    // The bad layer holds a secret right where the parser stops: the log line must not quote it.
    test::WriteFile(m_dir / "data.json", R"({"a": 5, "api_key": "s3cr3tvalue)");
    test::WriteFile(m_dir / "extra.json", R"({"b": 3})");

    m_settings.LoadLayers(m_dir / "defaults.json", m_dir / "data.json", m_dir / "extra.json");

    // A layer that fails to parse is dropped whole: "a": 5 stands before the error, yet a keeps
    // the 1 from the defaults.
    EXPECT_EQ(m_settings.Int("a"), 1);
    // The bad layer does not end the loading, since the one after it still applies.
    EXPECT_EQ(m_settings.Int("b"), 3);
    EXPECT_FALSE(m_settings.Has("api_key"));
    const auto recent = eng::Log::Recent();
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_NE(recent[0].find(m_dir / "data.json"), std::string::npos) << recent[0];
    EXPECT_EQ(recent[0].find("s3cr3t"), std::string::npos) << recent[0];
}

TEST_F(SettingsTest, NonObjectLayerAndMissingOptionalFileAreSkipped) {
    test::WriteFile(m_dir / "defaults.json", R"({"a": 1})");
    // Valid JSON, but an array has no keys to merge, so the layer is skipped with a log line.
    test::WriteFile(m_dir / "extra.json", R"([1, 2, 3])");
    m_settings.LoadLayers(m_dir / "defaults.json", m_dir / "absent.json", m_dir / "extra.json");
    EXPECT_EQ(m_settings.Int("a"), 1);
    const auto recent = eng::Log::Recent();
    ASSERT_EQ(recent.size(), 1u); // the missing data-folder file is normal and silent
    EXPECT_NE(recent[0].find("extra.json"), std::string::npos);
}

TEST_F(SettingsTest, TypedLookupsFallBackOnWrongTypesAndMissingPaths) {
    m_settings.AddObject(Json::parse(R"({"s": "x", "i": 3, "f": 2.5, "b": false, "o": {"k": "v"}})"));
    EXPECT_EQ(m_settings.String("i", "d"), "d");
    EXPECT_EQ(m_settings.Int("s", -1), -1);
    // 2.5 is refused, not cut to 2, while Number below accepts the integer 3 as 3.0.
    EXPECT_EQ(m_settings.Int("f", -1), -1);
    EXPECT_DOUBLE_EQ(m_settings.Number("i"), 3.0);
    EXPECT_TRUE(m_settings.Bool("i", true));
    EXPECT_FALSE(m_settings.Bool("b", true));
    // o.k is a string, so a path that goes on below it finds nothing and gives the default.
    EXPECT_EQ(m_settings.String("o.k.deeper", "d"), "d");
    EXPECT_EQ(m_settings.String("s.k", "d"), "d");
    EXPECT_EQ(m_settings.String("", "d"), "d");
    // Value has no default to give; a missing path yields JSON null.
    EXPECT_TRUE(m_settings.Value("missing").is_null());
    EXPECT_EQ(m_settings.Value("o"), Json::parse(R"({"k": "v"})"));
}

TEST_F(SettingsTest, OverrideCreatesPathsAndNullRemoves) {
    m_settings.AddObject(Json::parse(R"({"net": 5})"));
    m_settings.Override("net.reachable", false); // replaces the scalar with an object on the way
    EXPECT_TRUE(m_settings.Has("net.reachable"));
    // The default is the opposite of the stored value, so false can only come from the override.
    EXPECT_FALSE(m_settings.Bool("net.reachable", true));
    // Null removes the key here just as it does in a layer file.
    m_settings.Override("net.reachable", nullptr);
    EXPECT_FALSE(m_settings.Has("net.reachable"));
}

TEST(SettingsSecrets, SecretNamesAreRecognisedAndRedacted) {
    struct Case {
        const char* name;
        bool secret;
    };
    // The list mixes snake case, camel case and capitals, because the check must not depend on how
    // a name is written.
    for (const Case& c : {Case{"api_key", true}, Case{"AppKey", true}, Case{"wordnik_token", true},
                          Case{"client_secret", true}, Case{"PASSWORD", true}, Case{"game_url", false},
                          Case{"white_list", false}, Case{"campaign", false}})
        EXPECT_EQ(Settings::IsSecretKey(c.name), c.secret) << c.name;

    // An object with an ordinary name is searched, so only app_key inside ads is masked. One with
    // a secret name is replaced as a whole, so "api_keys" shows neither the names nor the values
    // below it.
    const Json redacted = Settings::RedactSecrets(
        Json::parse(R"({"ads": {"app_key": "k1", "fill": true}, "api_keys": {"wordnik": "k2"}, "url": "u"})"));
    EXPECT_EQ(redacted, Json::parse(R"({"ads": {"app_key": "***", "fill": true}, "api_keys": "***", "url": "u"})"));
}

} // namespace
