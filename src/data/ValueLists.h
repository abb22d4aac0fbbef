#pragma once

#include <QStringList>

namespace px::lists {

// The fixed texts stored in the profile fields of People and PeopleFollowUp, in the
// order every list, filter and analysis shows them.
const QStringList& gender();
const QStringList& household();
const QStringList& titles();
const QStringList& prospectingMethod();
const QStringList& educationLevel();
const QStringList& income();
const QStringList& addressChoice(); // MailingAddress, BillingAddress
const QStringList& companySize();
const QStringList& industry();
const QStringList& importance(); // CustoemrImportance, Accounts.Importance
const QStringList& personType();
const QStringList& approachType();
const QStringList& innovation();
const QStringList& contactMethod();
const QStringList& saleStatus();
const QStringList& roleInSale();

// The two texts of People.Breminder and People.Areminder, read by both programs.
inline constexpr const char* kFlagTrue = "TRUE";
inline constexpr const char* kFlagFalse = "FALSE";

} // namespace px::lists
