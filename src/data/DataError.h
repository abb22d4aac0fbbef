#pragma once

#include <QString>
#include <stdexcept>

namespace px {

// An error of the database layer, carrying the engine's or the layer's own text.
class DataError : public std::runtime_error {
public:
    explicit DataError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// A save refused because another program changed the row since it was read. Its text is
// meant for the user as it stands.
class RowChangedError : public DataError {
public:
    RowChangedError()
        : DataError(QStringLiteral("The record was changed by another user since it was read. "
                                   "Refresh to see the changes, then make yours again.")) {}
};

// Thrown by a before-event handler to stop the operation silently.
struct Abort {};

} // namespace px
