#pragma once

#include <QString>
#include <QtGlobal>

namespace px {

// How much made-up data fillSampleData() writes.
struct SampleSize {
    int contacts = 0;
    int accounts = -1; // -1: contacts/100, at least 1 when there are contacts
    int days = -1;     // -1: min(365, contacts/50 + 1)
    int eventsPerDay = 3;
    int followUpsPerContact = 1;
    bool questionnaires = true; // 24 QuestionsMain rows (Answer 0/1) for 1 in 10 contacts
    // Companies given projects, the file's first company among them (it keeps its row;
    // the others are added). -1: one per 1,000 contacts, at least 1 when there are
    // contacts.
    int companies = -1;
    int projectsPerCompany = 3;
    int subprojectsPerProject = 3;
    int historyPerSubproject = 3; // status steps, oldest first
    // Buying-centre roles (Business rows), each of another contact; no more than there
    // are contacts.
    int rolesPerSubproject = 3;
    quint32 seed = 1;
};

// The rows fillSampleData() wrote, per table.
struct SampleCounts {
    qint64 contacts = 0;     // People
    qint64 accounts = 0;     // Accounts
    qint64 relatedFiles = 0; // RelatedFiles, 0 to 3 per account
    qint64 days = 0;         // CalendarDays, consecutive from 1 January 2026
    qint64 events = 0;       // CalendarEvents
    qint64 followUps = 0;    // PeopleFollowUp
    qint64 answers = 0;      // QuestionsMain
    qint64 companies = 0;    // companies with projects, the file's first one included
    qint64 projects = 0;     // Projects
    qint64 subprojects = 0;  // SubProjects
    qint64 history = 0;      // SubProjectHistory
    qint64 roles = 0;        // Business
};

// Adds plausible sales data to an existing Pellucor.px made by createDatabase(): accounts
// with their related files, contacts of company 1 whose company names are the accounts'
// names, follow-ups, questionnaire answers, calendar days with events, and companies with
// projects, subprojects, their status history and the contacts' roles in them. Everything is
// written in one transaction; the same seed always gives the same rows. Throws DataError.
SampleCounts fillSampleData(const QString& databasePath, const SampleSize& size);

} // namespace px
