#pragma once

#include <QObject>
#include <QVariant>
#include <memory>

namespace px {

class Connection;
class DataSet;

// The follow-up activities of one contact, read from the file, in the order a reader
// follows a sale: by follow-up date, those without a date last, activities of the same
// moment (and the undated ones) in the order they were entered. Every field of
// PeopleFollowUp is there with its declared type, so dates show as dates. A null
// person (no contact) has none. Opened.
std::unique_ptr<DataSet> followUpActivities(Connection& connection, const QVariant& personId,
                                            QObject* parent = nullptr);

} // namespace px
