#pragma once

namespace px {

class DataSet;

// The record toolbar's deletions, with their questions through the message boxes.
namespace RecordCommands {

// "The database is empty." on an empty data set; else asks and deletes the current
// row on Yes. Returns whether a row was deleted.
bool deleteRecord(DataSet& dataSet);

// Asks "This will delete ALL records in your database. Proceed?" (No, Yes to All), even
// when there is nothing to delete; on Yes to All deletes as many first rows as the data
// set held when asked. Returns the number deleted. An error of a deletion reaches the
// caller; rows deleted before it stay deleted.
int deleteAllRecords(DataSet& dataSet);

} // namespace RecordCommands
} // namespace px
