/*
 * Holds the fixed word lists and place records behind the made-up rows: names, professions,
 * company name parts, addresses, actions, file kinds and opportunity texts. Each list is an inline
 * const array of string literals at namespace scope, so every file that includes this header
 * shares one definition and nothing is allocated or freed. Two small records, City and FileKind,
 * keep values that belong together in one entry, so one pick gives matching parts. No array has a
 * separate count in this header; each size comes from its own initializer.
 */
#pragma once

// The words and places the made-up rows of fillSampleData() are built from. Changing a
// list changes the rows every seed gives.

namespace px::sample {

// 24 entries, as many as kFemaleFirstNames; adding a name to only one of the two lists makes their
// lengths differ.
inline const char* const kMaleFirstNames[] = {
    "James",  "John",   "Robert", "Michael", "William", "David",  "Richard", "Joseph",
    "Thomas", "Daniel", "Mark",   "Paul",    "Steven",  "Andrew", "Kenneth", "George",
    "Brian",  "Edward", "Ronald", "Anthony", "Kevin",   "Jason",  "Peter",   "Samuel"};
// 24 entries, the same count as kMaleFirstNames above.
inline const char* const kFemaleFirstNames[] = {
    "Mary",  "Patricia", "Jennifer", "Linda",  "Elizabeth", "Barbara", "Susan",  "Jessica",
    "Sarah", "Karen",    "Nancy",    "Lisa",   "Margaret",  "Sandra",  "Ashley", "Emily",
    "Donna", "Michelle", "Carol",    "Amanda", "Melissa",   "Deborah", "Laura",  "Rachel"};
// 40 surnames, laid out five rows of eight.
inline const char* const kLastNames[] = {
    "Smith",    "Johnson", "Williams", "Brown",   "Jones",  "Miller",  "Davis",    "Wilson",
    "Anderson", "Taylor",  "Thomas",   "Moore",   "Martin", "Jackson", "White",    "Harris",
    "Clark",    "Lewis",   "Walker",   "Hall",    "Allen",  "Young",   "King",     "Wright",
    "Scott",    "Green",   "Baker",    "Adams",   "Nelson", "Carter",  "Mitchell", "Turner",
    "Parker",   "Collins", "Edwards",  "Stewart", "Morris", "Murphy",  "Cook",     "Rogers"};

// 30 entries, all plain occupation titles with no company or place in them.
inline const char* const kProfessions[] = {"Accountant",
                                           "Architect",
                                           "Attorney",
                                           "Civil engineer",
                                           "Dentist",
                                           "Pharmacist",
                                           "Physician",
                                           "Software developer",
                                           "Teacher",
                                           "Nurse",
                                           "Electrician",
                                           "Marketing manager",
                                           "Sales manager",
                                           "Purchasing agent",
                                           "Financial analyst",
                                           "Management consultant",
                                           "Graphic designer",
                                           "Journalist",
                                           "Veterinarian",
                                           "Real estate agent",
                                           "Mechanical engineer",
                                           "Chemist",
                                           "Economist",
                                           "Office manager",
                                           "Project manager",
                                           "Logistics coordinator",
                                           "Human resources manager",
                                           "IT administrator",
                                           "Plant manager",
                                           "Research scientist"};

// 15 products or services, mixing goods such as shelving with services such as payroll.
inline const char* const kSolutions[] = {
    "Document management system", "Fleet tracking service",   "Office network installation",
    "Accounting software",        "Managed printing",         "Cloud backup",
    "Point of sale terminals",    "Video conferencing rooms", "Security cameras",
    "Sales training course",      "Payroll service",          "Energy audit",
    "Website redesign",           "Warehouse shelving",       "Maintenance contract"};

// 15 titles of people at a customer company; kProfessions above lists 30 occupations, and the two
// lists differ.
inline const char* const kJobTitles[] = {"Chief Executive Officer",
                                         "Chief Financial Officer",
                                         "Purchasing Manager",
                                         "Operations Manager",
                                         "IT Manager",
                                         "Office Manager",
                                         "Sales Director",
                                         "Marketing Director",
                                         "Plant Manager",
                                         "Head of Facilities",
                                         "Project Lead",
                                         "Procurement Officer",
                                         "General Manager",
                                         "Owner",
                                         "Controller"};

// 10 department names.
inline const char* const kDepartments[] = {
    "Sales",           "Purchasing", "Finance",     "IT",    "Operations",
    "Human Resources", "Marketing",  "Engineering", "Legal", "Administration"};

// 8 languages.
inline const char* const kLanguages[] = {"English", "Spanish",    "French",  "German",
                                         "Italian", "Portuguese", "Chinese", "Arabic"};

// 12 hobbies.
inline const char* const kHobbies[] = {"Golf",      "Tennis",      "Reading", "Sailing",
                                       "Cooking",   "Photography", "Hiking",  "Chess",
                                       "Gardening", "Cycling",     "Music",   "Travel"};

// 8 free-text notes, each one full sentence ending in a full stop.
inline const char* const kNotes[] = {
    "Prefers calls in the morning.",        "Decides together with the finance team.",
    "Asked for a price list by e-mail.",    "Budget is approved at the start of each quarter.",
    "Interested in a trial before buying.", "Compares us with two other suppliers.",
    "Happy with the last delivery.",        "Wants references from the same industry."};

// 8 short phrases saying how a contact was first found; none ends in a full stop, unlike kNotes.
inline const char* const kProspectingData[] = {
    "Met at the spring trade show",        "Answered the direct mail campaign",
    "Named by an existing customer",       "Found in the business directory",
    "Attended our product seminar",        "Called the sales line",
    "Visited our stand at the conference", "Introduced by the chamber of commerce"};

// 6 full names, given name and surname together in one string.
inline const char* const kSalesReps[] = {"Olivia Grant", "Marcus Reed",   "Hannah Brooks",
                                         "Victor Lane",  "Chloe Bennett", "Owen Fisher"};

// 20 first words; with the 15 kAccountCores and 6 kAccountForms, one entry from each list gives 20
// × 15 × 6 = 1,800 different three-part names.
inline const char* const kAccountPrefixes[] = {
    "Blue",    "North",   "Silver",   "Summit",  "Pioneer",  "Harbor", "Evergreen",
    "Granite", "Cedar",   "Atlas",    "Beacon",  "Crescent", "Falcon", "Meridian",
    "Orchard", "Redwood", "Sterling", "Trident", "Vantage",  "Willow"};
// 15 middle words.
inline const char* const kAccountCores[] = {
    "Systems", "Logistics", "Foods",    "Health",   "Energy", "Media",    "Motors", "Analytics",
    "Supply",  "Labs",      "Textiles", "Builders", "Pharma", "Networks", "Travel"};
// 6 legal-form endings, punctuation included, for example "& Co.".
inline const char* const kAccountForms[] = {"Inc.", "Ltd.", "LLC", "Group", "Corp.", "& Co."};

// 6 comments, each one sentence ending in a full stop.
inline const char* const kAccountComments[] = {
    "Long-standing customer; pays on time.",   "New account won last year.",
    "Frame agreement renewed every January.",  "Buys through a central purchasing office.",
    "Several sites; the head office decides.", "Asked for quarterly business reviews."};

// 20 street names; "Cedar" also appears in kAccountPrefixes.
inline const char* const kStreetNames[] = {"Oak",    "Maple",  "Pine",       "Cedar",   "Elm",
                                           "Lake",   "Hill",   "Park",       "Main",    "Church",
                                           "Mill",   "River",  "Spring",     "Sunset",  "Highland",
                                           "Forest", "Meadow", "Washington", "Lincoln", "Franklin"};
// 6 street types; with the 20 kStreetNames above there are 20 × 6 = 120 name and type pairs.
inline const char* const kStreetKinds[] = {"Street", "Avenue", "Road",
                                           "Lane",   "Drive",  "Boulevard"};

// A city with the patterns of its postal codes and telephone numbers; every '#' becomes
// a digit. The telephone ranges are the ones set aside for fiction where there are any.
struct City {
    // City name shown as is, for example "San Diego" with its space.
    const char* name;
    // Region field: a US or Australian state code, a Canadian province code, or "England" for the
    // two United Kingdom cities.
    const char* state;
    // Full country name, written the same way for every city of one country.
    const char* country;
    // Pattern with '#' for each digit: "606##" gives 100 codes from 60600 to 60699, and "M5V #A#"
    // keeps its letters and gives codes such as "M5V 3A7". "2000" and "3000" have no '#', so each
    // gives only the one code.
    const char* postalCode;
    // Pattern with '#' for each digit: the US and Canadian ones end in "01##", 100 numbers each,
    // while London's "0###" gives 1,000 and Sydney's "####" gives 10,000.
    const char* phone;
};
// 18 cities in five countries; the state, country and both patterns of an entry stay together, so
// a picked city never gets another country's postal code.
inline const City kCities[] = {
    {"Chicago", "IL", "United States", "606##", "+1 312 555 01##"},
    {"Boston", "MA", "United States", "021##", "+1 617 555 01##"},
    {"Denver", "CO", "United States", "802##", "+1 303 555 01##"},
    {"Seattle", "WA", "United States", "981##", "+1 206 555 01##"},
    {"Austin", "TX", "United States", "787##", "+1 512 555 01##"},
    {"Atlanta", "GA", "United States", "303##", "+1 404 555 01##"},
    {"Phoenix", "AZ", "United States", "850##", "+1 602 555 01##"},
    {"Portland", "OR", "United States", "972##", "+1 503 555 01##"},
    {"Columbus", "OH", "United States", "432##", "+1 614 555 01##"},
    {"Nashville", "TN", "United States", "372##", "+1 615 555 01##"},
    {"San Diego", "CA", "United States", "921##", "+1 619 555 01##"},
    {"Minneapolis", "MN", "United States", "554##", "+1 612 555 01##"},
    {"Toronto", "ON", "Canada", "M5V #A#", "+1 416 555 01##"},
    {"Vancouver", "BC", "Canada", "V6B #C#", "+1 604 555 01##"},
    {"London", "England", "United Kingdom", "EC1A #BB", "+44 20 7946 0###"},
    {"Manchester", "England", "United Kingdom", "M1 #AE", "+44 161 496 0###"},
    {"Sydney", "NSW", "Australia", "2000", "+61 2 5550 ####"},
    {"Melbourne", "VIC", "Australia", "3000", "+61 3 5550 ####"}};

// 10 activities: short imperatives such as "Call" and event names such as "Lunch meeting".
inline const char* const kActions[] = {"Call",
                                       "Visit",
                                       "Send the proposal",
                                       "Product demo",
                                       "Follow-up call",
                                       "Lunch meeting",
                                       "Contract review",
                                       "Quarterly review",
                                       "Send the invoice",
                                       "Meet at the trade show"};

// A kind of stored document: a file stem, its extension without the dot, and a readable
// description of that kind.
struct FileKind {
    // Lower-case word with no extension.
    const char* stem;
    // Extension without a leading dot, for example "docx".
    const char* extension;
    // Readable label that matches the stem, such as "Price offer" for "offer".
    const char* description;
};
// 5 kinds; "pdf" appears twice, for contracts and catalogues.
inline const FileKind kFileKinds[] = {{"contract", "pdf", "Signed contract"},
                                      {"offer", "docx", "Price offer"},
                                      {"minutes", "odt", "Meeting minutes"},
                                      {"forecast", "xlsx", "Order forecast"},
                                      {"catalogue", "pdf", "Product catalogue"}};

// Opportunities: what a company buys (projects), the parts of a purchase (subprojects),
// and the notes on their steps. Subproject names are short: one data set shows at most
// ten characters of them.
inline const char* const kActivities[] = {"Manufactures packaging for the food industry.",
                                          "Runs a fleet of delivery vans.",
                                          "Operates three hotels and a conference centre.",
                                          "Builds and services industrial pumps.",
                                          "Wholesales office supplies to schools.",
                                          "Develops software for clinics.",
                                          "Distributes building materials.",
                                          "Provides logistics for retailers."};
// 10 project names, each naming a whole purchase rather than one of its parts.
inline const char* const kProjects[] = {"Fleet renewal",      "Warehouse automation",
                                        "Office move",        "Network upgrade",
                                        "Training programme", "Plant expansion",
                                        "Customer portal",    "Energy savings",
                                        "Security refit",     "New branch"};
// 12 entries, all within the ten-character limit noted above: "Consulting" uses exactly ten, so
// any new entry must be ten characters or fewer.
inline const char* const kSubprojects[] = {"Hardware", "Software", "Install", "Training",
                                           "Support",  "Licences", "Spares",  "Consulting",
                                           "Design",   "Pilot",    "Rollout", "Upgrade"};
// 8 notes, listed from a first meeting to a confirmed order, one sentence each ending in a full
// stop.
inline const char* const kStepNotes[] = {"First meeting held.",
                                         "Requirements agreed.",
                                         "Proposal sent by e-mail.",
                                         "Price negotiated.",
                                         "Waiting for the budget.",
                                         "Decision expected next month.",
                                         "Competitor offered a discount.",
                                         "Order confirmed."};

} // namespace px::sample
