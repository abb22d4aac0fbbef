#pragma once

#include <QString>

namespace px {

inline constexpr const char* kJetProvider = "Microsoft.Jet.OLEDB.4.0";
inline constexpr const char* kDatabaseFileName = "Pellucor.px";

// The folder of the program's executable, with its trailing separator. The database
// file is looked for there, never in the working directory.
QString programFolder(const QString& executablePath);

// The folder of Pellucor.px, with its trailing separator. A program whose folder holds
// one (its build folder, a portable copy) keeps using it, and so does a program that is
// not installed and may write its folder. An installed program (in <prefix>/bin beside
// <prefix>/share/pellucor, or in a folder it cannot write) keeps each user's database in
// that user's data folder: <userDataHome>/pellucor/.
QString databaseFolder(const QString& executablePath, const QString& userDataHome);

// "Provider=...;User ID=Admin;Data Source=<folder>Pellucor.px;Mode=Share Deny None;
// Jet OLEDB:Database Password="<password>";" The folder goes in unchanged, unquoted.
QString buildConnectionString(const QString& folder, const QString& password);

struct ConnectionSettings {
    QString provider;
    QString userId;
    QString dataSource;
    QString mode;
    QString password;
};

// Reads the keys back. A value runs up to the next known key, so a folder that holds
// ';' or '=' still reads whole.
ConnectionSettings parseConnectionString(const QString& text);

} // namespace px
