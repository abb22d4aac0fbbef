#include "DatabaseFile.h"

#include "DataError.h"
#include "PasswordVerifier.h"
#include "Schema.h"
#include "Statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace px {

namespace {

QString columnType(const FieldDef& f) {
    switch (f.type) {
    case FieldType::AutoIncrement:
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case FieldType::Integer:
        return QStringLiteral("INTEGER");
    case FieldType::Boolean:
        return QStringLiteral("BOOLEAN");
    case FieldType::DateTime:
        return QStringLiteral("DATETIME");
    case FieldType::Text:
        break;
    }
    return f.size > 0 ? QStringLiteral("VARCHAR(%1)").arg(f.size) : QStringLiteral("TEXT");
}

QString createTable(const TableDef& t) {
    QStringList columns;
    for (const FieldDef& f : t.fields) {
        QString column = quoteIdentifier(f.name) + QLatin1Char(' ') + columnType(f);
        // The calendar relies on the database refusing a second row for the same day.
        if (t.name == QLatin1String("CalendarDays") && f.name == QLatin1String("Day"))
            column += QStringLiteral(" UNIQUE");
        columns << column;
    }
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(quoteIdentifier(t.name), columns.join(QLatin1String(", ")));
}

// Indexes for the links the data sets follow and the sorted lists they read.
const char* const kIndexes[] = {
    "CREATE INDEX PeopleCompany ON People (CompanyID)",
    "CREATE INDEX PeopleProfession ON People (Profession)",
    "CREATE INDEX PeopleCompanyName ON People (Company)",
    "CREATE INDEX PeopleSolution ON People (OfferedSolution)",
    "CREATE INDEX ProjectsCompany ON Projects (CompanyID)",
    "CREATE INDEX SubProjectsProject ON SubProjects (ProjectID)",
    "CREATE INDEX BusinessPerson ON Business (PersonID)",
    "CREATE INDEX BusinessSubProject ON Business (SubProjectID)",
    // A person has one role row per subproject.
    "CREATE UNIQUE INDEX BusinessPersonSubProject ON Business (PersonID, SubProjectID)",
    "CREATE INDEX HistorySubProject ON SubProjectHistory (SubProjectID, Date)",
    "CREATE INDEX FollowUpPerson ON PeopleFollowUp (PersonID)",
    "CREATE INDEX QuestionsPerson ON QuestionsMain (PersonID, QuestionID)",
    "CREATE INDEX EventsDay ON CalendarEvents (DayID)",
    "CREATE INDEX RelatedFilesAccount ON RelatedFiles (AccountID)",
};

struct ReferenceRow {
    const char* sql;
    QVariantList values;
};

std::vector<ReferenceRow> referenceRows() {
    const char* status = "INSERT INTO SubProjectStatus (SPStatusID, SPStatusName) VALUES (?, ?)";
    const char* type =
        "INSERT INTO SubProjectType (SPTypeID, SPTypeName, Comments) VALUES (?, ?, ?)";
    const char* size = "INSERT INTO SubProjectSize (ID, Name) VALUES (?, ?)";
    const char* method = "INSERT INTO FollowUpMethod (FUmethodID, FUmethodName) VALUES (?, ?)";
    return {
        {status, {1, "Opened"}},
        {status, {2, "Qualified"}},
        {status, {3, "Proposal sent"}},
        {status, {4, "Negotiation"}},
        {status, {5, "Won"}},
        {status, {6, "Lost"}},
        {type, {1, "Product", "A product sold from stock or catalogue."}},
        {type, {2, "Service", "Work done for the customer: installation, training, support."}},
        {type, {3, "Solution", "Products and services combined to meet one customer need."}},
        {size, {1, "Small"}},
        {size, {2, "Medium"}},
        {size, {3, "Large"}},
        {method, {1, "Visit"}},
        {method, {2, "Telephone"}},
        {method, {3, "Fax"}},
        {method, {4, "Email"}},
        {method, {5, "SMS"}},
        {method, {6, "Other"}},
        {"INSERT INTO Companies (Name) VALUES (?)", {"My company"}},
    };
}

void run(sqlite3* db, const QString& sql, const QVariantList& values = {}) {
    Statement s(db, sql);
    for (int i = 0; i < values.size(); ++i)
        s.bind(i + 1, values[i]);
    s.exec();
}

} // namespace

void createDatabase(const QString& path, const QString& password) {
    if (QFileInfo::exists(path))
        throw DataError(QStringLiteral("'%1' already exists; it is left as it is.").arg(path));
    // The engine would only say it is "unable to open database file".
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        throw DataError(QStringLiteral("Could not create '%1': the folder '%2' does not exist.")
                            .arg(path, QDir::toNativeSeparators(folder)));
    // Built under a temporary name and moved into place whole, so that a failure never
    // leaves a half-made database behind.
    const QString building = path + QStringLiteral(".new");
    QFile::remove(building);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(building).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        throw DataError(QStringLiteral("Could not create '%1': %2").arg(path, message));
    }
    try {
        run(db, QStringLiteral("PRAGMA journal_mode=WAL"));
        run(db, QStringLiteral("BEGIN"));
        for (const TableDef& t : schemaTables())
            run(db, createTable(t));
        for (const char* index : kIndexes)
            run(db, QString::fromLatin1(index));
        run(db, QStringLiteral("CREATE TABLE PxMeta (Name TEXT PRIMARY KEY, Value TEXT)"));
        run(db, QStringLiteral("INSERT INTO PxMeta (Name, Value) VALUES (?, ?)"),
            {QStringLiteral("SchemaVersion"), QString::number(kSchemaVersion)});
        run(db, QStringLiteral("INSERT INTO PxMeta (Name, Value) VALUES (?, ?)"),
            {QStringLiteral("PasswordVerifier"),
             QString::fromLatin1(makePasswordVerifier(password))});
        for (const ReferenceRow& r : referenceRows())
            run(db, QString::fromLatin1(r.sql), r.values);
        run(db, QStringLiteral("COMMIT"));
    } catch (const DataError&) {
        sqlite3_close(db);
        QFile::remove(building);
        throw;
    }
    sqlite3_close(db);
    if (!QFile::rename(building, path)) {
        QFile::remove(building);
        throw DataError(QStringLiteral("Could not create '%1'.").arg(path));
    }
}

} // namespace px
