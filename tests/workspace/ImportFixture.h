#pragma once

#include "WorkspaceFixture.h"
#include "workspace/Workspace.h"

#include <QFile>
#include <QTemporaryDir>

namespace px {

using Kind = FakeMessageBoxes::Kind;
using Shown = FakeMessageBoxes::Shown;
using Boxes = std::vector<Shown>;

inline Shown added(int count) {
    return {Kind::Information, QStringLiteral("%1 record(s) added.").arg(count)};
}
// The second box: what the import left out.
inline Shown leftOut(const QString& text) {
    return {Kind::Information, text};
}

// Runs the workspace's import commands on files written for the test, with the file
// dialog and the message boxes of the fakes.
class ImportFixture : public WorkspaceFixture {
protected:
    QTemporaryDir dir;
    std::unique_ptr<Workspace> form;
    qint64 firstCompany = 0;

    void SetUp() override {
        firstCompany = db.scalar("SELECT MIN(CompanyID) FROM Companies").toLongLong();
    }
    void openForm() {
        open();
        form = std::make_unique<Workspace>(*data);
    }
    void addContact(const QString& name, const QString& email1) {
        db.insert("People", {{"CompanyID", firstCompany}, {"Name", name}, {"Email1", email1}});
    }
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Runs the command on a file holding these bytes; returns the boxes it showed.
    Boxes runImport(void (Workspace::*command)(), const QString& fileName,
                    const QByteArray& bytes) {
        if (!form)
            openForm();
        fakes.boxes->shown.clear();
        fakes.dialogs->openResults = {write(fileName, bytes)};
        (form.get()->*command)();
        return fakes.boxes->shown;
    }
    QStringList column(const char* sql) {
        const QString all =
            db.scalar(QStringLiteral("SELECT group_concat(v, '|') FROM (%1)").arg(sql)).toString();
        return all.isEmpty() ? QStringList() : all.split('|');
    }
    QStringList names() { return column("SELECT Name AS v FROM People ORDER BY PersonID"); }
};

} // namespace px
