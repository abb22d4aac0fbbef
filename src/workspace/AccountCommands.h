#pragma once

#include <QDate>
#include <QString>

namespace px {

class DataSet;

// What the Accounts page does to its data sets, apart from the windows.
namespace AccountCommands {

// The search box: makes current the first account whose AccountName begins with the
// text, in any letter case (an empty text matches the first account); when none does
// the current account stays. Then re-reads the accounts.
void searchByName(DataSet& accounts, const QString& text);

// The related file's buttons: each puts the row into edit (a new row on an empty set)
// and leaves it unsaved, for the navigator's post or a move to save.
void setFileDate(DataSet& files, const QDate& date);
// Stores the chosen file and marks the row's Open cell "OPEN FILE".
void setFilePath(DataSet& files, const QString& path);

// Hands the current related file to the desktop as a document (never run). When it
// cannot be opened, also for an empty path, says "File not found. Please check the file
// path." in an error box. True when it was opened.
bool openFile(const DataSet& files);

} // namespace AccountCommands
} // namespace px
