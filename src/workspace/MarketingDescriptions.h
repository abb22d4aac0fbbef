#pragma once

#include <QString>
#include <QStringList>

namespace px::descriptions {

// The explanatory texts beside the three marketing lists of a contact, one per value of
// the matching list in px::lists, in the same order.
const QStringList& prospectingMethod();
const QStringList& approachType();
const QStringList& innovation();

// The text explaining `value` of `values`; empty when the value is not in the list
// (nothing chosen, or a stored text the list does not know).
QString describe(const QStringList& values, const QStringList& descriptions, const QString& value);

} // namespace px::descriptions
