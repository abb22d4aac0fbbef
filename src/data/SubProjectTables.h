#pragma once

#include "DataSet.h"

#include <QObject>
#include <memory>

namespace px {

class MainDataModule;

// The subproject editor's own views of one subproject of SubProjectsTable (all
// subprojects), following its current row. Not opened here.

// HistoryTable: its status history, with the lookup StatusName.
std::unique_ptr<DataSet> makeHistoryTable(MainDataModule& data, QObject* parent = nullptr);
// PersonsTable: its buying-centre roles, with the lookup PersonName; a second row for a
// person is refused as in the workspace.
std::unique_ptr<DataSet> makePersonsTable(MainDataModule& data, QObject* parent = nullptr);

} // namespace px
