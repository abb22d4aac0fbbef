#pragma once

#include <QString>
#include <stdexcept>

namespace px {

// An error of the database layer, carrying the engine's or the layer's own text.
class DataError : public std::runtime_error {
public:
    // `engineCode` is the engine's extended result code when the engine failed, else 0.
    explicit DataError(const QString& message, int engineCode = 0)
        : std::runtime_error(message.toStdString()), message_(message), engineCode_(engineCode) {}
    const QString& message() const { return message_; }
    int engineCode() const { return engineCode_; }

private:
    QString message_;
    int engineCode_ = 0;
};

// A save refused because another program changed the row since it was read. Its text is
// meant for the user as it stands.
class RowChangedError : public DataError {
public:
    RowChangedError()
        : DataError(QStringLiteral("The record was changed by another user since it was read. "
                                   "Refresh to see their version with your changes kept in "
                                   "it, then save again or discard your changes.")) {}
};

// The server asked for a password that none of libpq's sources gave: the program may ask
// the user for one and open again with it (Connection::setServerPassword).
class ServerPasswordNeeded : public DataError {
public:
    explicit ServerPasswordNeeded(const QString& message) : DataError(message) {}
};

// Thrown by a before-event handler to stop the operation silently.
struct Abort {};

} // namespace px
