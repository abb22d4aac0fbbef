/*
 * Maps each card of a vCard file to a contact. readVCardBook has readVCardCards call back once per
 * card, and each call builds a CardMapper and keeps the contact it returns. The mapper's
 * constructor makes a single pass over the card: it records X-ABLABEL labels by group and sorts
 * properties that have a value under seven names. map then runs its steps, each setting member
 * strings, and fill turns the non-empty ones into named fields in a fixed order. mapEmails runs
 * before mapTelephones, so a telex written as an EMAIL takes the Telex field before any TEL of
 * type TLX.
 */
#include "VCardReading.h"

#include "VCardStructure.h"

#include <QHash>
#include <initializer_list>

namespace px {

namespace {

// Compares case-sensitively; property names arrive in upper case from propertyName, so candidates
// must be written in upper case too.
bool isOneOf(const QString& name, std::initializer_list<const char*> names) {
    for (const char* candidate : names)
        if (name == QLatin1String(candidate))
            return true;
    return false;
}

// Undoes vCard escapes, so "a\,b" becomes "a,b".
QString textOf(const VCardProperty& property) {
    return unescapeValue(property.value);
}

// Apple's labels come wrapped ("_$!<Spouse>!$_"); labels the user typed do not.
QString plainLabel(QString label) {
    label = label.trimmed();
    // "_$!<Spouse>!$_" has 14 characters, so mid(4, 6) gives "Spouse", which the return makes
    // "spouse"; the bare wrapper "_$!<>!$_" gives an empty label.
    if (label.startsWith(QLatin1String("_$!<")) && label.endsWith(QLatin1String(">!$_")))
        label = label.mid(4, label.size() - 8);
    return label.toLower();
}

// A RELATED value is a URI unless it says it is text; a reference such as "urn:uuid:…"
// or "http://…" names no one the contact could show.
bool isUri(const VCardProperty& property) {
    if (property.valueType == QLatin1String("text"))
        return false;
    if (property.valueType == QLatin1String("uri"))
        return true;
    // Without a VALUE parameter the text is tested for a URI scheme: a letter first, then only
    // ASCII letters, digits, '+', '-' or '.' up to a colon that is neither first nor last, and no
    // space anywhere; "urn:uuid:1a2b" passes, while "Jane" and "Jane: sister" do not.
    const QString value = textOf(property).trimmed();
    const qsizetype colon = value.indexOf(u':');
    if (colon <= 0 || colon + 1 == value.size() || !value[0].isLetter())
        return false;
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = value[i];
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'+' && c != u'-' && c != u'.')
            return false;
    }
    for (const QChar c : value)
        if (c.isSpace())
            return false;
    return true;
}

bool isTelex(const VCardProperty& property) {
    // Types are stored in lower case by typeName, so the lower-case spellings here match any case
    // in the file.
    return property.hasType(u"tlx") || property.hasType(u"telex");
}

// Types that make a telephone number something other than a voice line.
bool isVoice(const VCardProperty& tel) {
    // An explicit VOICE wins even next to FAX, and a number with no types at all counts as voice.
    if (tel.hasType(u"voice"))
        return true;
    for (const char16_t* other : {u"fax", u"cell", u"pager", u"video", u"bbs", u"modem", u"car",
                                  u"isdn", u"pcs", u"textphone", u"tlx", u"telex"})
        if (tel.hasType(other))
            return false;
    return true;
}

QString telNumber(const VCardProperty& tel) {
    QString number = textOf(tel);
    // Only a leading "tel:" is stripped, so "TEL:+44 20" becomes "+44 20"; any other URI part
    // stays.
    if (number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
        number.remove(0, 4);
    return number;
}

// The most preferred of the properties (lowest rank, the first on a tie); null when none
// is marked preferred.
const VCardProperty* mostPreferred(const std::vector<const VCardProperty*>& properties) {
    // A pref of 0 means not preferred. With prefs 0, 2, 1, 1 the third property wins, since a
    // later tie does not replace it.
    const VCardProperty* best = nullptr;
    for (const VCardProperty* property : properties)
        if (property->pref > 0 && (!best || property->pref < best->pref))
            best = property;
    return best;
}

const VCardProperty* preferredOrFirst(const std::vector<const VCardProperty*>& properties) {
    if (const VCardProperty* best = mostPreferred(properties))
        return best;
    // Null only for an empty list.
    return properties.empty() ? nullptr : properties.front();
}

void addOnce(QStringList& list, const QString& value) {
    // Empty values and exact duplicates are skipped; the comparison is case-sensitive.
    if (!value.isEmpty() && !list.contains(value))
        list << value;
}

class CardMapper {
public:
    explicit CardMapper(const VCardCard& card) : card_(card) {
        // One pass sorts the properties the mapping looks up by name.
        for (const VCardProperty& property : card.properties) {
            // Labels are taken before the empty-value check, and a second label in the same group
            // replaces the first.
            if (property.name == QLatin1String("X-ABLABEL") && !property.group.isEmpty())
                labels_.insert(property.group, plainLabel(textOf(property)));
            if (property.value.isEmpty() || property.name.isEmpty())
                continue;
            // The first character is a cheap filter before the full comparison; the break is safe
            // because the sorted names are distinct.
            const char first = char(property.name.front().unicode());
            for (auto& [name, found] : byName_)
                if (name[0] == first && property.name == QLatin1String(name)) {
                    found.push_back(&property);
                    break;
                }
        }
    }

    // The steps only set members and fill reads them, so fill must come last; mapEmails must
    // precede mapTelephones for the telex rule.
    VCardContact map() {
        VCardContact contact;
        contact.number = card_.number;
        mapName(contact);
        mapRelations();
        mapAddress();
        mapEmails();
        mapTelephones();
        mapRest();
        fill(contact);
        return contact;
    }

private:
    // The properties of these names, with a value, in file order.
    std::vector<const VCardProperty*> named(std::initializer_list<const char*> names) const {
        // A linear scan for names the constructor does not sort; used only for hobbies.
        std::vector<const VCardProperty*> found;
        for (const VCardProperty& property : card_.properties)
            if (isOneOf(property.name, names) && !property.value.isEmpty())
                found.push_back(&property);
        return found;
    }

    // The same for a name sorted in the constructor.
    const std::vector<const VCardProperty*>& byName(const char* name) const {
        for (const auto& [known, found] : byName_)
            if (qstrcmp(known, name) == 0)
                return found;
        static const std::vector<const VCardProperty*> none;
        // In a release build, a name that is not sorted yields an empty list instead of stopping.
        Q_ASSERT(false); // every single name looked up is sorted in the constructor
        return none;
    }

    QString labelOf(const VCardProperty& property) const {
        // Only grouped properties have a label; groups are stored in lower case by parseHead,
        // matching the keys of labels_.
        return property.group.isEmpty() ? QString() : labels_.value(property.group);
    }

    void mapName(VCardContact& contact) {
        const auto& names = byName("N");
        if (!names.empty()) {
            // The raw value is split first and each part unescaped afterwards, so an escaped ';'
            // stays inside its part. Only the first N counts; missing parts come back empty from
            // value().
            const QList<QStringView> parts = splitComponents(names.front()->value);
            contact.familyName = unescapeValue(parts.value(0));
            contact.givenName = unescapeValue(parts.value(1));
            title_ = unescapeValue(parts.value(3));
            language_ = names.front()->language;
        }
        // A LANG property overrides the LANGUAGE parameter of N.
        if (const VCardProperty* lang = preferredOrFirst(byName("LANG")))
            language_ = textOf(*lang);
    }

    // Spouse, children, manager and assistant: from the exporters' own properties, from
    // RELATED given as text, or from a grouped item carrying the matching label.
    void mapRelations() {
        // Walks the card in file order: for spouse, manager and assistant the first match wins,
        // while children accumulate without duplicates.
        for (const VCardProperty& property : card_.properties) {
            const QString& name = property.name;
            if (property.value.isEmpty() || name == QLatin1String("X-ABLABEL"))
                continue;
            const bool related = name == QLatin1String("RELATED");
            if (!related && !name.startsWith(QLatin1String("X-")))
                continue; // only these name a relation, by their name or their label
            if (related && isUri(property))
                continue;
            const bool canBeLabelled = related || name.startsWith(QLatin1String("X-"));
            const QString label = canBeLabelled ? labelOf(property) : QString();
            const QString value = textOf(property);
            // The branches are tested in order, so a property that matches more than one relation
            // counts only for the first.
            if (isOneOf(name, {"X-MS-SPOUSE", "X-SPOUSE", "X-EVOLUTION-SPOUSE"}) ||
                (related && property.hasType(u"spouse")) || label == QLatin1String("spouse")) {
                if (spouse_.isEmpty())
                    spouse_ = value;
            } else if (isOneOf(name, {"X-MS-CHILD", "X-CHILD"}) ||
                       (related && property.hasType(u"child")) || label == QLatin1String("child")) {
                addOnce(children_, value);
            } else if (isOneOf(name, {"X-MS-MANAGER", "X-EVOLUTION-MANAGER", "X-MANAGER"}) ||
                       label == QLatin1String("manager")) {
                if (manager_.isEmpty())
                    manager_ = value;
            } else if (isOneOf(name, {"X-MS-ASSISTANT", "X-EVOLUTION-ASSISTANT", "X-ASSISTANT"}) ||
                       label == QLatin1String("assistant")) {
                if (assistant_.isEmpty())
                    assistant_ = value;
            }
        }
    }

    void mapAddress() {
        std::vector<const VCardProperty*> home;
        for (const VCardProperty* adr : byName("ADR"))
            if (adr->hasType(u"home"))
                home.push_back(adr);
        // Only home addresses count, so a card with only a work ADR leaves every address field
        // empty.
        const VCardProperty* adr = preferredOrFirst(home);
        if (!adr)
            return;
        const QList<QStringView> parts = splitComponents(adr->value);
        poBox_ = unescapeValue(parts.value(0));
        const QString extended = unescapeValue(parts.value(1));
        street_ = unescapeValue(parts.value(2));
        // The extended part ("Flat 2") has no field of its own; it stays with the street.
        if (!extended.isEmpty())
            street_ = street_.isEmpty() ? extended : street_ + QLatin1String(", ") + extended;
        city_ = unescapeValue(parts.value(3));
        region_ = unescapeValue(parts.value(4));
        postalCode_ = unescapeValue(parts.value(5));
        country_ = unescapeValue(parts.value(6));
    }

    void mapEmails() {
        std::vector<const VCardProperty*> emails;
        for (const VCardProperty* email : byName("EMAIL")) {
            // vCard 2.1 writes a telex number as an EMAIL of type TLX.
            if (isTelex(*email)) {
                if (telex_.isEmpty())
                    telex_ = textOf(*email);
            } else {
                emails.push_back(email);
            }
        }
        // The preferred address moves to the front and the others keep file order; with prefs 0,
        // 2, 1 the order becomes third, first, second, and only the first two are kept.
        if (const VCardProperty* best = mostPreferred(emails)) {
            std::erase(emails, best);
            emails.insert(emails.begin(), best);
        }
        if (emails.size() > 0)
            email1_ = textOf(*emails[0]);
        if (emails.size() > 1)
            email2_ = textOf(*emails[1]);
    }

    void mapTelephones() {
        const std::vector<const VCardProperty*>& tels = byName("TEL");
        // taken marks the numbers that fill a field of their own, so the fallback for the primary
        // number skips them.
        std::vector<bool> taken(tels.size(), false);
        const auto take = [&](size_t i) {
            taken[i] = true;
            return telNumber(*tels[i]);
        };
        std::vector<const VCardProperty*> cells;
        for (const VCardProperty* tel : tels)
            if (tel->hasType(u"cell"))
                cells.push_back(tel);
        const VCardProperty* cell = preferredOrFirst(cells);
        for (size_t i = 0; i < tels.size(); ++i) {
            const VCardProperty& tel = *tels[i];
            // The preferred or first cell is tested before every other rule, so it goes to Mobile
            // even when it is also typed home or fax.
            if (tels[i] == cell) {
                mobile_ = take(i);
            } else if (isTelex(tel)) {
                if (telex_.isEmpty())
                    telex_ = take(i);
            } else if (tel.hasType(u"home") && tel.hasType(u"fax")) {
                if (faxHome_.isEmpty())
                    faxHome_ = take(i);
            } else if (tel.hasType(u"home") && isVoice(tel)) {
                if (home1_.isEmpty())
                    home1_ = take(i);
                else if (home2_.isEmpty())
                    home2_ = take(i);
            }
        }
        // A preferred number of any type becomes the primary number, even when it already fills
        // Mobile or a home field.
        if (const VCardProperty* best = mostPreferred(tels)) {
            primary_ = telNumber(*best);
            return;
        }
        // Without a preferred number, the first one no other field holds, so that a card
        // whose only number is a work number keeps it.
        for (size_t i = 0; i < tels.size() && primary_.isEmpty(); ++i)
            if (!taken[i])
                primary_ = telNumber(*tels[i]);
    }

    void mapRest() {
        if (const VCardProperty* title = preferredOrFirst(byName("TITLE")))
            jobTitle_ = textOf(*title);
        const std::vector<const VCardProperty*>& urls = byName("URL");
        for (const VCardProperty* url : urls) {
            // The first URL typed home or labelled homepage wins; otherwise the first URL of any
            // kind is used.
            if (url->hasType(u"home") || labelOf(*url) == QLatin1String("homepage")) {
                homePage_ = textOf(*url);
                break;
            }
        }
        if (homePage_.isEmpty() && !urls.empty())
            homePage_ = textOf(*urls.front());
        // HOBBY and INTEREST values are gathered in file order and later joined with ", ".
        for (const VCardProperty* hobby : named({"HOBBY", "INTEREST"}))
            addOnce(hobbies_, textOf(*hobby));
    }

    void fill(VCardContact& contact) const {
        // names and values are parallel arrays: entry i of each belongs together, and their order
        // is the order of contact.fields.
        static const QString names[] = {
            QStringLiteral("Title"),       QStringLiteral("Language"),
            QStringLiteral("Spouse"),      QStringLiteral("Children"),
            QStringLiteral("HAStreet"),    QStringLiteral("HACity"),
            QStringLiteral("HAState"),     QStringLiteral("HAPostalCode"),
            QStringLiteral("HACountry"),   QStringLiteral("HAPostOfficeBox"),
            QStringLiteral("JobTitle"),    QStringLiteral("Email1"),
            QStringLiteral("Email2"),      QStringLiteral("Mobile"),
            QStringLiteral("PrimaryTel"),  QStringLiteral("HomePage"),
            QStringLiteral("TelH1"),       QStringLiteral("TelH2"),
            QStringLiteral("FaxH"),        QStringLiteral("Telex"),
            QStringLiteral("ManagerName"), QStringLiteral("AssistantName"),
            QStringLiteral("Hobbies")};
        const QString values[] = {title_,
                                  language_,
                                  spouse_,
                                  children_.join(QLatin1String(", ")),
                                  street_,
                                  city_,
                                  region_,
                                  postalCode_,
                                  country_,
                                  poBox_,
                                  jobTitle_,
                                  email1_,
                                  email2_,
                                  mobile_,
                                  primary_,
                                  homePage_,
                                  home1_,
                                  home2_,
                                  faxHome_,
                                  telex_,
                                  manager_,
                                  assistant_,
                                  hobbies_.join(QLatin1String(", "))};
        // This guards only the lengths; reordering one array without the other would put values
        // under the wrong field names without any error.
        static_assert(std::size(names) == std::size(values));
        for (size_t i = 0; i < std::size(values); ++i)
            if (!values[i].isEmpty())
                contact.fields.emplace_back(names[i], values[i]);
    }

    // A reference, so the mapper is valid only while its card lives.
    const VCardCard& card_;
    QHash<QString, QString> labels_; // group → plain label, lower case
    // The bound is written out; adding a name here means raising it, and map must then use the new
    // name through byName.
    std::pair<const char*, std::vector<const VCardProperty*>> byName_[7] = {
        {"N", {}},   {"LANG", {}},  {"ADR", {}}, {"EMAIL", {}},
        {"TEL", {}}, {"TITLE", {}}, {"URL", {}}};
    QString title_, language_, spouse_, manager_, assistant_;
    QStringList children_, hobbies_;
    QString street_, city_, region_, postalCode_, country_, poBox_;
    QString jobTitle_, email1_, email2_, telex_, homePage_;
    QString mobile_, primary_, home1_, home2_, faxHome_;
};

} // namespace

VCardBook readVCardBook(const QByteArray& file, const LegacyCodePage& legacy) {
    VCardBook book;
    // readVCardCards reuses one card and clears its properties after the callback returns, so each
    // card is mapped in full inside the callback.
    book.isAddressBook = readVCardCards(file, legacy, [&book](const VCardCard& card) {
        book.cards.push_back(CardMapper(card).map());
    });
    return book;
}

} // namespace px
