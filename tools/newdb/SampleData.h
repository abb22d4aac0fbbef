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
};

// Adds plausible sales data to an existing Pellucor.px made by createDatabase(): accounts
// with their related files, contacts of company 1 whose company names are the accounts'
// names, follow-ups, questionnaire answers and calendar days with events. Everything is
// written in one transaction; the same seed always gives the same rows. Throws DataError.
SampleCounts fillSampleData(const QString& databasePath, const SampleSize& size);

} // namespace px
