#include "data/Row.h"

#include <gtest/gtest.h>

namespace px {
namespace {

// Rows of a text, a number and a null, the text `size` bytes of one letter.
void addRow(Row::Builder& builder, int size, char letter, qint64 number) {
    const std::string text(size_t(size), letter);
    builder.setText(0, text.data(), size);
    builder.setInteger(1, number);
}

void expectRow(const Row& row, qint64 rowid, int size, char letter, qint64 number) {
    EXPECT_EQ(row.rowid(), rowid);
    EXPECT_EQ(row.columnCount(), 3);
    EXPECT_EQ(row.bytes(0), QByteArray(size, letter));
    EXPECT_EQ(row.integer(1), number);
    EXPECT_TRUE(row.isNull(2));
}

TEST(RowTest, ABuiltRowHoldsItsCellsAndOutlivesItsBuilder) {
    RowPtr row;
    {
        Row::Builder builder(3);
        addRow(builder, 5, 'a', 42);
        row = builder.build(7);
    }
    expectRow(*row, 7, 5, 'a', 42);
    EXPECT_EQ(row->kind(0), Row::Kind::Text);
    EXPECT_EQ(row->kind(1), Row::Kind::Integer);
}

// Enough rows for several blocks, one of them larger than a block by itself; each row
// keeps its cells after the rows beside it are gone.
TEST(RowTest, RowsBuiltInBlocksReadBackAndLiveAsLongAsTheyAreHeld) {
    const struct {
        int size;
        char letter;
    } rows[] = {{0, 'x'}, {300000, 'b'}, {3 << 20, 'c'}, {700000, 'd'}, {12, 'e'}, {900000, 'f'}};
    RowVector all;
    {
        RowBlocks blocks(all);
        Row::Builder builder(3);
        for (int repeat = 0; repeat < 3; ++repeat)
            for (int i = 0; i < int(std::size(rows)); ++i) {
                addRow(builder, rows[i].size, rows[i].letter, repeat * 100 + i);
                blocks.add(builder, repeat * 100 + i + 1);
            }
    }
    ASSERT_EQ(all.size(), 3 * std::size(rows));
    for (size_t n = 0; n < all.size(); ++n) {
        const int repeat = int(n / std::size(rows)), i = int(n % std::size(rows));
        expectRow(*all[n], repeat * 100 + i + 1, rows[i].size, rows[i].letter, repeat * 100 + i);
    }
    const RowPtr kept = all[4];
    const RowPtr large = all[2];
    all.clear();
    expectRow(*kept, 5, 12, 'e', 4);
    expectRow(*large, 3, 3 << 20, 'c', 2);
}

// A row's cells are found through offsets of two bytes up to 64 KiB of cells and of four
// beyond: rows on both sides of that size, with every kind of cell after the large text.
TEST(RowTest, RowsOnEitherSideOf64KiBKeepEveryCell) {
    // Cells besides the text: its kind byte, the number's 9 bytes, the null's byte, and
    // the last text's kind byte and 3 letters.
    constexpr int kOtherBytes = 1 + 9 + 1 + 1 + 3;
    for (const int size : {0, 65535 - kOtherBytes, 65536 - kOtherBytes, 200000}) {
        Row::Builder builder(5);
        const std::string text(size_t(size), 'w');
        builder.setText(0, text.data(), size);
        builder.setReal(1, -2.5);
        builder.setNull(2);
        builder.setText(3, "end", 3);
        const RowPtr row = builder.build(1);
        SCOPED_TRACE(size);
        EXPECT_EQ(row->bytes(0), QByteArray(size, 'w'));
        EXPECT_EQ(row->real(1), -2.5);
        EXPECT_TRUE(row->isNull(2));
        EXPECT_EQ(row->text(3), "end");
        EXPECT_TRUE(row->isNull(4)) << "a cell never set is null";
        EXPECT_EQ(row->bytes(4), QByteArrayView());
    }
}

// A writer hands its rows out a few at a time while its block fills: each row handed out
// keeps its cells however many rows join the block after it, and blocks grow from the
// first size given.
TEST(RowTest, RowsHandedOutBeforeTheirBlockIsFullStayAsTheyWere) {
    RowVector out;
    RowPtr first;
    {
        RowBlocks blocks(out, 256);
        Row::Builder builder(3);
        for (int i = 0; i < 5000; ++i) {
            addRow(builder, i % 40, char('a' + i % 26), i);
            blocks.add(builder, i + 1);
            if (i % 7 == 0)
                blocks.handOut();
            if (i == 0)
                first = out.front();
        }
    }
    ASSERT_EQ(out.size(), 5000u);
    for (int i = 0; i < 5000; ++i)
        expectRow(*out[size_t(i)], i + 1, i % 40, char('a' + i % 26), i);
    out.clear();
    expectRow(*first, 1, 0, 'a', 0);
}

} // namespace
} // namespace px
