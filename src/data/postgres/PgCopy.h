#pragma once

#include "data/SqlEngine.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace px {

class PgEngine;

// Rows sent to one table with COPY ... FROM STDIN in the server's text form, which costs
// the server a fraction of what INSERT statements do: no statement to read and plan for
// every few rows, no parameters to convert one by one.
class PgCopy : public EngineCopy {
public:
    // With an empty `keyColumn`, the rows are written with the columns given only, keys
    // included where they are among them, and newKeys() is refused.
    PgCopy(PgEngine& engine, const QString& table, const QString& keyColumn,
           const QStringList& columns);

    std::vector<qint64> newKeys(int count) override;
    void addNull() override;
    void addInteger(qint64 value) override;
    void addReal(double value) override;
    void addText(QByteArrayView utf8) override;
    void endRow() override;
    void write() override;

private:
    PgEngine& engine_;
    QByteArray copy_;    // the COPY statement
    QString keyCounter_; // the name of the key column's sequence, quoted as a text
    QByteArray rows_;    // the rows added since the last write, in COPY's text form
    bool rowStarted_ = false;

    void separate();
    void send();
};

} // namespace px
