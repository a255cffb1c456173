/*
 * Pins down the exact results of small shared helpers: short texts for vectors, numbers and
 * months, address parameters, calendar arithmetic, a damped shake and the centre of a character in
 * a text. Most tests are plain calls with fixed inputs, so they need no world and share no state.
 * The shake and text tests build on CoreTest instead: they create a GameObject, start the effect
 * or set the text, let frames pass and only then read positions. Expected values are written out
 * as literals or worked out from the text's own character quads, so a change in rounding, argument
 * order or indexing shows up here.
 */
#include "tests/game/core/CoreFixture.h"

#include <algorithm>
#include <cmath>

#include "core/DateTime.h"
#include "core/ExtensionMethod.h"
#include "core/IntVector2.h"
#include "core/TextCalPositionUtil.h"
#include "core/TimeUtil.h"
#include "core/Util.h"
#include "engine/ui/Text.h"

using namespace eng;

TEST(IntVector2Test, ShortStringsParseAndPrint) {
    struct Case {
        const char* text;
        IntVector2 want;
    };
    // Empty pieces between commas are dropped before counting, which is why ",3,,4," still gives
    // (3, 4). Two or three pieces are accepted and a third is ignored; one piece or four give (0,
    // 0) instead of an error.
    for (Case c : {Case{"3,4", {3, 4}}, Case{"3,4,5", {3, 4}}, Case{"3", {0, 0}}, Case{"1,2,3,4", {0, 0}},
                   Case{",3,,4,", {3, 4}}, Case{"", {0, 0}}, Case{"-2,10", {-2, 10}}})
        EXPECT_EQ(IntVector2(std::string(c.text)), c.want) << c.text;
    EXPECT_EQ(IntVector2(3, 4).ToShortString(), "3,4");
    EXPECT_EQ(IntVector2(3, 4).ToString(), "(3, 4)");
    // The hash is y + x * 65535, here 5 + 131070 = 131075, so swapping x and y gives another
    // value.
    EXPECT_EQ(IntVector2(2, 5).GetHashCode(), 5 + 2 * 65535);
    EXPECT_EQ(IntVector2::down, IntVector2(0, -1));
    EXPECT_EQ(IntVector2::left, IntVector2(-1, 0));
    IntVector2 v;
    v.Set(7, 8);
    EXPECT_EQ(v, IntVector2(7, 8));
}

TEST(UtilTest, NumberAndMonthTexts) {
    struct Case {
        int n;
        const char* text;
    };
    // The single decimal is cut, not rounded, and a zero decimal is left out: 1050 is 1.05k and
    // prints "1k", 1550 prints "1.5k". Cutting also keeps 999999 at "999.9k", where rounding would
    // print a thousand k.
    for (Case c : {Case{999, "999"}, Case{0, "0"}, Case{1000, "1k"}, Case{1050, "1k"}, Case{1234, "1.2k"},
                   Case{1550, "1.5k"}, Case{999999, "999.9k"}, Case{1000000, "1m"}, Case{2500000, "2.5m"}})
        EXPECT_EQ(Util::GetNumKMStr(c.n), c.text) << c.n;
    // The month is matched as text, not as a number, so "9" is found while "09" gives an empty
    // string, just like the out-of-range "13".
    EXPECT_EQ(Util::getMonthString("9"), "SEPT");
    EXPECT_EQ(Util::getMonthString("09"), "");
    EXPECT_EQ(Util::getMonthString("1"), "JAN");
    EXPECT_EQ(Util::getMonthString("12"), "DEC");
    EXPECT_EQ(Util::getMonthString("13"), "");
}

TEST(UtilTest, NameListsInTheirFixedOrder) {
    ASSERT_EQ(Util::AllBoyName().size(), 147u);
    ASSERT_EQ(Util::AllGirlName().size(), 242u);
    EXPECT_EQ(Util::AllBoyName().front(), "Aaron");
    EXPECT_EQ(Util::AllBoyName().back(), "William");
    EXPECT_EQ(Util::AllGirlName().front(), "Abby");
    EXPECT_EQ(Util::AllGirlName().back(), "Zoey");
    const auto& girls = Util::AllGirlName();
    // The draw is random, so the test can only ask that the name is a member of the girls' list,
    // not which one it is.
    EXPECT_NE(std::find(girls.begin(), girls.end(), Util::GetDifferentEnemyName(false)), girls.end());
}

TEST(UtilTest, UrlParameters) {
    EXPECT_TRUE(Util::GetUrlParameters("https://x.org/a").empty());
    // The address must split at '?' into exactly two pieces; with none or two question marks the
    // result is empty.
    EXPECT_TRUE(Util::GetUrlParameters("a?b?c=1").empty()) << "three pieces";
    auto p = Util::GetUrlParameters("a?x=1&y");
    // A pair without '=' is dropped and the rest are kept. The size is checked before the lookup
    // because a map's subscript adds a missing key.
    EXPECT_EQ(p.size(), 1u);
    EXPECT_EQ(p["x"], "1");
    // "bad=1=2" splits into three pieces at '=' and is dropped, leaving two of the three pairs.
    // Values are returned as written, escapes included.
    auto q = Util::GetUrlParameters("wt://open?campaign=ko%20a&level=12&bad=1=2");
    EXPECT_EQ(q.size(), 2u);
    EXPECT_EQ(q["campaign"], "ko%20a") << "no decoding";
    EXPECT_EQ(q["level"], "12");
}

TEST(UtilTest, ReshuffleKeepsEveryItem) {
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
    Util::Reshuffle(v);
    // A shuffle may by chance return the starting order, so the test compares sorted contents,
    // which catches lost or doubled items, and makes no claim about the order.
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::vector<int> empty;
    Util::Reshuffle(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(TimeUtilTest, WeekDatesRunFromMonday) {
    // 2026-12-23 is a Wednesday.
    DateTime wed = DateTime::FromParts(2026, 12, 23, 15);
    // The list starts at the Monday of the given day's week and ends with that day itself, so a
    // Wednesday gives three dates and a Monday just one. The hour plays no part.
    EXPECT_EQ(TimeUtil::GetWeekDate(wed, "yyyy-MM-dd"),
              (std::vector<std::string>{"2026-12-21", "2026-12-22", "2026-12-23"}));
    EXPECT_EQ(TimeUtil::GetWeekDate(DateTime::FromParts(2026, 12, 21), "yyyyMMdd"),
              (std::vector<std::string>{"20261221"}));
    // Sunday counts as the last day of its week, not the first, so it gives all seven dates, back
    // to 28 December.
    auto sunday = TimeUtil::GetWeekDate(DateTime::FromParts(2027, 1, 3), "yyyy-MM-dd");
    ASSERT_EQ(sunday.size(), 7u);
    EXPECT_EQ(sunday.front(), "2026-12-28") << "across the year end";
}

TEST(TimeUtilTest, DayDifferences) {
    EXPECT_EQ(TimeUtil::DateDiff("2026-03-01", "2026-03-01"), 0);
    // DateDiff counts from the first argument to the second: 27 February to 2 March 2026 is 3, and
    // swapping them gives -3.
    EXPECT_EQ(TimeUtil::DateDiff("2026-02-27", "2026-03-02"), 3);
    EXPECT_EQ(TimeUtil::DateDiff("2026-03-02", "2026-02-27"), -3);
    EXPECT_EQ(TimeUtil::DateDiff("2024-02-28", "2024-03-01"), 2) << "leap day";
    DateTime a = DateTime::FromParts(2026, 1, 3, 6);
    DateTime b = DateTime::FromParts(2026, 1, 1, 18);
    // The argument order is the reverse of DateDiff: this is a minus b. The fraction is cut
    // towards zero on both sides, so -36 hours is -1 and not -2.
    EXPECT_EQ(Util::GetDifferenceDay(a, b), 1) << "36 hours truncate to one day";
    EXPECT_EQ(Util::GetDifferenceDay(b, a), -1);
}

TEST(TimeUtilTest, DatesOfMonths) {
    // The second argument counts months from the one holding the date, whose day is ignored: 1 is
    // that month alone, -1 the month before, and 2 that month and the next, here December and
    // January.
    auto feb = TimeUtil::AllDatesInAMonth(DateTime::FromParts(2028, 2, 17), 1);
    ASSERT_EQ(feb.size(), 29u);
    EXPECT_EQ(feb.front(), DateTime::FromParts(2028, 2, 1));
    EXPECT_EQ(feb.back(), DateTime::FromParts(2028, 2, 29));
    auto before = TimeUtil::AllDatesInAMonth(DateTime::FromParts(2026, 3, 15), -1);
    ASSERT_EQ(before.size(), 28u);
    EXPECT_EQ(before.front(), DateTime::FromParts(2026, 2, 1));
    EXPECT_EQ(TimeUtil::AllDatesInAMonth(DateTime::FromParts(2026, 12, 5), 2).size(), 31u + 31u);
}

TEST(DateTimeTest, CalendarFieldsAndText) {
    DateTime t = DateTime::FromParts(2024, 12, 31, 23, 59, 58);
    EXPECT_EQ(t.DayOfYear(), 366);
    // Sunday is 0, so this Tuesday is 2.
    EXPECT_EQ(t.DayOfWeek(), 2);
    EXPECT_EQ(t.ToString("yyyy-M-d HH:mm:ss"), "2024-12-31 23:59:58");
    EXPECT_EQ(DateTime::FromParts(1, 1, 1).Ticks, 0);
    EXPECT_EQ(DateTime::UnixEpoch(), DateTime::FromParts(1970, 1, 1));
    DateTime parsed;
    EXPECT_TRUE(DateTime::TryParse("2026-12-22T10:00:12Z", parsed));
    EXPECT_EQ(parsed, DateTime::FromParts(2026, 12, 22, 10, 0, 12));
    EXPECT_TRUE(DateTime::TryParse("20260301", parsed));
    EXPECT_EQ(parsed, DateTime::FromParts(2026, 3, 1));
    // Text with a valid shape but an impossible day is refused, not rolled over into March.
    EXPECT_FALSE(DateTime::TryParse("2026-02-30", parsed));
    EXPECT_FALSE(DateTime::TryParse("yesterday", parsed));
    // February has no 31st, so the day is pulled back to the last one of the month.
    EXPECT_EQ(DateTime::FromParts(2026, 1, 31).AddMonths(1), DateTime::FromParts(2026, 2, 28));
}

using ShakeTest = CoreTest;

TEST_F(ShakeTest, DampedShakeVisitsEachSwingAndEndsHome) {
    GameObject* o = GameObject::Create("Shaken");
    o->transform().SetLocalPosition({100, 50});
    bool done = false;
    // Range 20, weaken 0.5: five swings, so steps of 0.2 s and half steps of 0.1 s.
    ExtensionMethod::DoShakeLocalPosX(o->transform(), 1.2f, 20, 0.5f, [&] { done = true; });
    // Each swing goes to the other side of the start at half the previous distance: 100 + 20, 100
    // - 10, 100 + 5 and so on to 100 - 0.625, then home. The first and last moves take a half
    // step: 0.1 + 5 * 0.2 + 0.1 = 1.2 s.
    const float targets[] = {120, 90, 105, 97.5f, 101.25f, 99.375f, 100};
    Frames(6);  // 0.1 s
    EXPECT_NEAR(o->transform().localPosition().x, targets[0], 0.3f);
    for (int i = 1; i < 7; ++i) {
        // Sixty frames make a second, so a full step is 12 frames and the final half step 6.
        Frames(i == 6 ? 6 : 12);
        EXPECT_NEAR(o->transform().localPosition().x, targets[i], 0.3f) << "swing " << i;
    }
    // Two spare frames let the sequence finish and call back even if rounding leaves it just short
    // of its end.
    Frames(2);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, 50);
}

TEST_F(ShakeTest, ASmallRangeOnlyGoesOutAndBack) {
    GameObject* o = GameObject::Create("Shaken");
    auto seq = ExtensionMethod::DoShakeLocalPosX(o->transform(), 0.4f, 0.5f, 0.5f, nullptr);
    // With too little range to swing, the out and back moves still fill the whole requested time.
    EXPECT_NEAR(seq->Duration(), 0.4f, 1e-4f);
    auto wild = ExtensionMethod::DoShakeLocalPosX(o->transform(), 0.4f, 20, 1.5f, nullptr);
    EXPECT_NEAR(wild->Duration(), 0.4f, 1e-4f) << "a weaken above one cannot swing for ever";
}

using TextPosTest = CoreTest;

TEST_F(TextPosTest, CharacterCentresAndTheOrigin) {
    GameObject* o = GameObject::Create("Word");
    o->transform().SetAnchoredRect({0.5f, 0.5f}, {192, 0}, {600, 200});
    auto* text = o->AddComponent<Text>();
    text->SetText("abc");
    Frames(1);
    // The object sits 192 units right of the centre and positions come back divided by 192, hence
    // (1, 0). This is also the answer for a position the text doesn't have.
    const Vec2 origin{1, 0};
    EXPECT_EQ(TextCalPositionUtil::GetPosAtText(nullptr, *text, 0), origin);
    EXPECT_EQ(TextCalPositionUtil::GetPosAtText(nullptr, *text, 4), origin);
    const auto& chars = text->Characters();
    // Positions count from 1 while Characters() counts from 0, so position 2 reads chars[1]. Its
    // centre is divided by 192 and added to the object's own position.
    Vec2 b = TextCalPositionUtil::GetPosAtText(nullptr, *text, 2);
    EXPECT_NEAR(b.x, 1 + chars[1].center.x / 192, 1e-4f);
    EXPECT_NEAR(b.y, chars[1].center.y / 192, 1e-4f);
    EXPECT_LT(TextCalPositionUtil::GetPosAtText(nullptr, *text, 1).x, b.x);

    // After a line feed the quad used is one further on.
    text->SetText("ab\ncd");
    Frames(1);
    Vec2 d = TextCalPositionUtil::GetPosAtText(nullptr, *text, 4);
    EXPECT_NEAR(d.x, 1 + text->Characters()[3].center.x / 192, 1e-4f);
    // The string has five characters, yet position 5 already falls back to the origin.
    EXPECT_EQ(TextCalPositionUtil::GetPosAtText(nullptr, *text, 5), origin) << "no quad that far";
}
