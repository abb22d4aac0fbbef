/*
 * Tests importing contacts from a vCard address book through ImportFixture, feeding bytes as a
 * chosen file and checking the boxes returned and the People rows stored. card() builds each
 * version 3.0 card from an N value and extra lines. The tests cover field mapping, the given-name
 * and duplicate rules, how too-long values and stops are worded, the cap on the left-out summary,
 * input that is no address book, and a UTF-16 book.
 */
#include "ImportFixture.h"

#include <QStringEncoder>

namespace px {
namespace {

// N holds the name parts separated by semicolons, as vCard orders them: family, given, additional,
// prefix, suffix. rest goes between N and END.
QByteArray card(const QByteArray& n, const QByteArray& rest = {}) {
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nN:" + n + "\r\n" + rest + "END:VCARD\r\n";
}

class AddressBookImportTest : public ImportFixture {
protected:
    // A test can pass another file name to see it quoted in the error.
    Boxes importBook(const QByteArray& bytes, const QString& fileName = "contacts.vcf") {
        return runImport(&Workspace::importContactsFromAddressBook, fileName, bytes);
    }
};

TEST_F(AddressBookImportTest, TheCommandAsksForAVCardFile) {
    openForm();
    // Calling the command itself shows the open dialog request and its filter. The fake dialog
    // returns nothing, so no box follows.
    form->importContactsFromAddressBook();
    ASSERT_EQ(fakes.dialogs->openRequests.size(), 1u);
    EXPECT_EQ(fakes.dialogs->openRequests[0].filter, "vCard address book (*.vcf *.vcard)");
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST_F(AddressBookImportTest, ACardBecomesAContactWithEveryMappedFieldSet) {
    EXPECT_EQ(importBook(card("Lee;Ann;;Ms.;", "EMAIL;TYPE=internet:ann@lee.example\r\n"
                                               "TEL;TYPE=cell:+44 7700 900123\r\n"
                                               "TITLE:Buyer\r\n")),
              Boxes{added(1)});
    // The prefix becomes Title, and given then family becomes Name. Since || with NULL gives NULL
    // in SQLite, the non-null result shows that Hobbies and Spouse are stored as empty text.
    EXPECT_EQ(db.scalar("SELECT Name || '|' || Title || '|' || Email1 || '|' || Mobile || '|' || "
                        "JobTitle || '|' || Hobbies || '|' || Spouse FROM People"),
              "Ann Lee|Ms.|ann@lee.example|+44 7700 900123|Buyer||");
    // Contacts go to the fixture's first company.
    EXPECT_EQ(db.scalar("SELECT CompanyID FROM People"), firstCompany);
    EXPECT_TRUE(db.scalar("SELECT Profession FROM People").isNull()) << "not a field of a card";
}

TEST_F(AddressBookImportTest, TheNameRuleAndTheDuplicateRule) {
    // Into an empty company every card with a given name is added, copies included.
    const QByteArray book = card(";Ann;;;") + card("Lee;;;;") + card("Lee;Ann;;;") +
                            card("LEE;ANN;;;") + card("Lee; ;;;") +
                            "BEGIN:VCARD\r\nFN:No N\r\n"
                            "END:VCARD\r\n";
    // Three cards are skipped: the empty given name, the blank given name and the card with no N
    // line. A card with only a given name is kept, which is where the trailing space in "Ann "
    // comes from. The two names that differ only in case are both added.
    EXPECT_EQ(importBook(book),
              (Boxes{added(3), leftOut("3 card(s) without a given name skipped.")}));
    EXPECT_EQ(names(), (QStringList{"Ann ", "Ann Lee", "ANN LEE"}));
    // Again: each is there already, in any letter case.
    EXPECT_EQ(importBook(book), (Boxes{added(0), leftOut("3 duplicate(s) skipped.\n"
                                                         "3 card(s) without a given name "
                                                         "skipped.")}));
    // The second run adds nothing.
    EXPECT_EQ(stored("People"), 3);
}

TEST_F(AddressBookImportTest, TooLongValuesNameTheCardAndABlankNameStops) {
    // 31 digits, one over the 30 allowed for Mobile. The entry names the card by number and by
    // given then family name.
    EXPECT_EQ(importBook(card("Lee;Ann;;;", "TEL;CELL:" + QByteArray(31, '9') + "\r\n") +
                         card("Ng;Bo;;;")),
              (Boxes{added(1), leftOut("Card 1 (Ann Lee): 'Mobile' is too long (31 characters, "
                                       "at most 30 are allowed).")}));
    // A name of blanks only stops the whole import at that card instead of skipping it. The
    // earlier card stays added and the later one is never read.
    EXPECT_EQ(importBook(card("Roe;Cy;;;") + card(";  ;;;") + card("Fay;Di;;;")),
              (Boxes{{Kind::Error, "The import stopped at card 2: the name is made of blanks "
                                   "only. 1 record(s) were added before it."}}));
    EXPECT_EQ(names(), (QStringList{"Bo Ng", "Cy Roe"}));
}

TEST_F(AddressBookImportTest, ALabelQuotesOnlyTheStartOfAName) {
    const QByteArray tooLongMobile = "TEL;CELL:" + QByteArray(31, '9') + "\r\n";
    const QByteArray longGiven(250000, 'G');
    // A label quotes at most 30 characters of the name, then an ellipsis. Card 1 shows thirty G's,
    // and card 2 is cut where the escaped line break starts. Card 3 ends mid family name at 30 (22
    // + 1 + 7), and card 4 fits whole. Card 1's length 250004 is 250000 G's, a space and the
    // three-letter family name.
    EXPECT_EQ(
        importBook(card("Lee;" + longGiven + ";;;") +
                   card("Lee;Ann\\nof the second line;;;", tooLongMobile) +
                   card("Featherstonehaugh;Bartholomew-Maximilian;;;", tooLongMobile) +
                   card("Lee;Ann Lee;;;", tooLongMobile)),
        (Boxes{added(0),
               leftOut("Card 1 (GGGGGGGGGGGGGGGGGGGGGGGGGGGGGG…): 'Name' is too long (250004 "
                       "characters, at most 255 are allowed).\n"
                       "Card 2 (Ann…): 'Mobile' is too long (31 characters, at most 30 are "
                       "allowed).\n"
                       "Card 3 (Bartholomew-Maximilian Feather…): 'Mobile' is too long (31 "
                       "characters, at most 30 are allowed).\n"
                       "Card 4 (Ann Lee Lee): 'Mobile' is too long (31 characters, at most 30 "
                       "are allowed).")}));

    // The stop names the card the same way.
    db.exec("CREATE TRIGGER Refuse BEFORE INSERT ON People WHEN NEW.Name LIKE 'Bart%' "
            "BEGIN SELECT RAISE(ABORT, 'the disk says no'); END");
    // The trigger refuses this insert. The database's message appears in the stop text, with the
    // card labelled as above.
    EXPECT_EQ(importBook(card("Featherstonehaugh;Bartholomew-Maximilian;;;")),
              (Boxes{{Kind::Error, "The import stopped at card 1 (Bartholomew-Maximilian "
                                   "Feather…): the disk says no. 0 record(s) were added before "
                                   "it."}}));
}

TEST_F(AddressBookImportTest, TheAccountOfWhatWasLeftOutFitsOnAScreen) {
    // Every value of every card too long: each entry names two of them and counts the rest.
    QByteArray book;
    // 300 characters is over every limit; the name joins given and family into 601 (300 + 1 +
    // 300).
    const QByteArray tooLong(300, 'x');
    for (int i = 0; i < 40; ++i)
        book += card(tooLong + ";" + tooLong + ";;" + tooLong + ";",
                     "TITLE:" + tooLong + "\r\nEMAIL:" + tooLong + "\r\nTEL;CELL:" + tooLong +
                         "\r\nURL:" + tooLong + "\r\n");
    const Boxes boxes = importBook(book);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], added(0));
    const QStringList lines = boxes[1].text.split('\n');
    // Ten card entries, then one closing line that counts the other 30 of the 40 cards.
    ASSERT_EQ(lines.size(), 11);
    // Each entry names the first two too-long values and counts the other four.
    EXPECT_EQ(lines.front(),
              "Card 1 (xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…): 'Name' is too long (601 characters, at "
              "most 255 are allowed); 'Title' is too long (300 characters, at most 10 are "
              "allowed); 4 more value(s) are too long.");
    EXPECT_EQ(lines.back(), "… and 30 more.");
}

TEST_F(AddressBookImportTest, AFileThatIsNoAddressBookIsNamedWithoutItsFolder) {
    // Only the file name appears in the error, never its folder.
    EXPECT_EQ(importBook("Title,Name\r\nMr.,Al\r\n", "people.csv"),
              (Boxes{{Kind::Error, "'people.csv' is not a vCard address book."}}));
    // An empty file counts as a book with no cards, so no box at all, not even an added count.
    EXPECT_EQ(importBook("", "empty.vcf"), Boxes{}) << "an address book without cards";
    EXPECT_EQ(stored("People"), 0);
}

TEST_F(AddressBookImportTest, AUtf16BookFromAnotherProgramArrivesAsWritten) {
    const QString text = QString::fromUtf8(card("Müller;Zoë;;;") + card("李;雷;;;"));
    QStringEncoder encoder(QStringConverter::Utf16BE);
    // The bytes are UTF-16 big-endian, and the names must come out unchanged.
    EXPECT_EQ(importBook(encoder.encode(text)), Boxes{added(2)});
    EXPECT_EQ(names(), (QStringList{QString::fromUtf8("Zoë Müller"), QString::fromUtf8("雷 李")}));
}

} // namespace
} // namespace px
