#pragma once

#include "QtPrinters.h"
#include "TestDatabase.h"
#include "alerts/Beaconet.h"
#include "alerts/BeaconetData.h"
#include "data/DateTimes.h"
#include "platform/doubles/FakePlatform.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace px {

// Beaconet's windows as a log of what they were asked, each line stamped with the fake
// clock: "09:00:01 reminders Ann Birthday", "09:45:00 alerts Demo 15", "... closed alerts".
class WindowsLog : public BeaconetWindows {
public:
    QStringList lines;
    // The lines, one per line, for comparing with what a test expects.
    std::string text() const { return lines.join(QLatin1Char('\n')).toStdString(); }
    bool remindersOpen = false;
    bool alertsOpen = false;
    int hides = 0;

    void hideMainWindow() override { ++hides; }
    void showReminders(const std::vector<Reminder>& reminders) override {
        QStringList rows;
        for (const Reminder& r : reminders)
            rows << r.name + QLatin1Char(' ') + r.event;
        log(QStringLiteral("reminders ") + rows.join(QStringLiteral(", ")));
        remindersOpen = true;
    }
    void closeReminders() override {
        if (remindersOpen)
            log(QStringLiteral("closed reminders"));
        remindersOpen = false;
    }
    void showAlerts(const std::vector<Alert>& alerts) override {
        QStringList rows;
        for (const Alert& a : alerts)
            rows << a.subject + QLatin1Char(' ') +
                        (a.minutesLeft ? QString::number(*a.minutesLeft) : QString());
        log(QStringLiteral("alerts ") + rows.join(QStringLiteral(", ")));
        alertsOpen = true;
    }
    void closeAlerts() override {
        if (alertsOpen)
            log(QStringLiteral("closed alerts"));
        alertsOpen = false;
    }
    void showFailure(const QString& message) override { log(QStringLiteral("failure ") + message); }

private:
    void log(const QString& what) {
        lines << clock().now().toString(QStringLiteral("HH:mm:ss ")) + what;
    }
};

// A Beaconet core on a test database of its own, with virtual time: the fake clock starts
// at 09:00 on 14 March 2026 and moves with the timers.
class BeaconetWorld {
public:
    TestDatabase db;
    ScopedFakePlatform fakes;
    BeaconetData data;
    WindowsLog windows;
    std::unique_ptr<Beaconet> beaconet;

    static QDate today() { return QDate(2026, 3, 14); }

    void start() { startAt(fakes.clockFake->current); }
    void startAt(const QDateTime& moment) {
        fakes.clockFake->current = moment;
        data.open(db.connectionString());
        beaconet = std::make_unique<Beaconet>(data, windows);
        beaconet->start();
    }
    void run(qint64 ms) { fakes.timersFake->advance(ms); }
    void runUntil(const QTime& time) {
        run(fakes.clockFake->current.msecsTo(QDateTime(fakes.clockFake->current.date(), time)));
    }
    const Timer& timer(const char* name) {
        const Timer* t = fakes.timersFake->find(QString::fromLatin1(name));
        EXPECT_NE(t, nullptr) << name;
        return *t;
    }

    // A contact of the first company, written by another connection.
    void addContact(const char* name, const QDate& birthday, const char* birthdayFlag,
                    const QDate& anniversary = {}, const char* anniversaryFlag = nullptr) {
        db.insert(
            QStringLiteral("People"),
            {{"CompanyID", 1},
             {"Name", QString::fromUtf8(name)},
             {"Birthday", birthday.isValid() ? QVariant(toDays(birthday)) : QVariant()},
             {"Breminder", birthdayFlag ? QVariant(birthdayFlag) : QVariant()},
             {"Anniversary", anniversary.isValid() ? QVariant(toDays(anniversary)) : QVariant()},
             {"Areminder", anniversaryFlag ? QVariant(anniversaryFlag) : QVariant()}});
    }
    // An event starting at `start` today with its alert `before` minutes ahead, its moment
    // stored as Pellucor stores it.
    qint64 addEvent(const char* subject, const QTime& start, int before,
                    const QDate& day = today()) {
        const QDateTime moment = QDateTime(day, start).addSecs(-60 * before);
        return db.insert(QStringLiteral("CalendarEvents"),
                         {{"DayID", 1},
                          {"Time", toDays(moment)},
                          {"StartTime", start.toString(QStringLiteral("h:mm AP"))},
                          {"Action", QString::fromUtf8(subject)},
                          {"ReminderBefore", before}});
    }
};

} // namespace px
