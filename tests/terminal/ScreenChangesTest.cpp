#include <gtest/gtest.h>

#include <random>

#include "terminal/ScreenChanges.h"

namespace kalvix {
namespace {

Cell cellOf(char ch, int foreground = 7, int background = 0) {
    return Cell{static_cast<unsigned char>(ch), Attribute::of(foreground, background)};
}

TEST(ScreenChangesTest, EachRowFromItsFirstToItsLastChangedCell) {
    Screen before;
    Screen after;
    after.at(1, 1) = cellOf('x');
    after.at(3, 10) = cellOf('a');
    after.at(3, 20) = cellOf('b');
    after.at(5, 7) = cellOf(' ', 0, 7);  // the same character in other colours
    after.at(25, 80) = cellOf('z');
    const auto changes = changesBetween(before, after);
    EXPECT_EQ(changes[0], (RowChange{1, 1}));
    EXPECT_TRUE(changes[1].none());
    EXPECT_EQ(changes[2], (RowChange{10, 20}));
    EXPECT_EQ(changes[4], (RowChange{7, 7}));
    EXPECT_EQ(changes[24], (RowChange{80, 80}));
    for (const int unchanged : {1, 3, 5, 10, 23}) {
        EXPECT_TRUE(changes[static_cast<std::size_t>(unchanged)].none()) << unchanged;
    }
    for (const RowChange& change : changesBetween(after, after)) {
        EXPECT_TRUE(change.none());
    }
}

// A terminal sent only the changes ends up showing what one sent every
// screen in full shows: random sequences of screens, each a few edits of the
// one before (text runs, colour changes, clears), as the program makes them.
TEST(ScreenChangesTest, SendingOnlyTheChangesShowsWhatAFullRedrawShows) {
    std::mt19937 random(1223);
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int sequence = 0; sequence < 200; ++sequence) {
        Screen model;
        Screen terminal;  // what the terminal shows, built from changes alone
        for (int step = 0; step < 30; ++step) {
            const int edits = pick(0, 6);
            for (int e = 0; e < edits; ++e) {
                const int kind = pick(0, 9);
                if (kind == 0) {
                    for (auto& row : model.cells) {
                        row.fill(cellOf(' ', 7, pick(0, 7)));
                    }
                    continue;
                }
                const int row = pick(1, Screen::rows);
                const int first = pick(1, Screen::columns);
                const int last = std::min(Screen::columns, first + pick(0, 30));
                const Cell cell = cellOf(static_cast<char>(pick(32, 126)), pick(0, 31), pick(0, 7));
                for (int column = first; column <= last; ++column) {
                    model.at(row, column) =
                        kind < 5 ? cell : cellOf(model.at(row, column).ch, 0, 7);
                }
            }
            const auto changes = changesBetween(terminal, model);
            for (int row = 1; row <= Screen::rows; ++row) {
                const RowChange change = changes[static_cast<std::size_t>(row - 1)];
                if (change.none()) {
                    continue;
                }
                // The run starts and ends on a changed cell.
                ASSERT_NE(terminal.at(row, change.firstColumn), model.at(row, change.firstColumn));
                ASSERT_NE(terminal.at(row, change.lastColumn), model.at(row, change.lastColumn));
                for (int column = change.firstColumn; column <= change.lastColumn; ++column) {
                    terminal.at(row, column) = model.at(row, column);
                }
            }
            ASSERT_EQ(terminal.cells, model.cells) << "sequence " << sequence << ", step " << step;
        }
    }
}

}  // namespace
}  // namespace kalvix
