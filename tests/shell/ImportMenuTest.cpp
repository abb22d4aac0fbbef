// The Import menu of a started Pellucor runs the workspace's imports.
#include "RecordingViewer.h"
#include "TestDatabase.h"
#include "data/MainDataModule.h"
#include "platform/doubles/FakePlatform.h"
#include "shell/MainWindow.h"
#include "shell/PellucorStartup.h"
#include "workspace/CsvHeaders.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace px {
namespace {

using Shown = FakeMessageBoxes::Shown;
using Kind = FakeMessageBoxes::Kind;

// Starts a whole program on a test database before each test. Files offered to the open dialog are
// written to a temporary folder.
class ImportMenuTest : public ::testing::Test {
protected:
    ScopedFakePlatform fakes;
    TestDatabase db;
    RecordingViewer viewer;
    QTemporaryDir dir;
    std::unique_ptr<PellucorStartup> startup;

    void SetUp() override {
        startup = std::make_unique<PellucorStartup>(db.folder() + "Pellucor", &viewer);
        ASSERT_TRUE(startup->start());
    }
    void TearDown() override { startup.reset(); }

    // Answers the next open dialog with a file holding these bytes.
    void offerFile(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The fake open dialog answers its next request with this file only.
        fakes.dialogs->openResults = {file.fileName()};
    }
};

TEST_F(ImportMenuTest, EachCommandImportsItsKindOfFile) {
    MainWindow& menu = *startup->mainWindow;
    // A row of 22 empty fields. The copy below puts the name in the second field and leaves the
    // rest empty.
    const QByteArrayList contacts(22);
    QByteArrayList ann = contacts;
    ann[1] = "Ann Lee";
    offerFile("contacts.csv", QByteArray(kContactsCsvHeader) + "\r\n" + ann.join(',') + "\r\n");
    menu.importContactsCsvAction->trigger();

    offerFile("accounts.csv", QByteArray(kAccountsCsvHeader) + "\r\nAcme,Large\r\n");
    menu.importAccountsCsvAction->trigger();

    // In the vCard N field the family name comes first. The name is stored given name first, as
    // "Bo Ng".
    offerFile("book.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Ng;Bo;;;\r\nEND:VCARD\r\n");
    menu.importAddressBookAction->trigger();

    // Each import reports one added record in an information box, three boxes in all.
    const Shown one{Kind::Information, "1 record(s) added."};
    EXPECT_EQ(fakes.boxes->shown, (std::vector<Shown>{one, one, one}));
    ASSERT_EQ(fakes.dialogs->openRequests.size(), 3u);
    EXPECT_EQ(fakes.dialogs->openRequests[0].filter, "CSV (Comma delimited) (*.csv *.CSV)");
    EXPECT_EQ(fakes.dialogs->openRequests[1].filter, "CSV (Comma delimited) (*.csv *.CSV)");
    EXPECT_EQ(fakes.dialogs->openRequests[2].filter, "vCard address book (*.vcf *.vcard)");
    EXPECT_EQ(db.scalar("SELECT group_concat(Name, '|') FROM People"), "Ann Lee|Bo Ng");
    EXPECT_EQ(db.scalar("SELECT AccountName FROM Accounts"), "Acme");
    // The data module's open people dataset counts both people, so the imports reach it as well as
    // the tables.
    EXPECT_EQ(startup->dataModule->PeopleCompanyDet->recordCount(), 2);
}

} // namespace
} // namespace px
