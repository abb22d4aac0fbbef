#pragma once

// Readable gtest output for the Qt values the tests compare. Qt's classes live in the
// global namespace, so that is where gtest looks for PrintTo.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& value, std::ostream* out) {
    *out << '"' << value.toStdString() << '"';
}
inline void PrintTo(const QStringList& value, std::ostream* out) {
    *out << '{';
    for (qsizetype i = 0; i < value.size(); ++i) {
        *out << (i ? ", " : "");
        PrintTo(value.at(i), out);
    }
    *out << '}';
}
inline void PrintTo(const QDate& value, std::ostream* out) {
    *out << (value.isValid() ? value.toString(Qt::ISODate).toStdString() : "invalid date");
}
inline void PrintTo(const QTime& value, std::ostream* out) {
    *out << (value.isValid() ? value.toString(QStringLiteral("HH:mm:ss")).toStdString()
                             : "invalid time");
}
inline void PrintTo(const QDateTime& value, std::ostream* out) {
    *out << (value.isValid() ? value.toString(Qt::ISODate).toStdString() : "invalid date-time");
}
inline void PrintTo(const QVariant& value, std::ostream* out) {
    *out << "QVariant(" << (value.typeName() ? value.typeName() : "invalid") << ", \""
         << value.toString().toStdString() << "\")";
}
