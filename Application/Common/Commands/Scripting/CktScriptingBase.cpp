/*
 * Converts between the plain values of a script and the forms the program uses, and words the
 * errors that go back to the script. Codes are packed integers whose trailing characters can hold
 * a decimal ordinal, identifiers are bytes written as hyphenated hexadecimal, and the value
 * readers accept only the variant kinds they name. These helpers report failure by returning false
 * and leave the choice of error to the caller. A reply then takes number and message from one
 * table indexed by the error, and puts shortened arguments into the message's markers.
 */
#include "CktScriptingBase.h"

#include "CktId.h"

#include <array>
#include <cstdio>

namespace CktScripting {

// Shifting from the top byte down keeps the text independent of the machine's byte order: index 0
// shifts by 24, index 3 by 0.
std::string CodeText(uint32_t code)
{
    std::string text(4, ' ');
    for (int index = 0; index < 4; ++index) {
        text[index] = static_cast<char>((code >> (24 - 8 * index)) & 0xFFu);
    }
    return text;
}

bool ParseCode(const std::string& text, uint32_t* code)
{
    // The size counts bytes, so a text of four characters that includes a multi-byte one is
    // refused. The output is left untouched then.
    if (text.size() != 4) {
        return false;
    }
    uint32_t result = 0;
    for (char character : text) {
        // Without the unsigned cast, a byte of 0x80 or more could be sign-extended, and the OR
        // would overwrite the characters already packed.
        result = (result << 8) | static_cast<unsigned char>(character);
    }
    *code = result;
    return true;
}

// Digits are written from the last character towards the first until a character of the prefix is
// not a space. With prefix "ab  ", value 3 and lower 0 the ordinal is 4, which gives "ab04"; value
// 122 gives ordinal 123 and "ab23", the hundreds being lost.
uint32_t EnumFromValue(uint32_t prefix, int32_t value, int32_t lower)
{
    // The sum is made in 64 bits, since a large value less a negative lower bound would overflow
    // 32.
    int64_t ordinal = static_cast<int64_t>(value) - lower + 1;
    uint32_t result = prefix;
    for (unsigned shift = 0; shift < 32; shift += 8) {
        if (((prefix >> shift) & 0xFFu) != 0x20u) {
            break;
        }
        // A negative ordinal has no digits; its places stay '0'.
        const uint32_t digit = ordinal > 0 ? static_cast<uint32_t>(ordinal % 10) : 0;
        result = (result & ~(0xFFu << shift)) | ((static_cast<uint32_t>('0') + digit) << shift);
        ordinal = ordinal > 0 ? ordinal / 10 : 0;
    }
    return result;
}

// Undoes EnumFromValue: "ab04" with prefix "ab  " and lower 0 has two digit places, reads 4 and
// returns 3. Digits are not checked here, so a code from outside should pass IsEnumerator first.
int32_t ValueFromEnum(uint32_t prefix, uint32_t enumerator, int32_t lower)
{
    int spaces = 0;
    while (spaces < 4 && ((prefix >> (8 * spaces)) & 0xFFu) == 0x20u) {
        ++spaces;
    }
    int64_t ordinal = 0;
    // Starts at the highest digit place, so tens are read before units.
    for (int place = spaces - 1; place >= 0; --place) {
        const int64_t byte = (enumerator >> (8 * place)) & 0xFFu;
        ordinal = ordinal * 10 + (byte - '0');
    }
    return static_cast<int32_t>(ordinal + lower - 1);
}

bool IsEnumerator(uint32_t prefix, uint32_t code, int32_t lower, int32_t first, int32_t last)
{
    for (unsigned shift = 0; shift < 32; shift += 8) {
        const uint32_t expected = (prefix >> shift) & 0xFFu;
        const uint32_t given = (code >> shift) & 0xFFu;
        // True means a mismatch: where the prefix has a space the code must have a digit,
        // elsewhere the two bytes must be equal.
        if (expected == 0x20u ? given < '0' || given > '9' : given != expected) {
            return false;
        }
    }
    // Decoded only after the loop has accepted all four bytes, because ValueFromEnum would turn
    // other characters into a meaningless number.
    const int32_t value = ValueFromEnum(prefix, code, lower);
    return value >= first && value <= last;
}

// Hexadecimal digits per group, 32 in total for 16 bytes. Writer and parser both follow this
// table, so they agree on the form.
static constexpr std::array<int, 5> kUniqueIdGroups = {8, 4, 4, 4, 12};

std::string UniqueIdText(const CktId& id)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    const unsigned char* bytes = id.GetBytes();
    size_t byte = 0;
    for (size_t group = 0; group < kUniqueIdGroups.size(); ++group) {
        if (group > 0) {
            text += '-';
        }
        // Counts digits in steps of two, as each byte gives two; the byte index runs on across the
        // groups.
        for (int count = 0; count < kUniqueIdGroups[group]; count += 2, ++byte) {
            text += digits[bytes[byte] >> 4];
            text += digits[bytes[byte] & 0x0F];
        }
    }
    return text;
}

static int HexDigitValue(char character)
{
    if (character >= '0' && character <= '9') {
        return character - '0';
    }
    if (character >= 'A' && character <= 'F') {
        return character - 'A' + 10;
    }
    if (character >= 'a' && character <= 'f') {
        return character - 'a' + 10;
    }
    return -1;
}

// Parses into a local identifier and copies it out only at the end, so a text that fails halfway
// leaves the caller's identifier as it was.
bool ParseUniqueIdText(const std::string& text, CktId* id)
{
    // 32 digits and 4 hyphens. This check is what keeps the unchecked reads of the text below
    // within its bounds.
    if (text.size() != 36) {
        return false;
    }
    CktId parsed;
    unsigned char* bytes = parsed.GetBytes();
    size_t position = 0;
    size_t byte = 0;
    for (size_t group = 0; group < kUniqueIdGroups.size(); ++group) {
        // For the first group the test stops before the increment, so no character is consumed;
        // later groups consume exactly one hyphen.
        if (group > 0 && text[position++] != '-') {
            return false;
        }
        for (int count = 0; count < kUniqueIdGroups[group]; count += 2, ++byte) {
            // High and low digits are read in separate statements, which fixes the order of the
            // two increments.
            const int high = HexDigitValue(text[position++]);
            const int low = HexDigitValue(text[position++]);
            if (high < 0 || low < 0) {
                return false;
            }
            bytes[byte] = static_cast<unsigned char>(high * 16 + low);
        }
    }
    *id = parsed;
    return true;
}

// The position of an entry is the numeric value of its EktScriptError, so an error must be added
// at the same place in both lists. Many entries share a number, such as 6; the name tells them
// apart.
static const SktScriptErrorEntry kScriptErrors[] = {
    {6, "Some of the properties specified could not be applied to the object", "PropertiesNotApplied"},
    {6, "Some of the properties specified could not be applied to the callout", "CalloutPropertiesNotApplied"},
    {-1728, "The script tried to insert an invalid object into the subtopic list", "InvalidSubtopicObject"},
    {-1731, "Only topics can be inserted in a subtopic list", "OnlyTopicsInSubtopics"},
    {-1702, "An internal error has lead to the creation of a bad topic", "BadTopicCreated"},
    {-1, "The central topic cannot be moved into another topic", "CentralTopicNotMovable"},
    {-1703, "A topic can't be inserted into the subtopics of itself or its children", "TopicIntoItsOwnBranch"},
    {6, "The central topic does not accept callouts", "CentralTopicNoCallouts"},
    {6, "The central topic cannot have a boundary", "CentralTopicNoBoundary"},
    {6, "The specified topic already has a boundary", "TopicHasBoundary"},
    {8, "An internal error occured", "InternalError"},
    {6, "The central topic cannot have a callout", "CentralTopicNoCallout"},
    {-1703, "The central topic can not be collapsed", "CentralTopicNotCollapsible"},
    {-1703, "The shape assigned to the topic appears to be invalid", "InvalidShape"},
    {-1705, "Some of the objects you tried to duplicate were not topics.  They will be ignored", "DuplicatedNonTopics"},
    {-1728, "The relationship with id \"%@\" does not exist", "NoRelationshipWithId"},
    {-1728, "The topic with id \"%@\" does not exist", "NoTopicWithId"},
    {6, "The callout value of a boundary cannot be set.  Use delete to remove a the callout",
     "BoundaryCalloutNotSettable"},
    {6, "The boundary already has a callout topic", "BoundaryHasCallout"},
    {6, "Could not set line color because an unexpected value was supplied", "UnexpectedLineColor"},
    {6, "Could not set fill color because an unexpected value was supplied", "UnexpectedFillColor"},
    {6, "Duration must be a non-negative integer", "NegativeDuration"},
    {-1703, "requires a number between %d and %d, or none", "PercentageOutOfRange"},
    {6, "Task priorities must be 1 (highest priority) to 9 (lowest priority) or none", "PriorityOutOfRange"},
    {-1723, "Relationships do not contain that kind of object", "NotInRelationships"},
    {4, "The specified object could not be added as a callout", "NotAddableAsCallout"},
    {-1728, "Can't assign non-hyperlink to hyperlink", "NonHyperlinkAssigned"},
    {6, "Zoom magnifications should be between 10 and 400", "ZoomOutOfRange"},
    {-1719, "There is no object at index %@", "NoSuchIndex"},
    {-10000, "The object has no property \"%@\"", "UnknownProperty"},
    {-1700, "The value given to \"%@\" is of the wrong kind", "WrongValueType"},
    {-1719, "The position %@ lies inside a character", "InsideCharacter"},
    {-1703, "The value given to \"%@\" is not one it takes", "UnknownValue"},
    {6, "The central topic cannot be deleted", "CentralTopicNotDeletable"},
    {-10000, "The object could not be deleted", "NotDeleted"},
    {-1704, "The arguments are longer than any text a map holds", "ArgumentTooLong"},
    {-1728, "The object no longer exists", "DeletedObject"},
    {6, "The map has no file it can be saved to: save it from its window", "NoFileToSave"},
    {6, "The map could not be saved", "NotSaved"},
};

// Compares the counts only: two swapped entries would still compile and give each error the
// other's message.
static_assert(sizeof(kScriptErrors) / sizeof(kScriptErrors[0]) == kScriptErrorCount,
              "one catalogue entry per error");

const SktScriptErrorEntry& ErrorEntry(EktScriptError error)
{
    return kScriptErrors[static_cast<size_t>(error)];
}

// The number is written before its range is tested, so the output may have changed even when the
// result is false; use it only after true.
bool NumberOf(const CktScriptValue& value, double* number)
{
    if (const auto* whole = std::get_if<int32_t>(&value)) {
        *number = *whole;
    } else if (const auto* real = std::get_if<float>(&value)) {
        *number = *real;
    } else if (const auto* flag = std::get_if<bool>(&value)) {
        *number = *flag ? 1 : 0;
    } else {
        return false;
    }
    // NaN is the one value unequal to itself, and the bounds also refuse infinities. An accepted
    // number fits an int32_t, whose maximum is 2147483647.
    return *number == *number && *number <= 1.0e9 && *number >= -1.0e9;
}

// All or nothing: a single component out of range, such as a red of 1.2, leaves the caller's
// colour unchanged.
bool ColorOf(const CktScriptValue& value, SktScriptColor* color)
{
    const auto* given = std::get_if<SktScriptColor>(&value);
    if (given == nullptr)
        return false;
    // Components come from outside: each must lie in 0..1 (NaN fails both tests).
    for (const float component : {given->m_red, given->m_green, given->m_blue, given->m_alpha}) {
        if (!(component >= 0.0f && component <= 1.0f))
            return false;
    }
    *color = *given;
    return true;
}

// A given code is taken as it is, while a text is packed by ParseCode, so the text "Auto" and the
// code kAuto give the same result.
bool CodeOf(const CktScriptValue& value, uint32_t* code)
{
    if (const auto* given = std::get_if<SktScriptCode>(&value)) {
        *code = given->m_code;
        return true;
    }
    const auto* text = std::get_if<std::string>(&value);
    return text != nullptr && ParseCode(*text, code);
}

bool TextOf(const CktScriptValue& value, std::string* text)
{
    const auto* given = std::get_if<std::string>(&value);
    if (given == nullptr) {
        return false;
    }
    *text = *given;
    return true;
}

}  // namespace CktScripting

// An argument as a message quotes it: at most kScriptQuotedBytes of it, cut between characters,
// and "..." after a cut.
static constexpr size_t kScriptQuotedBytes = 64;

static std::string ScriptQuoted(const std::string& argument)
{
    if (argument.size() <= kScriptQuotedBytes) {
        return argument;
    }
    size_t end = kScriptQuotedBytes;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to the start of
    // one. If a three-byte character occupies bytes 63 to 65, byte 64 is a continuation and the
    // cut falls at 63, leaving the whole character out.
    while (end > 0 && (static_cast<unsigned char>(argument[end]) & 0xC0u) == 0x80u) {
        --end;
    }
    return argument.substr(0, end) + "...";
}

// The other overload fills the first marker, then the second argument takes the next "%d". With
// "0" and "100" the percentage message reads "requires a number between 0 and 100, or none". An
// empty second argument leaves that marker in the text.
void CktScriptReply::SetError(EktScriptError error, const std::string& first, const std::string& second)
{
    const SktScriptErrorEntry& entry = CktScripting::ErrorEntry(error);
    SetError(error, entry.m_code, first);
    if (!second.empty()) {
        const size_t place = m_errorText.find("%d");
        if (place != std::string::npos) {
            m_errorText.replace(place, 2, ScriptQuoted(second));
        }
    }
}

// Starts again from the catalogue's message, so a later error fully replaces an earlier one. The
// given number is stored in place of the catalogue's.
void CktScriptReply::SetError(EktScriptError error, int32_t code, const std::string& first)
{
    const SktScriptErrorEntry& entry = CktScripting::ErrorEntry(error);
    m_hasError = true;
    m_error = error;
    m_errorNumber = code;
    m_errorText = entry.m_message;
    // Stops after one replacement, so a message with two "%d" keeps its second for the caller. An
    // empty argument still removes the marker.
    for (const char* marker : {"%@", "%d"}) {
        const size_t place = m_errorText.find(marker);
        if (place != std::string::npos) {
            m_errorText.replace(place, 2, ScriptQuoted(first));
            break;
        }
    }
}

// Assigning a fresh reply resets every field to its default. The error kind then reads
// InternalError, so HasError is what tells whether there is one.
void CktScriptReply::Clear()
{
    *this = CktScriptReply();
}
