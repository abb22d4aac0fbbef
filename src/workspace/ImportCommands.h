#pragma once

class QWidget;

namespace px {

class MainDataModule;

// The import commands as the user runs them: the open-file dialog, reading the file, a
// progress dialog with Cancel for an import that takes a while, and the boxes the
// import ends with.
enum class ImportKind { ContactsCsv, AccountsCsv, ContactsVCard };
void runImportCommand(ImportKind kind, MainDataModule& data, QWidget* parent);

} // namespace px
