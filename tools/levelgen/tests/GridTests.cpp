/*
 * Covers the crossword grid from text to geometry: parsing and formatting layouts, finding broken
 * placement rules, building a grid word by word and reducing it to an outline. Parsing and rule
 * checking are separate steps, so a layout can parse and still have faults. The builder tests link
 * the two by passing each placement it offers through GridFaults.
 */
#include "tools/levelgen/Grid.h"

#include <gtest/gtest.h>

namespace levelgen {
namespace {

bool HasFault(const std::vector<std::string>& faults, const std::string& part)
{
    for (const auto& f : faults) {
        if (f.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(Layout, ParsesTheShortGrammar)
{
    std::string error;
    // The header gives width 5 and height 4. "eat,0,0,1" then means down, row 0, column 1. The box
    // is larger than the words need, which the parser accepts and GridFaults would report.
    auto layout = ParseLayout("5_4_tea,1,0,0|eat,0,0,1", &error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(layout->width, 5);
    EXPECT_EQ(layout->height, 4);
    ASSERT_EQ(layout->answers.size(), 2u);
    EXPECT_EQ(layout->answers[1].answer, "eat");
    EXPECT_FALSE(layout->answers[1].horizontal);
    EXPECT_EQ(layout->answers[1].col, 1);
    EXPECT_EQ(FormatLayout(*layout), "5_4_tea,1,0,0|eat,0,0,1");
    // Empty pieces are dropped, as the game reads them.
    EXPECT_TRUE(ParseLayout("5__4_tea,1,0,0", &error));

    // These fail on form alone: no answers, a width that is not a number, too few or too many
    // fields, a direction other than 0 or 1, a negative row, and a third header number.
    for (const char* bad : {"5_4", "", "a_4_tea,1,0,0", "5_4_tea,1,0", "5_4_tea,2,0,0", "5_4_tea,1,-1,0",
                            "5_4_tea,1,0,0,0", "5_4_7_tea,1,0,0"}) {
        EXPECT_FALSE(ParseLayout(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(Layout, GridFaultsNameEachBrokenRule)
{
    struct Case {
        const char* layout;
        const char* fault; // empty: valid
    };
    // In the "dog" row the box is tight and no words touch, which leaves the missing crossing. In
    // the "dot" row each word crosses one other, but columns 3 and 4 are empty, so two separate
    // groups remain. The 4_4 row has letters in just 3 by 3 cells.
    const Case cases[] = {
        {"3_3_cat,1,0,0|act,0,0,1", ""},
        {"3_3_cat,1,1,0|act,0,0,0", ""},
        {"3_3_cat,1,0,0|tea,0,0,1", "crossing mismatch at row 0, column 1"},
        // Parallel words one row apart touch everywhere.
        {"3_2_cat,1,0,0|act,1,1,0", "stray letters"},
        // A word directly continuing another in its line.
        {"6_3_cat,1,0,0|tea,1,0,3|eat,0,0,4", "stray letters"},
        {"7_3_cat,1,0,0|dog,1,2,4", "crosses no other answer"},
        {"8_3_cat,1,0,0|act,0,0,1|dog,1,0,5|dot,0,0,5", "unconnected parts"},
        {"3_2_cat,1,0,0|act,0,0,1", "leaves the 3x2 grid"},
        {"4_4_cat,1,0,0|act,0,0,1", "not the tight bounding box"},
        {"12_3_cat,1,0,0", "outside"},
        {"3_3_cat,1,0,0|cat,1,0,0", "appears twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto layout = ParseLayout(c.layout, &error);
        // Every row must parse, including the faulty ones; otherwise GridFaults would not be what
        // is tested.
        ASSERT_TRUE(layout) << c.layout << ": " << error;
        const auto faults = GridFaults(*layout);
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << c.layout << ": " << (faults.empty() ? "" : faults[0]);
        } else {
            EXPECT_TRUE(HasFault(faults, c.fault)) << c.layout << " should report " << c.fault;
        }
    }
}

TEST(GridBuilder, RefusesPlacementsThatTouchOrExtend)
{
    GridBuilder grid;
    grid.PlaceFirst("cat", true); // row 0, columns 0-2
    int crossings = 0;
    // The word covers rows -1 to 1, so its c lands on the c of "cat", the one crossing counted.
    // Negative coordinates are allowed while building.
    EXPECT_TRUE(grid.CanPlace("act", false, -1, 0, 11, 11, &crossings));
    EXPECT_EQ(crossings, 1);
    EXPECT_FALSE(grid.CanPlace("tea", false, 0, 1, 11, 11, nullptr)) << "letter disagrees";
    EXPECT_FALSE(grid.CanPlace("dog", true, 1, 0, 11, 11, nullptr)) << "parallel and touching, no crossing";
    EXPECT_FALSE(grid.CanPlace("tea", true, 0, 2, 11, 11, nullptr)) << "same line overlap";
    EXPECT_FALSE(grid.CanPlace("tea", false, 0, 3, 11, 11, nullptr)) << "beside the end of cat";
    // Both words together span 3 by 3 cells, which exceeds the limit of 2.
    EXPECT_FALSE(grid.CanPlace("act", false, -1, 0, 3, 2, nullptr)) << "over the size limit";

    grid.Place("act", false, -1, 0); // column 0, rows -1..1
    // A down word in column 1 would run alongside act.
    EXPECT_FALSE(grid.CanPlace("tab", false, -1, 1, 11, 11, nullptr));
    const auto spots = grid.Spots("tea", 11, 11);
    ASSERT_FALSE(spots.empty());
    // Each spot is tried on a copy, so the spots stay independent and grid still holds two words
    // for the final comparison.
    for (const auto& spot : spots) {
        GridBuilder copy = grid;
        copy.Place("tea", spot.horizontal, spot.row, spot.col);
        const auto faults = GridFaults(copy.ToLayout());
        EXPECT_TRUE(faults.empty()) << FormatLayout(copy.ToLayout()) << ": " << faults.front();
    }
    const AnswerLayout layout = grid.ToLayout();
    // The layout is shifted to start at row 0, moving "act" from row -1 to 0 and "cat" from row 0
    // to 1. "act" is listed first although "cat" was placed first.
    EXPECT_EQ(FormatLayout(layout), "3_3_act,0,0,0|cat,1,1,0");
}

TEST(Grid, ShapeIsTheOutlineWithoutLetters)
{
    const auto tutorial = ParseLayout("3_3_cat,1,0,0|act,0,0,1", nullptr);
    const auto other = ParseLayout("3_3_owl,1,0,0|low,0,0,2", nullptr);
    const auto same = ParseLayout("3_3_dog,1,0,0|god,0,0,1", nullptr);
    ASSERT_TRUE(tutorial && other && same);
    // The text is the size, then one group per row with '#' for a filled cell and '.' for an empty
    // one. "low" hangs from column 2 instead of column 1, so its rows would read "..#" and the
    // shapes differ.
    EXPECT_EQ(GridShape(*tutorial), "3x3/###/.#./.#.");
    EXPECT_EQ(GridShape(*tutorial), GridShape(*same));
    EXPECT_NE(GridShape(*tutorial), GridShape(*other));
}

} // namespace
} // namespace levelgen
