#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace px {

// One stored row, immutable once built, shared by every data set whose snapshot holds
// it. The values live in one buffer so that a 100,000-contact table costs about what
// the file does.
class Row {
public:
    // Blob is what another tool may have stored: shown as its bytes read as UTF-8 text,
    // kept byte for byte so that a save can tell it is still there.
    enum class Kind : unsigned char { Null, Integer, Real, Text, Blob };

    // Builds rows one after another, reusing its buffers.
    class Builder {
    public:
        explicit Builder(int columns);
        void setNull(int column);
        void setInteger(int column, qint64 value);
        void setReal(int column, double value);
        void setText(int column, const char* utf8, int size);
        void setText(int column, const QString& text);
        void setBlob(int column, const char* bytes, int size);
        void setVariant(int column, const QVariant& value);
        // The cell of another row as it holds it, bytes and kind unchanged.
        void copyCell(int column, const Row& from, int fromColumn);
        // The row of the cells set so far (the rest null), in one allocation; the builder
        // is then empty again.
        std::shared_ptr<const Row> build(qint64 rowid);

    private:
        friend class RowBlocks;
        std::vector<quint32> offsets_;
        std::string data_;
        int next_ = 0;
        bool wideOffsets_ = false; // as finish() found the row
        void startCell(int column, Kind kind);
        void setBytes(int column, Kind kind, const char* bytes, int size);
        // Ends the row: the rest null. Returns the size of its bytes: the offsets, then
        // data_.
        size_t finish();
        void writeTo(char* buffer) const;
        void clear();
    };

    qint64 rowid() const { return rowid_; }
    int columnCount() const { return columns_; }
    Kind kind(int column) const;
    bool isNull(int column) const { return kind(column) == Kind::Null; }
    qint64 integer(int column) const; // 0 when null or text
    double real(int column) const;
    QString text(int column) const;
    // The stored text of a text cell in UTF-8, without decoding it; empty for other kinds.
    QByteArrayView utf8(int column) const;
    // The stored bytes of a text or blob cell, exactly as read; empty for other kinds.
    QByteArrayView bytes(int column) const;
    QVariant variant(int column) const;

    // Over the bytes a Builder wrote, which whoever owns the row keeps alive with it;
    // `wideOffsets` as the builder said when it finished the row.
    Row(qint64 rowid, int columns, const char* buffer, bool wideOffsets)
        : rowid_(rowid), columns_(columns), wideOffsets_(wideOffsets), buffer_(buffer) {}

private:
    // The offset of each cell and then of the cells' end, relative to the end of the
    // offsets (two bytes each, four in a row of more than 64 KiB of cells), then the
    // cells, each a kind byte followed by its value; a text's length is where the next
    // cell starts. A contact's row of sixty-odd short texts costs little more than its
    // letters.
    qint64 rowid_ = 0;
    int columns_ = 0;
    bool wideOffsets_ = false;
    const char* buffer_;
    quint32 offset(int column) const {
        if (wideOffsets_) {
            quint32 offset;
            std::memcpy(&offset, buffer_ + sizeof offset * size_t(column), sizeof offset);
            return offset;
        }
        quint16 offset;
        std::memcpy(&offset, buffer_ + sizeof offset * size_t(column), sizeof offset);
        return offset;
    }
    const char* cell(int column) const {
        return buffer_ + (wideOffsets_ ? 4 : 2) * (size_t(columns_) + 1) + offset(column);
    }
    // The bytes of a cell after its kind byte.
    qsizetype valueSize(int column) const {
        return qsizetype(offset(column + 1) - offset(column)) - 1;
    }
};

// How a value is stored: whole numbers and yes/no as integers, fractions (date-times)
// as reals, everything else as text.
Row::Kind storageKind(const QVariant& value);

using RowPtr = std::shared_ptr<const Row>;
using RowVector = std::vector<RowPtr>;

// Rows read one after another (a whole table), stored in blocks of many rows: one
// allocation per block instead of one per row. Each row shares ownership of its block,
// so it lives, like any RowPtr, as long as someone holds it.
class RowBlocks {
public:
    // Blocks start at `firstBlockBytes` and double up to the largest size: a writer that
    // adds a few rows now and then starts small, a whole table is read into large blocks.
    explicit RowBlocks(RowVector& rows, size_t firstBlockBytes = 0);
    ~RowBlocks() { flush(); }
    RowBlocks(const RowBlocks&) = delete;
    RowBlocks& operator=(const RowBlocks&) = delete;

    // Appends the row of the cells set so far in the builder (the rest null); the
    // builder is then empty again.
    void add(Row::Builder& builder, qint64 rowid);
    // Hands the rows added so far to the vector and keeps the block for more rows.
    void handOut();
    // Hands the rows added so far to the vector and ends the block, trimmed to its rows
    // when none was handed out before (done at the latest when destroyed).
    void flush();

private:
    struct Block;
    RowVector& rows_;
    std::shared_ptr<Block> block_;
    size_t nextBlockBytes_;
    size_t used_ = 0;
    int columns_ = 0;
    struct Pending {
        qint64 rowid;
        size_t offset; // in the block
        bool wideOffsets;
    };
    std::vector<Pending> pending_;
};

} // namespace px
