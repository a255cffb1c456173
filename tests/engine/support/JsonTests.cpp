/*
 * Pins down how the JSON helpers treat bad input. A failed parse returns an empty optional and
 * fills in a reason, a dump replaces invalid UTF-8, and the typed getters hand back the caller's
 * default instead of throwing. The getter tests read one document that holds a value of each kind,
 * then roots that are not objects.
 */
#include <gtest/gtest.h>

#include "engine/json/Json.h"

namespace {

using eng::Json;

TEST(JsonParse, MalformedTextGivesNulloptAndAReason) {
    // The quoted \xff\xfe is a closed string whose bytes are not UTF-8, and "{} trailing" is a
    // complete value with text after it, so a parser that stops at the first whole value fails
    // here.
    for (const char* text : {"", "{", "{\"a\":1,}", "[1,2", "nul", "{\"a\" 1}", "\"\xff\xfe\"", "{} trailing"}) {
        // Declared inside the loop so that each text must give its own reason.
        std::string error;
        EXPECT_FALSE(eng::ParseJson(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    const auto ok = eng::ParseJson(R"({"uid": 7, "role_id": "r"})");
    ASSERT_TRUE(ok);
    EXPECT_EQ(eng::GetInt(*ok, "uid"), 7);
}

TEST(JsonParse, OrderedJsonKeepsKeyOrder) {
    const auto j = eng::ParseOrderedJson(R"({"z":1,"a":2,"m":3})");
    ASSERT_TRUE(j);
    EXPECT_EQ(eng::DumpJson(*j), R"({"z":1,"a":2,"m":3})");
}

TEST(JsonDump, InvalidUtf8IsReplacedNotThrown) {
    // The literal is split because a hex escape swallows every hex digit after it, and c is one.
    Json j = {{"name", std::string("ab\xff" "c")}};
    std::string text;
    EXPECT_NO_THROW(text = eng::DumpJson(j));
    // The single bad byte becomes U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(text, "{\"name\":\"ab\xEF\xBF\xBD" "c\"}");
}

// Server answers of the wrong shape: every getter must fall back to its default.
TEST(JsonGetters, WrongTypesAndShapesGiveDefaults) {
    const Json j = Json::parse(R"({
        "s": "text", "i": 42, "neg": -3, "f": 2.5, "whole": 3.0, "b": true, "n": null,
        "big": 9999999999, "huge": 18446744073709551615, "arr": [1, 2], "obj": {"k": 1},
        "num_text": "12" })");

    EXPECT_EQ(eng::GetString(j, "s"), "text");
    EXPECT_EQ(eng::GetString(j, "i", "d"), "d");
    EXPECT_EQ(eng::GetString(j, "n", "d"), "d");
    EXPECT_EQ(eng::GetString(j, "missing", "d"), "d");

    EXPECT_EQ(eng::GetInt(j, "i"), 42);
    EXPECT_EQ(eng::GetInt(j, "neg"), -3);
    // 3.0 has no fraction and counts as an integer, while 2.5 below is refused rather than cut to
    // 2.
    EXPECT_EQ(eng::GetInt(j, "whole"), 3);
    EXPECT_EQ(eng::GetInt(j, "f", -1), -1);
    // 9999999999 is above 2147483647, so GetInt gives the default and only GetInt64 returns the
    // number.
    EXPECT_EQ(eng::GetInt(j, "big", -1), -1);
    EXPECT_EQ(eng::GetInt64(j, "big"), 9999999999);
    EXPECT_EQ(eng::GetInt64(j, "huge", -1), -1);
    EXPECT_EQ(eng::GetInt(j, "num_text", -1), -1);
    EXPECT_EQ(eng::GetInt(j, "b", -1), -1);
    EXPECT_EQ(eng::GetInt(j, "arr", -1), -1);

    EXPECT_FLOAT_EQ(eng::GetFloat(j, "f"), 2.5f);
    EXPECT_FLOAT_EQ(eng::GetFloat(j, "i"), 42.0f);
    EXPECT_FLOAT_EQ(eng::GetFloat(j, "s", 1.5f), 1.5f);

    EXPECT_TRUE(eng::GetBool(j, "b"));
    EXPECT_TRUE(eng::GetBool(j, "i", true));
    EXPECT_FALSE(eng::GetBool(j, "s", false));

    EXPECT_EQ(eng::GetArray(j, "arr").size(), 2u);
    // A value of the wrong shape still gives an empty array, so callers can loop over it without a
    // check.
    EXPECT_TRUE(eng::GetArray(j, "obj").is_array());
    EXPECT_TRUE(eng::GetArray(j, "obj").empty());
    EXPECT_EQ(eng::GetInt(eng::GetObject(j, "obj"), "k"), 1);
    EXPECT_TRUE(eng::GetObject(j, "arr").is_object());
}

TEST(JsonGetters, NonObjectRootsGiveDefaults) {
    for (const Json& root : {Json(), Json::array({1, 2}), Json("str"), Json(5)}) {
        EXPECT_EQ(eng::GetString(root, "a", "d"), "d");
        EXPECT_EQ(eng::GetInt(root, "a", 9), 9);
        EXPECT_TRUE(eng::GetArray(root, "a").empty());
        EXPECT_FALSE(eng::GetBool(root, "a"));
    }
}

} // namespace
