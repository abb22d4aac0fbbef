#pragma once

#include "ContactImporter.h"
#include "ImportSummary.h"
#include "data/DataError.h"

namespace px {

// How often an import asks whether the user cancelled.
inline constexpr int kProgressEvery = 256;

// The boxes that close an import: how many records were added (or where it stopped, or
// that it was cancelled), then the account of what was left out.
//
// `loop` adds the records and returns false when the user cancelled; it keeps `place` on
// the record at hand, so a stop names it. `sink` has flush() (writes the rows still
// waiting), finish() (commit, refresh; returns the records saved) and saved().
template <class Sink, class Loop>
ImportMessages runImport(Sink& sink, ImportSummary& summary, RecordPlace& place, Loop&& loop) {
    ImportMessages messages;
    QString stopReason;
    bool stopped = false, cancelled = false;
    const auto stop = [&](const QString& reason, const std::optional<RecordPlace>& at) {
        stopped = true;
        stopReason = reason;
        if (at)
            place = *at; // a row that waited to be written with others
        // The import ends before this record: what was said of it and of later ones goes.
        summary.forgetFrom(place.order);
    };
    try {
        cancelled = !loop();
    } catch (const ImportStopped& refused) {
        stop(refused.reason, refused.place);
    } catch (const DataError& error) {
        stop(error.message(), std::nullopt);
    }
    // The rows before a stop (or all of them) that still wait go in now; one the database
    // refuses stops the import at its own record, which comes before the stop above.
    try {
        sink.flush();
    } catch (const ImportStopped& refused) {
        stop(refused.reason, refused.place);
    } catch (const DataError& error) {
        stop(error.message(), std::nullopt);
    }
    qint64 added = 0;
    try {
        added = sink.finish();
    } catch (const DataError& error) {
        messages.push_back({MessageKind::Error, error.message()});
        added = sink.saved();
    }
    if (stopped)
        messages.push_back(
            {MessageKind::Error,
             QStringLiteral("The import stopped at %1: %2. %3 record(s) were added before it.")
                 .arg(place.atText(), stopReason)
                 .arg(added)});
    else if (cancelled)
        messages.push_back(
            {MessageKind::Information,
             QStringLiteral("The import was cancelled. %1 record(s) were added.").arg(added)});
    else
        messages.push_back(
            {MessageKind::Information, QStringLiteral("%1 record(s) added.").arg(added)});
    const QString leftOut = summary.text();
    if (!leftOut.isEmpty())
        messages.push_back({MessageKind::Information, leftOut});
    return messages;
}

} // namespace px
