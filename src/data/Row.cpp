/*
 * Stores a table row as one compact run of bytes and reads its cells back as any kind. A Builder
 * takes cells in column order, each a kind byte followed by its value, then writes a table of 16-
 * or 32-bit offsets, one per column plus the end, ahead of the cells. build gives a row an
 * allocation of its own, while RowBlocks packs many rows into large blocks that the rows' pointers
 * keep alive. The accessors convert each stored kind to the one asked for.
 */
#include "Row.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <new>
#include <type_traits>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace px {

// One offset per column for the builder's whole life; the reserve only guesses 16 bytes per cell.
Row::Builder::Builder(int columns) : offsets_(size_t(columns), 0) {
    data_.reserve(size_t(columns) * 16);
}

void Row::Builder::startCell(int column, Kind kind) {
    // Cells must come in column order: each cell's end is the next one's start.
    Q_ASSERT(column == next_);
    offsets_[size_t(column)] = quint32(data_.size());
    data_.push_back(char(kind));
    next_ = column + 1;
}

void Row::Builder::setNull(int column) {
    startCell(column, Kind::Null);
}

// The value's eight bytes are copied raw in the machine's byte order and read back the same way
// with memcpy.
void Row::Builder::setInteger(int column, qint64 value) {
    startCell(column, Kind::Integer);
    data_.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void Row::Builder::setReal(int column, double value) {
    startCell(column, Kind::Real);
    data_.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void Row::Builder::setBytes(int column, Kind kind, const char* bytes, int size) {
    startCell(column, kind);
    // An empty or negative size stores the kind byte alone, so an empty text cell takes one byte.
    if (size > 0)
        data_.append(bytes, size_t(size));
}

void Row::Builder::setText(int column, const char* utf8, int size) {
    setBytes(column, Kind::Text, utf8, size);
}

void Row::Builder::setBlob(int column, const char* bytes, int size) {
    setBytes(column, Kind::Blob, bytes, size);
}

void Row::Builder::copyCell(int column, const Row& from, int fromColumn) {
    switch (from.kind(fromColumn)) {
    case Kind::Null:
        setNull(column);
        break;
    case Kind::Integer:
        setInteger(column, from.integer(fromColumn));
        break;
    case Kind::Real:
        setReal(column, from.real(fromColumn));
        break;
    case Kind::Text:
    case Kind::Blob: {
        // Text and blob bytes move as they are, with no decoding, and keep their kind.
        const QByteArrayView bytes = from.bytes(fromColumn);
        setBytes(column, from.kind(fromColumn), bytes.data(), int(bytes.size()));
        break;
    }
    }
}

void Row::Builder::setText(int column, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    setText(column, utf8.constData(), int(utf8.size()));
}

// Invalid or null gives Null, booleans and integers give Integer, and float and double give Real;
// every other type, byte arrays included, is stored as its toString() text.
Row::Kind storageKind(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return Row::Kind::Null;
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Row::Kind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return Row::Kind::Real;
    default:
        return Row::Kind::Text;
    }
}

void Row::Builder::setVariant(int column, const QVariant& value) {
    switch (storageKind(value)) {
    case Kind::Null:
        setNull(column);
        break;
    case Kind::Integer:
        setInteger(column, value.toLongLong());
        break;
    case Kind::Real:
        setReal(column, value.toDouble());
        break;
    case Kind::Text:
        setText(column, value.toString());
        break;
    case Kind::Blob: {
        const QByteArray bytes = value.toByteArray();
        setBlob(column, bytes.constData(), int(bytes.size()));
        break;
    }
    }
}

size_t Row::Builder::finish() {
    // Columns never set become Null, so every offset is rewritten for each row and clear need not
    // reset them.
    while (next_ < int(offsets_.size()))
        setNull(next_);
    // No offset exceeds the data size, so 16 bits hold them while the cells fit in 65535 bytes.
    // Example: 3 columns with 100 cell bytes take 2 × 4 + 100 = 108 bytes.
    wideOffsets_ = data_.size() > 0xFFFF;
    return (wideOffsets_ ? 4 : 2) * (offsets_.size() + 1) + data_.size();
}

namespace {
template <class Offset>
char* writeOffsets(char* buffer, const std::vector<quint32>& offsets, size_t end) {
    for (const quint32 offset : offsets) {
        const Offset o = Offset(offset);
        std::memcpy(buffer, &o, sizeof o);
        buffer += sizeof o;
    }
    const Offset o = Offset(end);
    std::memcpy(buffer, &o, sizeof o);
    return buffer + sizeof o;
}
} // namespace

void Row::Builder::writeTo(char* buffer) const {
    char* cells = wideOffsets_ ? writeOffsets<quint32>(buffer, offsets_, data_.size())
                               : writeOffsets<quint16>(buffer, offsets_, data_.size());
    std::memcpy(cells, data_.data(), data_.size());
}

void Row::Builder::clear() {
    data_.clear();
    next_ = 0;
}

namespace {
// The row's header and its bytes in one allocation.
struct alignas(Row) RowSpace {
    unsigned char bytes[sizeof(Row)];
};
static_assert(std::is_trivially_destructible_v<Row>);
} // namespace

std::shared_ptr<const Row> Row::Builder::build(qint64 rowid) {
    const size_t size = finish();
    // One unit holds the Row header, then enough whole units follow for the bytes: were a unit 32
    // bytes, 108 bytes would take 1 + 4 = 5 units.
    const size_t units = 1 + (size + sizeof(RowSpace) - 1) / sizeof(RowSpace);
    auto space = std::make_shared_for_overwrite<RowSpace[]>(units);
    char* bytes = reinterpret_cast<char*>(space.get() + 1);
    writeTo(bytes);
    // Built in place in the first unit; being trivially destructible it needs no destructor, and
    // the returned pointer shares the whole allocation.
    const Row* row = new (space.get()) Row(rowid, int(offsets_.size()), bytes, wideOffsets_);
    clear();
    return std::shared_ptr<const Row>(std::move(space), row);
}

// ---------------------------------------------------------------- blocks

namespace {
// Large enough that a table costs a few hundred allocations, small enough that the space
// left at the end of each is nothing beside the rows.
// (and the size of a huge page where the system has them).
constexpr size_t kBlockBytes = size_t(2) << 20;

struct FreeBytes {
    void operator()(char* bytes) const { std::free(bytes); }
};
using BlockBytes = std::unique_ptr<char, FreeBytes>;

// A whole table is written once into new memory: in huge pages the system maps it in a
// few hundred steps instead of one per 4 KiB page.
BlockBytes blockBytes(size_t size) {
#ifdef __linux__
    // On Linux a full-size block is aligned to its own size and advised into huge pages.
    if (size == kBlockBytes) {
        void* bytes = std::aligned_alloc(kBlockBytes, kBlockBytes);
        if (bytes)
            madvise(bytes, kBlockBytes, MADV_HUGEPAGE);
        if (!bytes)
            throw std::bad_alloc();
        return BlockBytes(static_cast<char*>(bytes));
    }
#endif
    // At least one byte, so an empty request is not taken for a failed allocation.
    auto* bytes = static_cast<char*>(std::malloc(std::max<size_t>(size, 1)));
    if (!bytes)
        throw std::bad_alloc();
    return BlockBytes(bytes);
}
} // namespace

struct RowBlocks::Block {
    BlockBytes bytes;
    size_t size = 0;
    // A deque: rows handed out point into it while later rows join it.
    std::deque<Row> rows;
};

// A zero first size means a full block; any other is capped at it.
RowBlocks::RowBlocks(RowVector& rows, size_t firstBlockBytes)
    : rows_(rows),
      nextBlockBytes_(firstBlockBytes ? std::min(firstBlockBytes, kBlockBytes) : kBlockBytes) {}

void RowBlocks::add(Row::Builder& builder, qint64 rowid) {
    const size_t size = builder.finish();
    // Cells are read with memcpy: no alignment is needed between rows.
    if (!block_ || used_ + size > block_->size) {
        flush();
        block_ = std::make_shared<Block>();
        // A row larger than the next block size gets a block of exactly its size. Sizes then
        // double up to the cap, e.g. 64 KiB, 128 KiB, … 2 MiB.
        block_->size = std::max(nextBlockBytes_, size);
        block_->bytes = blockBytes(block_->size);
        nextBlockBytes_ = std::min(nextBlockBytes_ * 2, kBlockBytes);
        used_ = 0;
    }
    builder.writeTo(block_->bytes.get() + used_);
    // Rows stay pending, and rows_ does not see them, until handOut or flush.
    pending_.push_back({rowid, used_, builder.wideOffsets_});
    used_ += size;
    builder.clear();
    columns_ = int(builder.offsets_.size());
}

void RowBlocks::handOut() {
    if (!block_)
        return;
    // The rows' places are fixed from here: each row's pointer shares the block.
    for (const Pending& p : pending_) {
        // The deque keeps earlier rows in place as this one joins, and each RowPtr keeps the block
        // alive after block_ is reset.
        const Row& row = block_->rows.emplace_back(p.rowid, columns_,
                                                   block_->bytes.get() + p.offset, p.wideOffsets);
        rows_.push_back(RowPtr(block_, &row));
    }
    pending_.clear();
}

void RowBlocks::flush() {
    if (!block_)
        return;
    // The bytes may move only while no row points into them. Example: a 2 MiB block with 300 KiB
    // used has more than 256 KiB free, so its rows are copied into a 300 KiB allocation.
    if (block_->rows.empty() && block_->size - used_ > block_->size / 8) {
        // The last block of a table: no larger than its rows, for the many small tables.
        BlockBytes exact = blockBytes(used_);
        std::memcpy(exact.get(), block_->bytes.get(), used_);
        block_->bytes = std::move(exact);
        block_->size = used_;
    }
    handOut();
    block_.reset();
    used_ = 0;
}

Row::Kind Row::kind(int column) const {
    return Kind(*cell(column));
}

qint64 Row::integer(int column) const {
    const char* c = cell(column);
    switch (Kind(*c)) {
    case Kind::Integer: {
        qint64 v;
        std::memcpy(&v, c + 1, sizeof v);
        return v;
    }
    case Kind::Real: {
        double v;
        std::memcpy(&v, c + 1, sizeof v);
        // A real is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
        return qint64(v);
    }
    case Kind::Text:
    case Kind::Blob:
        // Text is parsed after trimming; " 12.5" or "abc" gives 0, as does Null.
        return text(column).trimmed().toLongLong();
    case Kind::Null:
        break;
    }
    return 0;
}

double Row::real(int column) const {
    const char* c = cell(column);
    switch (Kind(*c)) {
    case Kind::Real: {
        double v;
        std::memcpy(&v, c + 1, sizeof v);
        return v;
    }
    case Kind::Integer:
        return double(integer(column));
    case Kind::Text:
    case Kind::Blob:
        return text(column).trimmed().toDouble();
    case Kind::Null:
        break;
    }
    return 0.0;
}

QString Row::text(int column) const {
    const char* c = cell(column);
    switch (Kind(*c)) {
    case Kind::Text:
    case Kind::Blob:
        return QString::fromUtf8(c + 1, valueSize(column));
    case Kind::Integer:
        return QString::number(integer(column));
    case Kind::Real:
        // 17 significant digits parse back to the same double: 0.1 reads as 0.10000000000000001.
        return QString::number(real(column), 'g', 17);
    case Kind::Null:
        break;
    }
    return {};
}

QByteArrayView Row::utf8(int column) const {
    // Only a Text cell counts as UTF-8 here; a Blob gives an empty view, unlike bytes().
    return kind(column) == Kind::Text ? bytes(column) : QByteArrayView();
}

QByteArrayView Row::bytes(int column) const {
    const char* c = cell(column);
    if (Kind(*c) != Kind::Text && Kind(*c) != Kind::Blob)
        return {};
    return QByteArrayView(c + 1, valueSize(column));
}

// Text and Blob both come back as a QString, and Null as an invalid QVariant.
QVariant Row::variant(int column) const {
    switch (kind(column)) {
    case Kind::Integer:
        return QVariant(integer(column));
    case Kind::Real:
        return QVariant(real(column));
    case Kind::Text:
    case Kind::Blob:
        return QVariant(text(column));
    case Kind::Null:
        break;
    }
    return {};
}

} // namespace px
