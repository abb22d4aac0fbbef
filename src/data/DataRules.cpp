#include "DataRules.h"

#include "AlertTime.h"
#include "DataError.h"
#include "MainDataModule.h"

namespace px {

namespace {

void reopen(DataSet& dataSet) {
    dataSet.close();
    dataSet.open();
}

// A name box whose text is blank stops the save without a message; the user is put
// back in the box.
void checkName(const MainDataModule::NameBox& box, const DataSet& row, const char* field) {
    const QString text = box.text ? box.text() : row.text(QString::fromLatin1(field));
    if (!text.trimmed().isEmpty())
        return;
    if (box.focus)
        box.focus();
    throw Abort{};
}

void subprojectRules(MainDataModule& m) {
    m.SubProjectsDetail->AfterInsert = [](DataSet& ds) {
        ds.setValue(QStringLiteral("SizeID"), 2);
        ds.setValue(QStringLiteral("SubProjectTypeID"), 3);
    };
    m.SubProjectsDetail->BeforePost = [](DataSet& ds) {
        if (ds.integer(QStringLiteral("SubProjectTypeID")) == 0)
            ds.setValue(QStringLiteral("SubProjectTypeID"), 1);
        if (ds.integer(QStringLiteral("SizeID")) == 0)
            ds.setValue(QStringLiteral("SizeID"), 1);
    };

    // The history always shows the current subproject's rows.
    auto showCurrentSubproject = [&m](DataSet& history) {
        history.close();
        history.setParameter(QStringLiteral("SPID"),
                             m.SubProjectsDetail->value(QStringLiteral("SubProjectID")));
        history.open();
    };
    m.SubProjectHistoryQ->AfterInsert = [&m](DataSet& history) {
        // A subproject still being inserted gets its key first.
        DataSet& subproject = *m.SubProjectsDetail;
        subproject.edit();
        subproject.post();
        history.setValue(QStringLiteral("SubProjectID"),
                         subproject.value(QStringLiteral("SubProjectID")));
        history.setValue(QStringLiteral("SubProjectStatusID"), 1);
    };
    m.SubProjectHistoryQ->AfterPost = showCurrentSubproject;
    m.SubProjectHistoryQ->AfterRefresh = showCurrentSubproject;
}

void roleRules(MainDataModule& m) {
    // The two-step CompanyName lookup reads these two.
    auto refreshLookups = [&m](DataSet&) {
        reopen(*m.CompaniesTableEX);
        reopen(*m.PeopleTableEX);
    };
    m.PeopleDetail->BeforePost = [](DataSet& roles) { refuseSecondRole(roles); };
    m.PeopleDetail->AfterPost = refreshLookups;
    m.PeopleDetail->AfterDelete = refreshLookups;
}

void contactRules(MainDataModule& m) {
    // PeopleTable is the source of every person-name lookup.
    auto refreshPeople = [&m](DataSet&) { reopen(*m.PeopleTable); };
    m.PeopleCompanyDet->AfterInsert = refreshPeople;
    m.PeopleCompanyDet->AfterEdit = refreshPeople;
    m.PeopleCompanyDet->AfterDelete = refreshPeople;
    m.PeopleCompanyDet->BeforePost = [&m](DataSet& ds) {
        checkName(m.contactNameBox(), ds, "Name");
    };
    m.PeopleCompanyDet->AfterPost = [&m](DataSet&) { refreshContactLists(m); };
    m.AccountsTable->BeforePost = [&m](DataSet& ds) {
        checkName(m.accountNameBox(), ds, "AccountName");
    };
}

void calendarRules(MainDataModule& m) {
    m.DayEvents->BeforePost = [&m](DataSet& ds) {
        const QString before = QStringLiteral("ReminderBefore");
        const QString startTime = QStringLiteral("StartTime");
        if (ds.isNull(before) || ds.text(before).isEmpty())
            ds.setValue(before, 0);
        if (ds.isNull(startTime))
            ds.setValue(startTime, QString(""));
        // Checked even without a start time: the value is kept for when one is typed.
        alertMinutesBefore(ds.value(before));
        const QString start = ds.text(startTime);
        if (start.isEmpty())
            return; // the alert stays as it was
        ds.setValue(QStringLiteral("Time"),
                    alertTime(m.DaysTable->text(QStringLiteral("Day")), start, ds.value(before)));
    };
}

} // namespace

void refuseSecondRole(const DataSet& roles) {
    const QString person = QStringLiteral("PersonID");
    const QString subproject = QStringLiteral("SubProjectID");
    if (roles.isNull(person))
        return;
    const qint64 personId = roles.integer(person);
    const qint64 subprojectId = roles.integer(subproject);
    // A row being inserted is not among the rows shown; a row in edit is the current one.
    const int self = roles.state() == DataSetState::Edit ? roles.currentIndex() : -1;
    for (int i = 0; i < roles.recordCount(); ++i) {
        if (i == self)
            continue;
        const QVariant other = roles.valueAt(i, person);
        if (!other.isNull() && other.toLongLong() == personId &&
            roles.valueAt(i, subproject).toLongLong() == subprojectId)
            throw DataError(QString::fromLatin1(kPersonAlreadyInBuyingCentre));
    }
}

void refreshContactLists(MainDataModule& m, ContactLists lists) {
    reopen(*m.PeopleTable);
    // The lists follow the rows saved; their queries are read again only when a value
    // came or went, so that they still hold what the lists show.
    if (lists.professions && m.FillProfessionList())
        reopen(*m.ProfessionQuery);
    if (lists.companies && m.FillCompanyList())
        reopen(*m.CompanyQuery);
    if (lists.solutions && m.FillSolutionList())
        reopen(*m.SolutionQuery);
}

void installDataRules(MainDataModule& module) {
    subprojectRules(module);
    roleRules(module);
    contactRules(module);
    calendarRules(module);
}

} // namespace px
