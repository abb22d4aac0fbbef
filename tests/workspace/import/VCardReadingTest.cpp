/*
 * Checks readVCardBook, which turns a vCard file into numbered cards with given and family names
 * plus a list of contact fields named as the People table names them. The cases cover versions 2.1
 * to 4.0: quoted-printable with soft line breaks, folding, per-value CHARSET, type parameters in
 * several spellings and PREF ranks. They also cover grouped items whose label carries the meaning,
 * backslash escapes, nested agent cards and whether a file is an address book at all. Field order
 * in the expected lists is the reader's own order, since the lists are compared whole.
 */
#include "workspace/import/VCardReading.h"

#include "QtPrinters.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace px {
namespace {

using Fields = std::vector<std::pair<QString, QString>>;

// Builds expected pairs from UTF-8 literals, so accented and CJK text can be written in the source
// as it reads.
Fields fields(std::initializer_list<std::pair<const char*, const char*>> list) {
    Fields result;
    for (const auto& [field, value] : list)
        result.emplace_back(QString::fromUtf8(field), QString::fromUtf8(value));
    return result;
}

// The cards below are written with LF; exporters write CR LF.
QByteArray crlf(const char* text) {
    // Only LF is replaced, so a CR LF already given here would become CR CR LF.
    return QByteArray(text).replace("\n", "\r\n");
}

// Windows-1252 is the fallback for values that are neither marked with a CHARSET nor valid UTF-8.
VCardBook read(const QByteArray& file) {
    return readVCardBook(file, LegacyCodePage::windows1252());
}

// Re-encodes UTF-8 test text as UTF-16; the Stateless flag alone adds no byte-order mark.
QByteArray utf16(const QByteArray& utf8, QStringConverter::Encoding encoding) {
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    return encoder.encode(QString::fromUtf8(utf8));
}

struct CardCase {
    const char* label;
    QByteArray file;
    const char* givenName;
    const char* familyName;
    Fields expected;
};

// Every case must give an address book of exactly one card, numbered from 1; the scoped trace
// labels any failure with its case.
void expectOneCard(const CardCase& c) {
    SCOPED_TRACE(c.label);
    const VCardBook book = read(c.file);
    EXPECT_TRUE(book.isAddressBook);
    ASSERT_EQ(book.cards.size(), 1u);
    EXPECT_EQ(book.cards[0].number, 1);
    EXPECT_EQ(book.cards[0].givenName, QString::fromUtf8(c.givenName));
    EXPECT_EQ(book.cards[0].familyName, QString::fromUtf8(c.familyName));
    EXPECT_EQ(book.cards[0].fields, c.expected);
}

// The first 2.1 case shows that a CHARSET on each value picks its code page, that a trailing =
// joins the next line even when it has no leading blank, and that =0D=0A puts a CR LF into the
// street. The N prefix becomes Title and LANGUAGE on N becomes Language. In the 3.0 case a folded
// line loses its one leading space or tab, the extended address follows the street after a comma,
// the preferred e-mail is Email1, and HOBBY and INTEREST join into Hobbies.
TEST(VCardReadingTest, EachExporterStyleMapsToTheContactFields) {
    // Three home voice numbers fill TelH1 and TelH2, and the third takes PrimaryTel, leaving the
    // work voice number without a field; in the CR CR LF case two home numbers come first, so the
    // work number becomes PrimaryTel. In 4.0, PREF=1 picks the language, the two best-ranked
    // e-mails fill Email1 and Email2 and the unranked one is left out. RELATED values that are
    // URIs are dropped, a friend has no field, and the tel: prefix is removed, with the PREF=1
    // home number in both PrimaryTel and TelH1.
    const CardCase cases[] = {
        {"2.1 quoted-printable with CHARSET, a soft break before a line without a blank",
         crlf(R"vcf(BEGIN:VCARD
VERSION:2.1
N;LANGUAGE=de;CHARSET=Windows-1252;ENCODING=QUOTED-PRINTABLE:M=FCller;J=F6rg;Maria;Dr.;jr.
FN;CHARSET=Windows-1252;ENCODING=QUOTED-PRINTABLE:J=F6rg M=FCller
TITLE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Gesch=C3=A4ftsf=C3=BChrer
ADR;HOME;ENCODING=QUOTED-PRINTABLE;CHARSET=Windows-1250:;;Ul. =A3=F3dzka 1=
=0D=0AKlatka B;=A3=F3d=9F;;90-001;Polska
TEL;HOME;VOICE:+48 42 111 22 33
TEL;CELL;VOICE:+48 600 100 200
X-MS-SPOUSE;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:Zo=C3=AB
EMAIL;PREF;INTERNET:joerg@example.de
END:VCARD
)vcf"),
         "Jörg", "Müller",
         fields({{"Title", "Dr."},
                 {"Language", "de"},
                 {"Spouse", "Zoë"},
                 {"HAStreet", "Ul. Łódzka 1\r\nKlatka B"},
                 {"HACity", "Łódź"},
                 {"HAPostalCode", "90-001"},
                 {"HACountry", "Polska"},
                 {"JobTitle", "Geschäftsführer"},
                 {"Email1", "joerg@example.de"},
                 {"Mobile", "+48 600 100 200"},
                 {"TelH1", "+48 42 111 22 33"}})},
        {"2.1 quoted-printable without CHARSET, a soft break across an empty line",
         crlf(R"vcf(BEGIN:VCARD
VERSION:2.1
N;ENCODING=QUOTED-PRINTABLE:Garc=C3=ADa;Jos=C3=A9;;;
X-SPOUSE;QUOTED-PRINTABLE:Mar=

=C3=ADa
ADR;HOME;QUOTED-PRINTABLE:;;Calle Mayor 3;Madrid;;28013;Espa=F1a
TEL;CELL:+34 600 000 000
END:VCARD
)vcf"),
         "José", "García",
         fields({{"Spouse", "María"},
                 {"HAStreet", "Calle Mayor 3"},
                 {"HACity", "Madrid"},
                 {"HAPostalCode", "28013"},
                 {"HACountry", "España"},
                 {"Mobile", "+34 600 000 000"}})},
        {"3.0 folded, repeated and quoted types, preferred e-mail, Flat 2", crlf(R"vcf(BEGIN:VCARD
VERSION:3.0
N:Lee;Ann;;Ms.;
FN:Ann Lee
TITLE:Head of Sales\, North
 ern Region
EMAIL;type=INTERNET;type=WORK:ann.lee@work.example
EMAIL;type=INTERNET;type=HOME;type=pref:ann@home.example
TEL;type=HOME;type=VOICE:+44 20 7946 0001
TEL;TYPE=home,voice:+44 20 7946 0002
TEL;TYPE="home,voice":+44 20 7946 0003
TEL;type=WORK;type=VOICE:+44 20 7946 0999
TEL;TYPE=HOME,FAX:+44 20 7946 0100
ADR;TYPE=HOME:;Flat 2;12 High Street;London;;SW1A 1AA;United Kingdom
ADR;TYPE=WORK:;;1 Work Road;Leeds;;LS1 1AA;United Kingdom
URL;type=WORK:https://work.example
URL;type=HOME:https://ann.exam
	ple
X-MANAGER:Bob Smith
X-ASSISTANT:Carol Jones
HOBBY:chess
INTEREST:sailing
END:VCARD
)vcf"),
         "Ann", "Lee",
         fields({{"Title", "Ms."},
                 {"HAStreet", "12 High Street, Flat 2"},
                 {"HACity", "London"},
                 {"HAPostalCode", "SW1A 1AA"},
                 {"HACountry", "United Kingdom"},
                 {"JobTitle", "Head of Sales, Northern Region"},
                 {"Email1", "ann@home.example"},
                 {"Email2", "ann.lee@work.example"},
                 {"PrimaryTel", "+44 20 7946 0003"},
                 {"HomePage", "https://ann.example"},
                 {"TelH1", "+44 20 7946 0001"},
                 {"TelH2", "+44 20 7946 0002"},
                 {"FaxH", "+44 20 7946 0100"},
                 {"ManagerName", "Bob Smith"},
                 {"AssistantName", "Carol Jones"},
                 {"Hobbies", "chess, sailing"}})},
        {"CR CR LF line ends, TEL;HOME as voice, two home numbers and a home fax",
         "BEGIN:VCARD\r\r\nVERSION:2.1\r\r\nN:Nowak;Anna\r\r\nTEL;HOME:+48 22 000 00 01\r\r\n"
         "TEL;HOME:+48 22 000 00 02\r\r\nTEL;WORK:+48 22 000 00 03\r\r\n"
         "TEL;HOME;FAX:+48 22 000 00 04\r\r\nEND:VCARD\r\r\n",
         "Anna", "Nowak",
         fields({{"PrimaryTel", "+48 22 000 00 03"},
                 {"TelH1", "+48 22 000 00 01"},
                 {"TelH2", "+48 22 000 00 02"},
                 {"FaxH", "+48 22 000 00 04"}})},
        {"4.0 RELATED as text and as URI, LANG, PREF ranks, tel: URIs", crlf(R"vcf(BEGIN:VCARD
VERSION:4.0
N:Kowalski;Jan;;;
LANG;PREF=2:en
LANG;PREF=1:pl
RELATED;TYPE=spouse:urn:uuid:f81d4fae-7dec-11d0-a765-00a0c91e6bf6
RELATED;TYPE=spouse:Ewa Kowalska
RELATED;TYPE=child;VALUE=text:Piotr
RELATED;TYPE=child:http://example.com/zofia
RELATED;TYPE=child;VALUE=text:Zofia
RELATED;TYPE=friend;VALUE=text:Adam Nowak
EMAIL;PREF=2:jan@second.example
EMAIL:jan@third.example
EMAIL;PREF=1:jan@first.example
TEL;VALUE=uri;TYPE=cell:tel:+48-600-555-0101
TEL;VALUE=uri;TYPE="voice,home";PREF=1:tel:+48-22-555-0100
END:VCARD
)vcf"),
         "Jan", "Kowalski",
         fields({{"Language", "pl"},
                 {"Spouse", "Ewa Kowalska"},
                 {"Children", "Piotr, Zofia"},
                 {"Email1", "jan@first.example"},
                 {"Email2", "jan@second.example"},
                 {"Mobile", "+48-600-555-0101"},
                 {"PrimaryTel", "+48-22-555-0100"},
                 {"TelH1", "+48-22-555-0100"}})},
        {"grouped items with labels", crlf(R"vcf(BEGIN:VCARD
VERSION:3.0
N:Appleseed;John;;;
item1.X-ABRELATEDNAMES;type=pref:Jane Appleseed
item1.X-ABLabel:_$!<Spouse>!$_
item2.X-ABLabel:_$!<Child>!$_
item2.X-ABRELATEDNAMES:Lily
item3.X-ABRELATEDNAMES:Tim
item3.X-ABLabel:_$!<Manager>!$_
ITEM4.X-ABRELATEDNAMES:Sue
item4.X-ABLABEL:_$!<Assistant>!$_
item5.URL;type=pref:https://work.example
item5.X-ABLabel:_$!<Other>!$_
item6.URL:https://john.example
item6.X-ABLabel:_$!<HomePage>!$_
item7.X-ABRELATEDNAMES:Max
item7.X-ABLabel:_$!<Friend>!$_
item8.TEL:+1 555 0100
item8.X-ABLabel:Spouse
END:VCARD
)vcf"),
         "John", "Appleseed",
         fields({{"Spouse", "Jane Appleseed"},
                 {"Children", "Lily"},
                 {"PrimaryTel", "+1 555 0100"},
                 {"HomePage", "https://john.example"},
                 {"ManagerName", "Tim"},
                 {"AssistantName", "Sue"}})},
        {"EMAIL;TLX is a telex number, never an e-mail address", crlf(R"vcf(BEGIN:VCARD
VERSION:2.1
N:Dupont;Marie
EMAIL;INTERNET:marie@example.fr
EMAIL;TLX:841234 DUPO F
EMAIL;INTERNET:marie.dupont@example.fr
X-MS-MANAGER:Paul
X-MS-ASSISTANT:Luc
X-MS-CHILD:Jeanne
X-MS-CHILD:Louis
END:VCARD
)vcf"),
         "Marie", "Dupont",
         fields({{"Children", "Jeanne, Louis"},
                 {"Email1", "marie@example.fr"},
                 {"Email2", "marie.dupont@example.fr"},
                 {"Telex", "841234 DUPO F"},
                 {"ManagerName", "Paul"},
                 {"AssistantName", "Luc"}})},
        {"a work number alone is the primary number",
         crlf("BEGIN:VCARD\nVERSION:3.0\nN:Only;Work;;;\nTEL;TYPE=WORK,VOICE:+1 555 0199\n"
              "END:VCARD\n"),
         "Work", "Only", fields({{"PrimaryTel", "+1 555 0199"}})},
        {"Evolution's relations, the first home URL and a telex TEL", crlf(R"vcf(BEGIN:VCARD
VERSION:3.0
N:Brown;Tom;;;
URL:https://first.example
URL:https://second.example
X-EVOLUTION-SPOUSE:Kate Brown
X-EVOLUTION-MANAGER:Eve
X-EVOLUTION-ASSISTANT:Ray
X-CHILD:Sam
TEL;TYPE=TLX:12345 TB
ADR;TYPE=home:;Flat 2;;Leeds;;;
END:VCARD
)vcf"),
         "Tom", "Brown",
         fields({{"Spouse", "Kate Brown"},
                 {"Children", "Sam"},
                 {"HAStreet", "Flat 2"},
                 {"HACity", "Leeds"},
                 {"HomePage", "https://first.example"},
                 {"Telex", "12345 TB"},
                 {"ManagerName", "Eve"},
                 {"AssistantName", "Ray"}})},
    };
    // The grouped case shows a label binding to its item whatever their order and however the
    // group and label name are cased; an Other or Friend label drops the value, and the TEL whose
    // plain label reads Spouse stays a phone number, PrimaryTel. EMAIL;TLX and TEL;TYPE=TLX both
    // go to Telex, a work voice number on its own is PrimaryTel, and of several URLs without a
    // type the first is HomePage.
    for (const CardCase& c : cases)
        expectOneCard(c);
}

TEST(VCardReadingTest, AWholeFileInUnicodeIsDecodedAsSuch) {
    // Exporters that write UTF-16 may still leave the CHARSET of an older version on a
    // value; the file's own encoding wins over it.
    const QByteArray card = crlf("BEGIN:VCARD\nVERSION:3.0\nN:李;雷;;;\n"
                                 "X-EVOLUTION-SPOUSE:Zoë\nTITLE;CHARSET=ISO-8859-1:Müller\n"
                                 "END:VCARD\n");
    const Fields expected = fields({{"Spouse", "Zoë"}, {"JobTitle", "Müller"}});
    // Each form of the same card, two UTF-16 and one marked UTF-8, must give the CJK names and the
    // accented fields unchanged.
    const CardCase cases[] = {
        {"UTF-16BE without BOM", utf16(card, QStringConverter::Utf16BE), "雷", "李", expected},
        {"UTF-16LE with BOM", "\xFF\xFE" + utf16(card, QStringConverter::Utf16LE), "雷", "李",
         expected},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + card, "雷", "李", expected},
    };
    for (const CardCase& c : cases)
        expectOneCard(c);
}

// Without CHARSET a value is UTF-8 when valid and Windows-1252 otherwise; a named CHARSET is
// obeyed even when the bytes do not fit it, and an unknown one falls back to the default rule.
// Quoted-printable is undone first, with hex digits in either case, and an = not followed by two
// hex digits is kept as written.
TEST(VCardReadingTest, EachValueIsDecodedByItself) {
    const struct {
        const char* label;
        QByteArray title;
        const char* expected;
    } cases[] = {
        {"UTF-8 without CHARSET", "TITLE:Zo\xC3\xAB", "Zoë"},
        {"a stray Windows-1252 byte without CHARSET", "TITLE:Zo\xEB", "Zoë"},
        {"CHARSET names the code page", "TITLE;CHARSET=ISO-8859-2:\xA3\xF3\x64\xBC", "Łódź"},
        {"CHARSET=UTF-8", "TITLE;CHARSET=utf-8:Zo\xC3\xAB", "Zoë"},
        {"CHARSET=UTF-8 decides even for a byte that is not UTF-8", "TITLE;CHARSET=UTF-8:Zo\xEB",
         "Zo\xEF\xBF\xBD"},
        {"an unknown CHARSET falls back", "TITLE;CHARSET=x-unknown:Zo\xEB", "Zoë"},
        {"quoted-printable bytes in the named code page",
         "TITLE;CHARSET=ISO-8859-2;ENCODING=QUOTED-PRINTABLE:=A3=F3d=BC", "Łódź"},
        {"lower-case hex in quoted-printable", "TITLE;ENCODING=QUOTED-PRINTABLE:Zo=c3=ab", "Zoë"},
        {"'=' without hex digits stays", "TITLE;QUOTED-PRINTABLE:1=2 =ZZ", "1=2 =ZZ"},
    };
    for (const auto& c : cases) {
        // The card has no VERSION line, so these decoding rules hold without one.
        const VCardBook book = read("BEGIN:VCARD\r\nN:X;Y\r\n" + c.title + "\r\nEND:VCARD\r\n");
        ASSERT_EQ(book.cards.size(), 1u) << c.label;
        EXPECT_EQ(book.cards[0].fields, fields({{"JobTitle", c.expected}})) << c.label;
    }
}

// The semicolons of N are split first and the escapes undone after, so an escaped semicolon stays
// inside its part. Backslash n and backslash N give LF, a doubled backslash gives one backslash
// and an escaped colon a colon, while an unknown escape keeps its backslash. In the last case the
// doubled backslash ends the family name and the semicolon after it still separates.
TEST(VCardReadingTest, BackslashEscapesAreUndoneAfterSplitting) {
    const struct {
        const char* label;
        const char* lines;
        const char* givenName;
        const char* familyName;
        const char* title;
    } cases[] = {
        {"escaped semicolon inside a part", "N:O\\;Brien;Mary\\, Ann;;;\nTITLE:x", "Mary, Ann",
         "O;Brien", "x"},
        {"line break", "N:A;B\nTITLE:one\\ntwo\\Nthree", "B", "A", "one\ntwo\nthree"},
        {"backslash and colon", "N:A;B\nTITLE:a\\\\b\\:c", "B", "A", "a\\b:c"},
        {"an unknown escape stays", "N:A;B\nTITLE:C:\\temp", "B", "A", "C:\\temp"},
        {"an escaped backslash before a separator", "N:Back\\\\;Slash\nTITLE:x", "Slash", "Back\\",
         "x"},
    };
    for (const auto& c : cases) {
        // c.lines is not passed through crlf, so the lines inside it end with bare LF and the
        // reader must accept both kinds of end in one card.
        const VCardBook book =
            read(crlf("BEGIN:VCARD\nVERSION:3.0\n") + c.lines + crlf("\nEND:VCARD\n"));
        ASSERT_EQ(book.cards.size(), 1u) << c.label;
        EXPECT_EQ(book.cards[0].givenName, QString::fromUtf8(c.givenName)) << c.label;
        EXPECT_EQ(book.cards[0].familyName, QString::fromUtf8(c.familyName)) << c.label;
        EXPECT_EQ(book.cards[0].fields, fields({{"JobTitle", c.title}})) << c.label;
    }
}

// The 2.1 photo continues on indented lines and ends at an empty line, the 3.0 photo on a folded
// line; neither lets its base64 text become a property. Card 2 has FN but no N, so its given name
// is empty, and the last END with no line end still closes card 3.
TEST(VCardReadingTest, SeveralCardsAreNumberedInFileOrder) {
    // Lower-case markers, empty lines between properties, a photo in base64 (2.1 and 3.0
    // styles), a card without N and no line end after the last END.
    const QByteArray file = crlf(R"vcf(begin:vcard
version:2.1
n:One;Card

PHOTO;ENCODING=BASE64;TYPE=JPEG:
    /9j/4AAQSkZJRgABAQEASABIAAD/2wBDAP//////////////////////////////////////////
    //////////////////////////////////////////////8QAFBABAAAAAAAAAAAAAAAAAAAAAA==

tel;cell:111
end:vcard

BEGIN:VCARD
VERSION:3.0
FN:Nobody Named
TEL:222
END:VCARD
BEGIN:VCARD
VERSION:3.0
PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQEASABIAAD/2wBDAP//////////////////
 ////////////////////////////////8QAFBABAAAAAAAAAAAAAAAAAAAAAA==
N:Three;Card;;;
TEL:333
END:VCARD)vcf");
    const VCardBook book = read(file);
    EXPECT_TRUE(book.isAddressBook);
    ASSERT_EQ(book.cards.size(), 3u);
    const struct {
        int number;
        const char* given;
        Fields fields;
    } expected[] = {
        {1, "Card", fields({{"Mobile", "111"}})},
        {2, "", fields({{"PrimaryTel", "222"}})},
        {3, "Card", fields({{"PrimaryTel", "333"}})},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(book.cards[i].number, expected[i].number);
        EXPECT_EQ(book.cards[i].givenName, QString::fromUtf8(expected[i].given)) << i;
        EXPECT_EQ(book.cards[i].fields, expected[i].fields) << i;
    }
}

// A BEGIN inside an open card ends that card, and the end of the file ends the last one, so both
// keep their numbers and their telephone.
TEST(VCardReadingTest, ACardEndsAtTheNextCardOrTheEndOfTheFile) {
    const QByteArray file = crlf("BEGIN:VCARD\nN:A;Ann\nTEL:1\nBEGIN:VCARD\nN:B;Bob\nTEL:2\n");
    const VCardBook book = read(file);
    ASSERT_EQ(book.cards.size(), 2u);
    EXPECT_EQ(book.cards[0].givenName, QStringLiteral("Ann"));
    EXPECT_EQ(book.cards[0].fields, fields({{"PrimaryTel", "1"}}));
    EXPECT_EQ(book.cards[1].number, 2);
    EXPECT_EQ(book.cards[1].givenName, QStringLiteral("Bob"));
    EXPECT_EQ(book.cards[1].fields, fields({{"PrimaryTel", "2"}}));
}

// The nested card after AGENT is skipped whole: its N and TEL change nothing and it is not
// counted, while the outer card's TEL;HOME after the nested END is still read.
TEST(VCardReadingTest, AnAgentsEmbeddedCardIsNotACardOfTheBook) {
    const QByteArray file = crlf(R"vcf(BEGIN:VCARD
VERSION:2.1
N:Boss;Big
AGENT:
BEGIN:VCARD
VERSION:2.1
N:Helper;Little
TEL:999
END:VCARD
TEL;HOME:123
END:VCARD
)vcf");
    const VCardBook book = read(file);
    ASSERT_EQ(book.cards.size(), 1u);
    EXPECT_EQ(book.cards[0].givenName, QStringLiteral("Big"));
    EXPECT_EQ(book.cards[0].fields, fields({{"TelH1", "123"}}));
}

// A file with nothing in it, or only blanks and a mark, is an empty address book; a single BEGIN
// line, even with blanks, other letter case and no END, makes a card. Text with properties but no
// BEGIN, such as CSV or binary data, is not an address book.
TEST(VCardReadingTest, OnlyAFileWithACardOrNothingIsAnAddressBook) {
    const struct {
        const char* label;
        QByteArray file;
        bool isAddressBook;
        size_t cards;
    } cases[] = {
        {"empty", "", true, 0},
        {"blank lines only", " \r\n\t\r\n\r\n", true, 0},
        {"a byte-order mark only", "\xEF\xBB\xBF", true, 0},
        {"an empty card", "BEGIN:VCARD\r\nEND:VCARD\r\n", true, 1},
        {"a marker with blanks and no END", "  Begin : VCard ", true, 1},
        {"a contacts CSV file", "Title,First Name,Last Name\r\nMr.,John,Smith\r\n", false, 0},
        {"a picture", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false, 0},
        {"properties without a card", "N:Smith;John\r\nTEL:1\r\n", false, 0},
    };
    for (const auto& c : cases) {
        const VCardBook book = read(c.file);
        EXPECT_EQ(book.isAddressBook, c.isAddressBook) << c.label;
        EXPECT_EQ(book.cards.size(), c.cards) << c.label;
    }
}

} // namespace
} // namespace px
