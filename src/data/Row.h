#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace px {

// One stored row, immutable once built, shared by every data set whose snapshot holds
// it. The values live in one buffer so that a 100,000-contact table costs about what
// the file does.
class Row {
public:
    enum class Kind : unsigned char { Null, Integer, Real, Text };

    class Builder {
    public:
        explicit Builder(int columns);
        void setNull(int column);
        void setInteger(int column, qint64 value);
        void setReal(int column, double value);
        void setText(int column, const char* utf8, int size);
        void setText(int column, const QString& text);
        void setVariant(int column, const QVariant& value);
        std::shared_ptr<const Row> build(qint64 rowid);

    private:
        std::vector<quint32> offsets_;
        QByteArray data_;
        int next_ = 0;
        void startCell(int column, Kind kind);
    };

    qint64 rowid() const { return rowid_; }
    int columnCount() const { return int(offsets_.size()); }
    Kind kind(int column) const;
    bool isNull(int column) const { return kind(column) == Kind::Null; }
    qint64 integer(int column) const; // 0 when null or text
    double real(int column) const;
    QString text(int column) const;
    QVariant variant(int column) const;

private:
    Row() = default;
    qint64 rowid_ = 0;
    std::vector<quint32> offsets_;
    QByteArray data_;
    const char* cell(int column) const { return data_.constData() + offsets_[size_t(column)]; }
};

using RowPtr = std::shared_ptr<const Row>;
using RowVector = std::vector<RowPtr>;

} // namespace px
