#pragma once

#include "TestDatabase.h"
#include "advice/Tactics.h"
#include "data/MainDataModule.h"
#include "platform/doubles/FakePlatform.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

namespace px {

// Answers written as text, one character per question in QuestionID order: '0' the first
// choice, '1' the second, '-' not answered.
inline Answers answersFrom(const QString& text) {
    Answers answers;
    for (int i = 0; i < text.size(); ++i)
        answers.set(i + 1, text[i] == QLatin1Char('-') ? kUnanswered : text[i].digitValue());
    return answers;
}

// Readable test output: the answers in the same text form.
inline void PrintTo(const Answers& answers, std::ostream* out) {
    for (int id = 1; id <= kQuestionCount; ++id)
        *out << (answers[id] == kUnanswered ? '-' : char('0' + answers[id]));
}

// A fresh database with contacts of the first company and an open data module, with a
// fake of every platform service. Contacts and question rows are written with SQL.
class AdviceFixture : public ::testing::Test {
protected:
    ScopedFakePlatform fakes;
    TestDatabase db;
    std::unique_ptr<MainDataModule> data = std::make_unique<MainDataModule>();

    qint64 addContact(const QString& name) {
        return db.insert(
            "People",
            {{"Name", name}, {"CompanyID", db.scalar("SELECT MIN(CompanyID) FROM Companies")}});
    }

    void open() { openDataModule(*data, db); }

    void addQuestionRow(qint64 person, const QVariant& questionId, const QVariant& answer) {
        db.insert("QuestionsMain",
                  {{"PersonID", person}, {"QuestionID", questionId}, {"Answer", answer}});
    }

    // The 24 rows of a contact as the questionnaire adds them, with these answers.
    void storeAnswers(qint64 person, const QString& answers) {
        for (int id = 1; id <= kQuestionCount; ++id)
            addQuestionRow(person, id,
                           answers[id - 1] == QLatin1Char('-') ? -1 : answers[id - 1].digitValue());
    }

    // Every row of QuestionsMain as "rowid:PersonID:QuestionID:Answer", in rowid order.
    QStringList questionRows() {
        const QString all =
            db.scalar("SELECT group_concat(r, ' ') FROM (SELECT rowid || ':' || "
                      "ifnull(PersonID, 'null') || ':' || ifnull(QuestionID, 'null') || ':' || "
                      "ifnull(Answer, 'null') AS r FROM QuestionsMain ORDER BY rowid)")
                .toString();
        return all.isEmpty() ? QStringList() : all.split(QLatin1Char(' '));
    }

    // A contact's answers by QuestionID 1 to 24 as stored, as text (see answersFrom);
    // '?' for a question without a row or with no stored answer.
    QString storedAnswers(qint64 person) {
        QString text;
        for (int id = 1; id <= kQuestionCount; ++id) {
            const QVariant a = db.scalar("SELECT Answer FROM QuestionsMain WHERE PersonID = ? AND "
                                         "QuestionID = ? ORDER BY rowid",
                                         {person, id});
            text += !a.isValid()      ? QLatin1Char('?')
                    : a.toInt() == -1 ? QLatin1Char('-')
                                      : QChar(QLatin1Char('0' + a.toInt()));
        }
        return text;
    }

    int rowCount(qint64 person) {
        return db.scalar("SELECT COUNT(*) FROM QuestionsMain WHERE PersonID = ?", {person}).toInt();
    }
};

} // namespace px
