/*
 * Checks contacts import from a CSV file, through the Workspace command and through
 * `importContactsCsv` directly. The header must equal the contacts header apart from trailing
 * blanks. Lines are split at every comma, with quotes kept as text, and their 22 columns go to
 * People fields of the first company. Empty, nameless, duplicate and too-long lines are left out
 * and reported. A blank-only name, a database error or a cancel stops the import but keeps the
 * saved rows. The tests compare the message boxes shown with `added()` and `leftOut()` boxes and
 * count stored rows.
 */
#include "ImportFixture.h"
#include "data/MainDataModule.h"
#include "workspace/ContactsCsvImport.h"
#include "workspace/CsvHeaders.h"
#include "workspace/Workspace.h"

#include <QStringEncoder>

namespace px {
namespace {

// The header ends with CRLF so lines can be appended directly.
const QByteArray kHeader = QByteArray(kContactsCsvHeader) + "\r\n";

// A contacts line: the title, the name and Email 1 at their columns, the rest empty.
QByteArray line(const QByteArray& title, const QByteArray& name, const QByteArray& email1 = {}) {
    // 22 empty values join into 21 commas; Title is column 0, Name column 1 and Email 1 column 10.
    QByteArrayList values(22);
    values[0] = title;
    values[1] = name;
    values[10] = email1;
    return values.join(',') + "\r\n";
}

class ContactsImportTest : public ImportFixture {
protected:
    Boxes importCsv(const QByteArray& bytes) {
        // The bytes go in under the name "contacts.csv", and the boxes shown come back for
        // comparison.
        return runImport(&Workspace::importContactsFromCsv, "contacts.csv", bytes);
    }
};

TEST_F(ContactsImportTest, TheCommandAsksForACsvFileAndACancelChangesNothing) {
    openForm();
    // Cancelling the file dialog shows no box and adds no rows; the single request asks for CSV
    // files in either letter case.
    form->importContactsFromCsv(); // no scripted answer: cancelled
    ASSERT_EQ(fakes.dialogs->openRequests.size(), 1u);
    EXPECT_EQ(fakes.dialogs->openRequests[0].filter, "CSV (Comma delimited) (*.csv *.CSV)");
    EXPECT_TRUE(fakes.boxes->shown.empty());
    EXPECT_EQ(stored("People"), 0);
}

TEST_F(ContactsImportTest, TheHeaderDecidesWhetherTheFileIsRead) {
    const QByteArray body = line("Mr.", "John Smith", "jsmith");
    const struct {
        const char* label;
        QByteArray file;
        Boxes boxes;
        int contacts;
    } cases[] = {
        {"header only", kHeader, {}, 0},
        {"header with a trailing blank",
         QByteArray(kContactsCsvHeader) + " \r\n" + body,
         {added(1)},
         1},
        {"header with a tab and no line end at the end",
         QByteArray(kContactsCsvHeader) + "\t\n" + body.chopped(2),
         {added(1)},
         1},
        {"header in other letter case",
         QByteArray(kContactsCsvHeader).toUpper() + "\r\n" + body,
         {{Kind::Error, "Incompatible CSV file."}},
         0},
        {"accounts header",
         QByteArray(kAccountsCsvHeader) + "\r\n" + body,
         {{Kind::Information,
           "This is an \"Accounts\" NOT a \"Contacts\" CSV file. Please use Import -> Accounts "
           "from a CSV file... menu instead."}},
         0},
        {"separated by semicolons",
         QByteArray(kContactsCsvHeader).replace(',', ';') + "\r\n" + body,
         {{Kind::Error, "Incompatible CSV file."}},
         0},
        {"one line only", QByteArray("Title,Name"), {}, 0},
    };
    // Each case starts from no contacts and a new data module with no form.
    for (const auto& c : cases) {
        db.exec("DELETE FROM People");
        form.reset();
        data = std::make_unique<MainDataModule>();
        EXPECT_EQ(importCsv(c.file), c.boxes) << c.label;
        EXPECT_EQ(stored("People"), c.contacts) << c.label;
    }
}

TEST_F(ContactsImportTest, ALineFillsItsColumnsAndLeavesTheOtherFieldsAlone) {
    // In SQLite, concatenating a NULL gives NULL, so the result "Mr.|John Smith|jsmith||" shows
    // that empty columns are stored as empty strings, not nulls.
    EXPECT_EQ(importCsv(kHeader + line("Mr.", "John Smith", "jsmith")), Boxes{added(1)});
    EXPECT_EQ(db.scalar("SELECT Title || '|' || Name || '|' || Email1 || '|' || Profession || '|' "
                        "|| Hobbies FROM People"),
              "Mr.|John Smith|jsmith||");
    EXPECT_EQ(db.scalar("SELECT CompanyID FROM People"), firstCompany);
    // Company and Gender are not columns of the file, so they stay null.
    EXPECT_TRUE(db.scalar("SELECT Company FROM People").isNull()) << "not a column of the file";
    EXPECT_TRUE(db.scalar("SELECT Gender FROM People").isNull());

    // Every column to its field; Business Email is not imported.
    QByteArrayList values;
    // Each column gets a distinct value v0 to v21 so a misplaced column shows. Column 1 becomes a
    // name, and three extra values past the last column are ignored.
    for (int i = 0; i < 22; ++i)
        values << "v" + QByteArray::number(i);
    values[1] = "Ann Lee";
    importCsv(kHeader + values.join(',') + ",beyond,the,last\r\n");
    const char* const fields[] = {
        "Title",   "Name",          "Profession",  "JobTitle",        "HAStreet", "HACity",
        "HAState", "HAPostalCode",  "HACountry",   "HAPostOfficeBox", "Email1",   "Email2",
        nullptr,   "Mobile",        "PrimaryTel",  "TelH1",           "TelH2",    "FaxH",
        "Telex",   "AssistantName", "ManagerName", "Hobbies"};
    for (int i = 0; i < 22; ++i) {
        if (!fields[i])
            continue;
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT %1 FROM People WHERE Name = 'Ann Lee'")
                                .arg(QLatin1String(fields[i]))),
                  QString::fromLatin1(values[i]))
            << fields[i];
    }
    // Column 12 is skipped: "v12" lands in neither the business street nor Email 2.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM People WHERE BAStreet = 'v12' OR Email2 = 'v12'"), 0);
}

TEST_F(ContactsImportTest, QuotesHaveNoMeaningAndTheQuotedLineIsNamed) {
    QByteArrayList values(22);
    values[0] = "Dr.";
    values[1] = "\"Smith";
    values[2] = " John\"";
    importCsv(kHeader + line("Mr.", "Ann Lee") + values.join(',') + "\r\n");
    EXPECT_EQ(
        fakes.boxes->shown,
        (Boxes{added(2),
               leftOut("Line 3: quoted values were split at their commas; check its columns.")}));
    EXPECT_EQ(db.scalar("SELECT Profession FROM People WHERE Title = 'Dr.'"), " John\"");
    EXPECT_EQ(db.scalar("SELECT Name FROM People WHERE Title = 'Dr.'"), "\"Smith");
}

TEST_F(ContactsImportTest, DuplicatesAreLookedForOnlyWhenTheCompanyHadContacts) {
    const QByteArray twice = kHeader + line("Mr.", "John Smith", "jsmith") +
                             line("Mr.", "JOHN SMITH", "JSmith") + line("Ms.", "Ann", "ann@x");
    // Into an empty company: both copies, as the file has them.
    EXPECT_EQ(importCsv(twice), Boxes{added(3)});
    // The same file again: every line is a duplicate now, in any letter case.
    EXPECT_EQ(importCsv(twice), (Boxes{added(0), leftOut("3 duplicate(s) skipped.")}));
    EXPECT_EQ(stored("People"), 3);

    // Into a company that had contacts, a contact twice in the file is added once; the
    // length must match exactly.
    db.exec("DELETE FROM People");
    // With a contact already there, "bo" counts as a duplicate of "Bo". "Bo " and the
    // byte-order-mark name differ in length and are added, giving 3 added plus Someone for 4 rows.
    addContact("Someone", "else@x");
    form.reset();
    data = std::make_unique<MainDataModule>();
    // A name that begins with an invisible byte-order mark is another name.
    EXPECT_EQ(importCsv(kHeader + line("", "Bo", "bo@x") + line("", "bo", "BO@X") +
                        line("", "Bo ", "bo@x") +
                        line("",
                             "\xEF\xBB\xBF"
                             "Bo",
                             "bo@x")),
              (Boxes{added(3), leftOut("1 duplicate(s) skipped.")}));
    EXPECT_EQ(stored("People"), 4);
    // The mark is stored as U+FEFF at the start of the name.
    EXPECT_EQ(
        db.scalar("SELECT COUNT(*) FROM People WHERE Name = ?", {QString(QChar(0xFEFF)) + "Bo"}),
        1);
}

TEST_F(ContactsImportTest, EmptyAndNamelessLinesAreSkippedAndCounted) {
    EXPECT_EQ(
        importCsv(kHeader + "\r\n" + line("Mr.", " ") + line("Mr.", "") + line("", "Al") + "\r\n"),
        (Boxes{added(1), leftOut("2 empty line(s) skipped.\n"
                                 "2 line(s) without a name skipped.")}));
    EXPECT_EQ(names(), QStringList{"Al"});
}

TEST_F(ContactsImportTest, ANameOfBlanksStopsTheImportAndSaysWhere) {
    EXPECT_EQ(
        importCsv(kHeader + line("", "Al") + line("", "Bo") + line("", "   ") + line("", "Cy")),
        (Boxes{{Kind::Error, "The import stopped at line 4: the name is made of blanks "
                             "only. 2 record(s) were added before it."}}));
    EXPECT_EQ(names(), (QStringList{"Al", "Bo"}));
}

TEST_F(ContactsImportTest, ADatabaseErrorStopsTheImportAndKeepsWhatWasSaved) {
    open();
    // The trigger refuses only the name "Boom", and its message becomes part of the error box; the
    // form is built after it exists.
    db.exec("CREATE TRIGGER Refuse BEFORE INSERT ON People WHEN NEW.Name = 'Boom' "
            "BEGIN SELECT RAISE(ABORT, 'the disk says no'); END");
    form = std::make_unique<Workspace>(*data);
    EXPECT_EQ(importCsv(kHeader + line("", "Al") + line("", "Boom") + line("", "Cy")),
              (Boxes{{Kind::Error, "The import stopped at line 3: the disk says no. 1 record(s) "
                                   "were added before it."}}));
    EXPECT_EQ(names(), QStringList{"Al"});
}

TEST_F(ContactsImportTest, ARefusedLineAmongManyIsNamedAndWhatFollowsItIsNotReported) {
    open();
    db.exec("CREATE TRIGGER Refuse BEFORE INSERT ON People WHEN NEW.Name = 'Boom' "
            "BEGIN SELECT RAISE(ABORT, 'the disk says no'); END");
    form = std::make_unique<Workspace>(*data);
    QByteArray file = kHeader + line("", "", "");
    for (int i = 3; i <= 50; ++i) {
        if (i == 30)
            file += line("", "Boom");
        else if (i == 35)
            file += line("\"Dr", "Cy");
        else if (i == 40)
            file += line("Professor Emeritus", "Di");
        else
            file += line("", "N" + QByteArray::number(i));
    }
    // Line 2 has no name: it is reported; lines 35 and 40 come after the stop: they are not.
    EXPECT_EQ(importCsv(file),
              (Boxes{{Kind::Error, "The import stopped at line 30: the disk says no. 27 "
                                   "record(s) were added before it."},
                     leftOut("1 line(s) without a name skipped.")}));
    EXPECT_EQ(stored("People"), 27);
    // The data set also holds the 27 saved rows after the stop.
    EXPECT_EQ(data->PeopleCompanyDet->recordCount(), 27);
}

TEST_F(ContactsImportTest, TooLongValuesLeaveTheirLineOutAndAreAccountedFor) {
    const QByteArray title15 = "Professor Emer.";
    // Ten characters, one of them outside the basic plane (two UTF-16 units): it fits.
    const QByteArray title10 = QString::fromUtf8("Dr. 😀 Zoë").toUtf8();
    QByteArrayList both(22);
    both[0] = title15;
    both[1] = "Cy";
    // Column 13 is Mobile: 60 digits against 30 allowed. Both faults of that file line are joined
    // with "; " in one entry.
    both[13] = QByteArray(60, '5');
    QByteArray file = kHeader + line(title15, "Al") + line(title10, "Bo") + both.join(',') + "\r\n";
    EXPECT_EQ(importCsv(file),
              (Boxes{added(1),
                     leftOut("Line 2: 'Title' is too long (15 characters, at most 10 are "
                             "allowed).\n"
                             "Line 4: 'Title' is too long (15 characters, at most 10 are allowed); "
                             "'Mobile' is too long (60 characters, at most 30 are allowed).")}));
    EXPECT_EQ(names(), QStringList{"Bo"});
    // The multi-byte title is stored whole.
    EXPECT_EQ(db.scalar("SELECT Title FROM People"), QString::fromUtf8("Dr. 😀 Zoë"));
}

TEST_F(ContactsImportTest, TheAccountShowsTenEntriesThenHowManyMore) {
    QByteArray file = kHeader;
    for (int i = 0; i < 33; ++i)
        file += line("Professor Emeritus", "N" + QByteArray::number(i));
    const Boxes boxes = importCsv(file);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], added(0));
    const QStringList lines = boxes[1].text.split('\n');
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines.front(),
              "Line 2: 'Title' is too long (18 characters, at most 10 are allowed).");
    EXPECT_EQ(lines[9], "Line 11: 'Title' is too long (18 characters, at most 10 are allowed).");
    EXPECT_EQ(lines.back(), "… and 23 more.");
}

TEST_F(ContactsImportTest, NamesArriveAsWrittenWhateverTheFileEncoding) {
    const QString text = QString::fromUtf8(kContactsCsvHeader) + "\r\n" +
                         QString::fromUtf8(line("", "Zoë José Müller 李雷"));
    // Encodes the whole header-plus-line text in the given UTF-16 byte order.
    const auto utf16 = [&](QStringConverter::Encoding e) {
        QStringEncoder encoder(e);
        return QByteArray(encoder.encode(text));
    };
    const struct {
        const char* label;
        QByteArray file;
        QString name;
    } cases[] = {
        {"UTF-8 with BOM (a spreadsheet's CSV UTF-8)", "\xEF\xBB\xBF" + text.toUtf8(),
         QString::fromUtf8("Zoë José Müller 李雷")},
        {"UTF-16LE with BOM", "\xFF\xFE" + utf16(QStringConverter::Utf16LE),
         QString::fromUtf8("Zoë José Müller 李雷")},
        {"UTF-16BE without BOM", utf16(QStringConverter::Utf16BE),
         QString::fromUtf8("Zoë José Müller 李雷")},
        {"Windows-1252 with Mac line ends",
         QByteArray(kContactsCsvHeader) + "\r" + line("", "Zo\xEB Jos\xE9 M\xFCller").chopped(2) +
             "\r",
         QString::fromUtf8("Zoë José Müller")},
    };
    // Only the rows are cleared between cases; the same data module is reused.
    for (const auto& c : cases) {
        db.exec("DELETE FROM People");
        EXPECT_EQ(importCsv(c.file), Boxes{added(1)}) << c.label;
        EXPECT_EQ(names(), QStringList{c.name}) << c.label;
    }
}

TEST_F(ContactsImportTest, TheSettingNamesTheCodePageOfOlderFiles) {
    // The setting names the code page for lines that are not UTF-8; in one file each line is
    // decoded on its own.
    fakes.settingsFake->codePage = "Windows-1250";
    // A UTF-8 line and a Polish Windows-1250 line in one file.
    EXPECT_EQ(importCsv(kHeader + line("", "Zo\xC3\xAB") + line("", "\xA3\xF3\x64\x9F")),
              Boxes{added(2)});
    EXPECT_EQ(names(), (QStringList{QString::fromUtf8("Zoë"), QString::fromUtf8("Łódź")}));

    // An unknown code page gives an error box before any line is imported.
    fakes.settingsFake->codePage = "Klingon-42";
    EXPECT_EQ(importCsv(kHeader + line("", "Al")),
              (Boxes{{Kind::Error, "The code page \"Klingon-42\" named in the settings is not "
                                   "known."}}));
}

TEST_F(ContactsImportTest, AFileThatCannotBeReadIsReportedAndNothingIsAdded) {
    openForm();
    // The reported path uses native separators, followed by the system's reason.
    const QString missing = dir.filePath("gone.csv");
    fakes.dialogs->openResults = {missing};
    form->importContactsFromCsv();
    EXPECT_EQ(fakes.boxes->shown,
              (Boxes{{Kind::Error, QStringLiteral("Cannot open file \"%1\". No such file or "
                                                  "directory")
                                       .arg(QDir::toNativeSeparators(missing))}}));
    EXPECT_EQ(stored("People"), 0);
}

TEST_F(ContactsImportTest, TheNewContactsShowAndTheListsFollowThem) {
    addContact("Old", "old@x");
    openForm();
    QByteArrayList values(22);
    values[1] = "Ann Lee";
    values[2] = "Welder";
    importCsv(kHeader + values.join(',') + "\r\n");
    DataSet& contacts = *data->PeopleCompanyDet;
    EXPECT_EQ(contacts.recordCount(), 2);
    // The data set shows both contacts with the last one added as current, and the profession list
    // picks up the new "Welder".
    EXPECT_EQ(contacts.text("Name"), "Ann Lee") << "the last one added is current";
    EXPECT_TRUE(data->professionList().contains("Welder"));
}

TEST_F(ContactsImportTest, CancellingKeepsWhatWasAddedAndSaysHowMany) {
    open();
    QByteArray file = kHeader;
    for (int i = 0; i < 1000; ++i)
        file += line("", "N" + QByteArray::number(i));
    int asked = 0;
    // The user cancels when the progress is asked the second time.
    const ImportMessages messages =
        importContactsCsv(*data, file, LegacyCodePage::windows1252(), [&](qint64, qint64 total) {
            EXPECT_EQ(total, 1000);
            return ++asked < 2;
        });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "The import was cancelled. 511 record(s) were added.");
    EXPECT_EQ(stored("People"), 511);
}

} // namespace
} // namespace px
