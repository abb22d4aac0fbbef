#pragma once

#include "QtPrinters.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

struct sqlite3;

namespace px {

// A fresh Pellucor.px in a temporary folder of its own, made by the same code as
// newdb. Tests never share a file.
class TestDatabase {
public:
    static constexpr const char* kPassword = "Px#05";

    TestDatabase();
    ~TestDatabase();

    QString folder() const; // with its trailing separator
    QString path() const;
    QString connectionString(const QString& password = QString::fromLatin1(kPassword)) const;

    // Direct SQL on the file, for setting up rows and checking what was written.
    void exec(const QString& sql, const QVariantList& values = {});
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    QByteArray bytes() const;

private:
    QTemporaryDir dir_;
    sqlite3* db_ = nullptr;
    sqlite3* handle();
};

} // namespace px
