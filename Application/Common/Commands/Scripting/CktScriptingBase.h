// What every scripting object shares: four-character codes and the enumerator scheme, the
// unique identifier text of a document object, script values, the error catalogue and the reply
// that carries an error back to the script.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

class CktId;

namespace CktScripting {

// A four-character code, the first character in the most significant byte.
constexpr uint32_t MakeCode(const char (&text)[5])
{
    return (static_cast<uint32_t>(static_cast<unsigned char>(text[0])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(text[1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(text[2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(text[3]));
}
std::string CodeText(uint32_t code);
// The code of a four-character text; false when the text is not four characters.
bool ParseCode(const std::string& text, uint32_t* code);

// Use the style's default, and no value.
constexpr uint32_t kAuto = MakeCode("Auto");
constexpr uint32_t kNone = MakeCode("None");

// The enumerator of a program value: the prefix's trailing spaces take the decimal digits of the
// ordinal value - lower + 1, units last; digits beyond the spaces are dropped.
uint32_t EnumFromValue(uint32_t prefix, int32_t value, int32_t lower);
// The program value of an enumerator: its last characters (as many as the prefix has trailing
// spaces) read as decimal digits, plus lower - 1. The other characters are not compared.
int32_t ValueFromEnum(uint32_t prefix, uint32_t enumerator, int32_t lower);
// Whether a code is an enumerator of the prefix (its leading characters, then decimal digits)
// whose program value lies between first and last.
bool IsEnumerator(uint32_t prefix, uint32_t code, int32_t lower, int32_t first, int32_t last);

// The 16 id bytes as upper-case hexadecimal in groups of 8-4-4-4-12 joined by hyphens.
std::string UniqueIdText(const CktId& id);
// The reverse; false for any text that is not of that form (either case accepted).
bool ParseUniqueIdText(const std::string& text, CktId* id);

}  // namespace CktScripting

// A colour as a script gives or reads it, components between 0 and 1.
struct SktScriptColor {
    float m_red = 0.0f;
    float m_green = 0.0f;
    float m_blue = 0.0f;
    float m_alpha = 1.0f;
};

// A four-character value: an enumerator, "Auto" or "None".
struct SktScriptCode {
    uint32_t m_code = 0;
    bool operator==(const SktScriptCode& other) const { return m_code == other.m_code; }
};

// A point in time: seconds since 2001-01-01 00:00:00 GMT.
struct SktScriptDate {
    double m_seconds = 0;
};

// A value read from or given to a scripting object; monostate is the null placeholder.
using CktScriptValue =
    std::variant<std::monostate, bool, int32_t, float, std::string, SktScriptCode, SktScriptColor, SktScriptDate>;

// The messages of the scripting object model.
enum class EktScriptError {
    PropertiesNotApplied,
    CalloutPropertiesNotApplied,
    InvalidSubtopicObject,
    OnlyTopicsInSubtopics,
    BadTopicCreated,
    CentralTopicNotMovable,
    TopicIntoItsOwnBranch,
    CentralTopicNoCallouts,
    CentralTopicNoBoundary,
    TopicHasBoundary,
    InternalError,
    CentralTopicNoCallout,
    CentralTopicNotCollapsible,
    InvalidShape,
    DuplicatedNonTopics,
    NoRelationshipWithId,
    NoTopicWithId,
    BoundaryCalloutNotSettable,
    BoundaryHasCallout,
    UnexpectedLineColor,
    UnexpectedFillColor,
    NegativeDuration,
    PercentageOutOfRange,
    PriorityOutOfRange,
    NotInRelationships,
    NotAddableAsCallout,
    NonHyperlinkAssigned,
    ZoomOutOfRange,
    NoSuchIndex,
    UnknownProperty,
    WrongValueType,
    InsideCharacter,
    UnknownValue,
    CentralTopicNotDeletable,
    NotDeleted,
    ArgumentTooLong,
    DeletedObject,
    NoFileToSave,
    NotSaved,
};
// The number of errors: the last one's, plus one.
inline constexpr size_t kScriptErrorCount = static_cast<size_t>(EktScriptError::NotSaved) + 1;

struct SktScriptErrorEntry {
    int32_t m_code;
    // The English message, also the key of its translation.
    const char* m_message;
    // The name of the D-Bus error that carries it.
    const char* m_name;
};

namespace CktScripting {
const SktScriptErrorEntry& ErrorEntry(EktScriptError error);
// A number given as an integer, a float or a flag; false for anything else, for NaN and for
// values beyond a billion either way.
bool NumberOf(const CktScriptValue& value, double* number);
// A code given as a code or as a text of four characters.
bool CodeOf(const CktScriptValue& value, uint32_t* code);
// A text; false for any other kind.
bool TextOf(const CktScriptValue& value, std::string* text);
// A colour whose components all lie in 0..1; false for any other value, NaN included.
bool ColorOf(const CktScriptValue& value, SktScriptColor* color);
}

// The reply to one script request: the error number and text the request ends with, if any.
class CktScriptReply {
public:
    // The catalogue's code and message; "%@" and "%d" are replaced in order by the arguments, a
    // long argument by its first 64 bytes and "...".
    void SetError(EktScriptError error, const std::string& first = {}, const std::string& second = {});
    void SetError(EktScriptError error, int32_t code, const std::string& first = {});
    // Replaces the number of the error set last, for a message shared by several numbers.
    void SetErrorNumber(int32_t code) { m_errorNumber = code; }
    bool HasError() const { return m_hasError; }
    int32_t GetErrorNumber() const { return m_errorNumber; }
    const std::string& GetErrorText() const { return m_errorText; }
    EktScriptError GetError() const { return m_error; }
    void Clear();

private:
    bool m_hasError = false;
    int32_t m_errorNumber = 0;
    std::string m_errorText;
    EktScriptError m_error = EktScriptError::InternalError;
};
