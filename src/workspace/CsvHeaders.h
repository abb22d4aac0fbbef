#pragma once

namespace px {

// The first line by which each CSV import knows its files.
inline constexpr const char* kContactsCsvHeader =
    "Title,Name,Profession,Job Title,Home Street,Home City,Home State,Home ZIP,Home Country,"
    "Home PO Box,Email 1,Email 2,Business Email,Mobile,Primary Tel,Home Tel 1,Home Tel 2,"
    "Home Fax,Telex,Assistant Name,Manager Name,Hobbies";
inline constexpr const char* kAccountsCsvHeader =
    "Company,Company Size,Industry,Account Manager,Street,City,State,ZIP,Country,PO Box,"
    "Main Tel,Tel 1,Tel 2,Fax 1,Fax 2,Web Site";

inline constexpr const char* kIncompatibleCsvFile = "Incompatible CSV file.";

} // namespace px
