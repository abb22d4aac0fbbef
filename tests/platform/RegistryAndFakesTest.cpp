/*
 * Tests the global service registry and the fakes that stand in for the platform services.
 * ScopedFakePlatform installs a full set of fakes through installPlatform and puts the previous
 * set back when it leaves scope, so nested scopes stack. installPlatform swaps in a Platform and
 * returns the one it replaced. Accessors such as clock() die with a message naming the service
 * when its slot is empty. Each fake records every call in order and answers from a script set on
 * its public fields.
 */
#include "QtPrinters.h"
#include "platform/Platform.h"
#include "platform/doubles/FakePlatform.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace px {
namespace {

TEST(Registry, ScopedFakePlatformInstallsEveryFakeAndRestoresThePrevious) {
    ScopedFakePlatform outer;
    // The accessors return references, so comparing addresses proves the very fake object is
    // installed, not just one of the same type.
    EXPECT_EQ(&messageBoxes(), outer.boxes);
    EXPECT_EQ(&px::shell(), outer.shell);
    EXPECT_EQ(&fileDialogs(), outer.dialogs);
    EXPECT_EQ(&fileSystem(), outer.files);
    EXPECT_EQ(&screen(), outer.screenFake);
    EXPECT_EQ(&regional(), outer.regionalFake);
    EXPECT_EQ(&clock(), outer.clockFake);
    EXPECT_EQ(&settings(), outer.settingsFake);
    EXPECT_EQ(&trays(), outer.traysFake);
    {
        ScopedFakePlatform inner;
        // A nested scope builds its own fakes, so its clock is a different object from the outer
        // one.
        EXPECT_NE(inner.clockFake, outer.clockFake);
        EXPECT_EQ(&clock(), inner.clockFake);
        EXPECT_EQ(&messageBoxes(), inner.boxes);
    }
    // Once the inner scope ends, the outer scope's fakes are back in every slot.
    EXPECT_EQ(&clock(), outer.clockFake);
    EXPECT_EQ(&messageBoxes(), outer.boxes);
    EXPECT_EQ(&settings(), outer.settingsFake);
}

TEST(Registry, InstallReturnsThePreviousServices) {
    ScopedFakePlatform fakes;
    Platform replacement = makeFakePlatform();
    // The raw pointer is taken before the move, since ownership passes to the registry.
    Clock* replacementClock = replacement.clock.get();
    // The returned Platform now owns the scope's fakes, keeping them alive while they are
    // uninstalled.
    Platform previous = installPlatform(std::move(replacement));
    EXPECT_EQ(previous.clock.get(), fakes.clockFake);
    EXPECT_EQ(previous.messageBoxes.get(), fakes.boxes);
    EXPECT_EQ(&clock(), replacementClock);

    // Reinstalling the saved set hands back the replacement, so the fakes are current again when
    // the scope ends.
    Platform returned = installPlatform(std::move(previous));
    EXPECT_EQ(returned.clock.get(), replacementClock);
    EXPECT_EQ(&clock(), fakes.clockFake);
}

TEST(RegistryDeathTest, UsingAServiceNobodyInstalledFailsLoudly) {
    { ScopedFakePlatform fakes; } // and leaves nothing behind
    EXPECT_DEATH(clock(), "no Clock service is installed");
    EXPECT_DEATH(messageBoxes(), "no MessageBoxes service is installed");
    // EXPECT_DEATH runs the block in a child process, so the partial install never reaches the
    // parent. It shows that a single empty slot fails on its own, even while the other services
    // are present.
    EXPECT_DEATH(
        {
            Platform partial = makeFakePlatform();
            partial.settings.reset();
            installPlatform(std::move(partial));
            settings();
        },
        "no Settings service is installed");
}

TEST(FakeMessageBoxes, RecordsEveryBoxAndAnswersFromTheScript) {
    ScopedFakePlatform fakes;
    // Each ask takes the next answer, whatever its kind, while show takes none. The fifth call
    // finds the script empty and answers false.
    fakes.boxes->answers = {true, false, true};

    EXPECT_TRUE(messageBoxes().askYesNo(QStringLiteral("Delete the client \"Avery\"?")));
    EXPECT_FALSE(messageBoxes().askNoYesToAll(QStringLiteral("Replace reminders.pxb?")));
    messageBoxes().show(MessageKind::Error, QStringLiteral("The disk is full."));
    EXPECT_TRUE(messageBoxes().askNoYesToAll(QStringLiteral("Replace notes.pxb?")));
    EXPECT_FALSE(messageBoxes().askYesNo(QStringLiteral("Unscripted?")));
    messageBoxes().show(MessageKind::Plain, QStringLiteral("Done."));

    using Kind = FakeMessageBoxes::Kind;
    // show is recorded with a kind taken from its MessageKind, in the same list and order as the
    // asks.
    const std::vector<FakeMessageBoxes::Shown> expected{
        {Kind::YesNo, QStringLiteral("Delete the client \"Avery\"?")},
        {Kind::NoYesToAll, QStringLiteral("Replace reminders.pxb?")},
        {Kind::Error, QStringLiteral("The disk is full.")},
        {Kind::NoYesToAll, QStringLiteral("Replace notes.pxb?")},
        {Kind::YesNo, QStringLiteral("Unscripted?")},
        {Kind::Plain, QStringLiteral("Done.")},
    };
    EXPECT_EQ(fakes.boxes->shown, expected);
    EXPECT_TRUE(fakes.boxes->answers.empty());
}

TEST(Fakes, ScriptedDialogsShellClockAndSettings) {
    ScopedFakePlatform fakes;
    // Save results are used in order. openFileName has no scripted result, so it gives nullopt but
    // is still recorded.
    fakes.dialogs->saveResults = {QStringLiteral("/tmp/out.pxb"), std::nullopt};
    EXPECT_EQ(fileDialogs().saveFileName(QStringLiteral("Back Up"),
                                         QStringLiteral("Pellucor Backup (*.pxb)"),
                                         QStringLiteral("Pellucor.pxb")),
              QStringLiteral("/tmp/out.pxb"));
    EXPECT_EQ(fileDialogs().saveFileName(QStringLiteral("Back Up"), QString()), std::nullopt);
    EXPECT_EQ(fileDialogs().openFileName(QStringLiteral("Restore"), QString()), std::nullopt);
    using Request = FakeFileDialogs::Request;
    // Arguments left out are recorded as empty strings, so a request always has all three parts.
    EXPECT_EQ(
        fakes.dialogs->saveRequests,
        (std::vector<Request>{{QStringLiteral("Back Up"), QStringLiteral("Pellucor Backup (*.pxb)"),
                               QStringLiteral("Pellucor.pxb")},
                              {QStringLiteral("Back Up"), QString(), QString()}}));
    EXPECT_EQ(fakes.dialogs->openRequests,
              (std::vector<Request>{{QStringLiteral("Restore"), QString(), QString()}}));

    EXPECT_TRUE(px::shell().openUrl(QUrl(QStringLiteral("mailto:avery@example.com"))));
    // Setting fail makes later shell calls return false, yet they are still recorded in opened.
    fakes.shell->fail = true;
    EXPECT_FALSE(px::shell().startProgram(QStringLiteral("beaconet"), {QStringLiteral("-q")}));
    using What = FakeShell::What;
    EXPECT_EQ(fakes.shell->opened,
              (std::vector<FakeShell::Call>{
                  {What::Url, QStringLiteral("mailto:avery@example.com"), {}},
                  {What::Program, QStringLiteral("beaconet"), {QStringLiteral("-q")}}}));

    EXPECT_EQ(clock().now(), QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
    // advance counts in seconds: 90 moves the fixed start time from 9:00:00 to 9:01:30.
    fakes.clockFake->advance(90);
    EXPECT_EQ(clock().now(), QDateTime(QDate(2026, 3, 14), QTime(9, 1, 30)));

    EXPECT_EQ(screen().logicalDotsPerInch(), 96);
    EXPECT_EQ(screen().height(), 1024);
    EXPECT_EQ(settings().databasePassword(), QStringLiteral("Px#05"));
    EXPECT_EQ(settings().makerHomePage(), QStringLiteral("https://www.orrindale.com/"));
}

TEST(FakeFileSystem, WorksOnDiskAndFailsWhereTold) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString a = dir.filePath(QStringLiteral("a.pxb"));
    const QString b = dir.filePath(QStringLiteral("b.pxb"));
    const QString c = dir.filePath(QStringLiteral("c.pxb"));
    {
        QFile file(a);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("alpha");
    }
    ScopedFakePlatform fakes;
    // failOn with a path fails that operation for that path only; the copy to c still goes through
    // on disk.
    fakes.files->failOn(FakeFileSystem::Op::Copy, b);

    EXPECT_FALSE(fileSystem().copy(a, b));
    EXPECT_FALSE(QFile::exists(b));
    EXPECT_TRUE(fileSystem().copy(a, c));
    EXPECT_TRUE(QFile::exists(c));
    // failOn without a path fails every call of that operation until clearFailures.
    fakes.files->failOn(FakeFileSystem::Op::Exists);
    EXPECT_FALSE(fileSystem().exists(c));
    fakes.files->clearFailures();
    EXPECT_TRUE(fileSystem().exists(c));
    EXPECT_TRUE(fileSystem().remove(c));

    using Op = FakeFileSystem::Op;
    // Each record holds the operation, its source, its target (empty for one-path operations) and
    // the result it returned.
    EXPECT_EQ(fakes.files->calls, (std::vector<FakeFileSystem::Call>{
                                      {Op::Copy, a, b, false},
                                      {Op::Copy, a, c, true},
                                      {Op::Exists, c, QString(), false},
                                      {Op::Exists, c, QString(), true},
                                      {Op::Remove, c, QString(), true},
                                  }));
}

} // namespace
} // namespace px
