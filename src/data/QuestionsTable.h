#pragma once

#include "DataSet.h"

#include <QObject>
#include <memory>

namespace px {

class MainDataModule;

// QMainTable: the questionnaire answers of the current contact of PeopleCompanyDet. The
// rows come in QuestionID order, so that the n-th row read is question n even when
// another tool added them in some other order. Not opened here.
std::unique_ptr<DataSet> makeQMainTable(MainDataModule& data, QObject* parent = nullptr);

} // namespace px
