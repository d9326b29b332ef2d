#include "app/form_controls.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace kinji {
namespace {

TEST(UpDownNumber, ReadsBlanksSignAndDecimalDigitsOnly) {
    const std::pair<std::string, std::optional<std::int16_t>> cases[] = {
        {"7", 7},
        {" 12", 12},
        {"12 ", 12},
        {"\t7\n", 7},
        {"\u300012", std::nullopt},  // an ideographic space is no blank
        {"+5", 5},
        {"-1", -1},
        {"32767", 32767},
        {"-32768", -32768},
        {"32768", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"abc", std::nullopt},
        {"--5", std::nullopt},
        {"+-5", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"１０", std::nullopt},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(UpDownNumber(text), number) << text;
}

// The degree control as the layout sets it and the start-up raises it.
class UpDownTest : public ::testing::Test {
  protected:
    void SetUp() override {
        field.OnDisplayChange = [this] { ++shown; };
        upDown.SetMax(50);
    }

    TEdit field{LayoutRow("EditKousuu")};
    TUpDown upDown{field, 0, 9, 1};
    int shown = 0;
};

// The typed text is read, never kept: a text that is not a number within the range gives the
// position last set (1, from the layout), not the last one typed.
TEST_F(UpDownTest, TypedTextOutsideTheRangeOrNotANumberGivesThePositionLastSet) {
    const std::pair<std::string, int> cases[] = {
        {"7", 7}, {"abc", 1}, {"51", 1}, {"-1", 1}, {"50", 50}, {"0", 0}, {"99999", 1}, {"１２", 1},
    };
    for (const auto& [typed, position] : cases) {
        field.Typed(typed);
        EXPECT_EQ(upDown.Position(), position) << typed;
        // Reading the position leaves what the user typed in the field.
        EXPECT_EQ(field.Text(), typed);
    }
    EXPECT_EQ(shown, 0);
}

TEST_F(UpDownTest, HeldWithinTheRangeAndShownInTheField) {
    upDown.SetPosition(49);
    upDown.Step(1);
    upDown.Step(1);
    EXPECT_EQ(upDown.Position(), 50);
    EXPECT_EQ(field.Text(), "50");
    upDown.SetPosition(-20);
    EXPECT_EQ(upDown.Position(), 0);
    upDown.Step(-1);
    EXPECT_EQ(field.Text(), "0");
    EXPECT_EQ(shown, 5);  // each setting, also one held at the end
    // A typed position is stepped from.
    field.Typed("20");
    upDown.Step(1);
    EXPECT_EQ(field.Text(), "21");
    // A screen reader's value is a step of any size.
    for (const int delta : {std::numeric_limits<int>::max(), -9, std::numeric_limits<int>::min()})
        upDown.Step(delta);
    EXPECT_EQ(field.Text(), "0");
}

TEST_F(UpDownTest, LoweringTheMaximumHoldsThePosition) {
    upDown.SetPosition(30);
    upDown.SetMax(9);
    EXPECT_EQ(upDown.Position(), 9);
    EXPECT_EQ(field.Text(), "9");
}

class ComboBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        combo.OnChange = [this] { ++changes; };
        combo.OnDisplayChange = [this] { ++shown; };
        combo.Clear();
        for (const char* item : {"a", "b", "c"}) combo.Add(item);
        combo.SetItemIndex(0);
        shown = 0;
    }

    TComboBox combo{LayoutRow("ComboBoxKansuu")};
    int changes = 0;
    int shown = 0;
};

// No user picks what the list does not hold: such a pick changes nothing.
TEST_F(ComboBoxTest, APickOfNoEntryDoesNothing) {
    for (const int index : {-1, 3, 1 << 30}) combo.Picked(index);
    EXPECT_EQ(combo.ItemIndex(), 0);
    EXPECT_EQ(combo.Text(), "a");
    EXPECT_EQ(changes, 0);
}

// A field holds at most 32,767 UTF-16 code units, as the desktop's does, cut before a character:
// a character beyond the basic plane is two of them.
TEST(FieldText, HoldsWhatTheDesktopsFieldHolds) {
    const std::string ascii(kMaxTextLength, '1');
    const std::string wide = "１";
    const std::string astral = "\U0001D465";  // 𝑥, two code units
    std::string wides;
    for (std::size_t k = 0; k < kMaxTextLength; ++k) wides += wide;
    const std::pair<std::string, std::string> cases[] = {
        {ascii, ascii},
        {ascii + "2", ascii},
        {wides + wide, wides},
        {ascii.substr(1) + astral, ascii.substr(1)},
        {ascii.substr(2) + astral, ascii.substr(2) + astral},
        {"", ""},
    };
    for (const auto& [text, held] : cases) EXPECT_EQ(FieldText(text), held) << text.size();
    TEdit field{LayoutRow("EditOne")};
    field.Typed(std::string(10'000'000, '7'));
    EXPECT_EQ(field.Text(), std::string(kMaxTextLength, '7'));
}

TEST_F(ComboBoxTest, ThePickOrTypingOfTheUserRaisesTheChange) {
    combo.Picked(2);
    EXPECT_EQ(combo.ItemIndex(), 2);
    EXPECT_EQ(combo.Text(), "c");
    combo.Typed("b");
    EXPECT_EQ(combo.ItemIndex(), -1);  // even when the text is an entry's
    EXPECT_EQ(combo.Text(), "b");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(shown, 0);
}

// The arrow keys pick the next or previous entry; from no entry (typed text) the first.
TEST_F(ComboBoxTest, ArrowKeysStepThroughTheEntries) {
    const std::pair<int, int> cases[] = {{1, 1}, {1, 2}, {1, 2}, {-1, 1}, {-1, 0}, {-1, 0}};
    for (const auto& [delta, index] : cases) {
        combo.Stepped(delta);
        EXPECT_EQ(combo.ItemIndex(), index);
    }
    EXPECT_EQ(changes, 4);  // none at either end
    combo.Typed("x");
    combo.Stepped(-1);
    EXPECT_EQ(combo.ItemIndex(), 0);
    EXPECT_EQ(combo.Text(), "a");
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(shown, 5);  // the face shows each step, which it did not make itself
}

TEST_F(ComboBoxTest, TheProgramsChangesRaiseNoChangeButAreShown) {
    EXPECT_EQ(changes, 0);
    combo.SetItemIndex(1);
    EXPECT_EQ(combo.Text(), "b");
    combo.Clear();
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_TRUE(combo.Items().empty());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(shown, 2);
}

TEST(ImageTest, PassesThePointerAndKeysOnOnlyWhileEnabled) {
    TImage image{LayoutRow("ImageZahyou")};
    int moves = 0;
    int downs = 0;
    int keys = 0;
    image.OnMouseMove = [&](std::int32_t, std::int32_t) { ++moves; };
    image.OnMouseDown = [&] { ++downs; };
    image.OnKeyDown = [&](TKey, bool) { ++keys; };
    image.MouseMove(1, 1);
    image.MouseDown();
    EXPECT_FALSE(image.KeyDown(TKey::Left, false));
    image.SetEnabled(true);
    image.MouseMove(1, 1);
    image.MouseDown();
    EXPECT_TRUE(image.KeyDown(TKey::Left, false));
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(keys, 1);
}

// A description raises a display change only when its text changes.
TEST(ImageTest, ShowsANewDescriptionOnly) {
    TImage image{LayoutRow("ImageZahyou")};
    int shown = 0;
    image.OnDisplayChange = [&] { ++shown; };
    image.SetDescription("a");
    image.SetDescription("a");
    image.SetDescription("b");
    EXPECT_EQ(image.Description(), "b");
    EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace kinji
