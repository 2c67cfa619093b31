/*
 * Translates between script values and a topic's task fields: a key picks the field, and the value
 * is converted, checked and handed to a task command. GetProperty and SetProperty first make sure
 * that the topic and its document still exist; the private setters depend on that check and build
 * their command without repeating it. A setter checks its value before it changes the command, so
 * a refused value leaves the task as it was. Durations are kept in hours, and the units are a
 * separate field that scales what scripts see as the duration in current units.
 */
#include "CktScriptTask.h"

#include "CktAppDataModelUtilities.h"
#include "CktCommand.h"
#include "CktDocument.h"
#include "CktTaskCommand.h"
#include "CktTopic.h"
#include "CTime.h"

#include <cstdlib>

// Each prefix marks the codes of one field. EnumFromValue and ValueFromEnum must be given the same
// prefix and the same last argument, 1 for units and 0 for completion, or a code read from a task
// would not be understood when written back.
static const uint32_t kScriptTaskUnitsPrefix = CktScripting::MakeCode("TDu ");
static const uint32_t kScriptTaskCompletePrefix = CktScripting::MakeCode("tC  ");
// Comes to 86400, the step from a start date to the due date that "hasDueDate" fills in.
static const double kScriptTaskSecondsPerDay = 24.0 * 60.0 * 60.0;

// Null once ModelObjectDeleted has cleared the pointer.
CktDataModelObject* CktScriptTask::GetModelObject() const
{
    return m_pTopic;
}

// "None", the null placeholder, or nothing at all.
static bool ScriptTaskIsNone(const CktScriptValue& value)
{
    uint32_t code = 0;
    return std::holds_alternative<std::monostate>(value) ||
           (CktScripting::CodeOf(value, &code) && code == CktScripting::kNone);
}

// Fields that are not set still read successfully, each with its own empty form: a missing value
// for dates and categories, zero for durations, and the None code for percentage and priority.
bool CktScriptTask::GetProperty(const std::string& key, CktScriptValue* value, CktScriptReply* reply)
{
    CktDocument* document = GetDocument();
    if (m_pTopic == nullptr || document == nullptr) {
        reply->SetError(EktScriptError::DeletedObject);
        return false;
    }
    CktTaskCommand command(document, m_pTopic);
    // A task without units is treated as measured in hours, the unit in which durations are kept.
    // The two keys that need the units below therefore agree with each other.
    const int32_t units = command.IsDurationUnitsEmpty() ? kDurationUnitHour : command.GetDurationUnits();
    if (key == "startDate" || key == "dueDate") {
        const bool start = key == "startDate";
        if (start ? command.IsStartDateEmpty() : command.IsDueDateEmpty()) {
            *value = std::monostate();
        } else {
            *value = SktScriptDate{(start ? command.GetStartDate() : command.GetDueDate()).GetTime()};
        }
    } else if (key == "hasStartDate") {
        *value = !command.IsStartDateEmpty();
    } else if (key == "hasDueDate") {
        *value = !command.IsDueDateEmpty();
    } else if (key == "duration") {
        *value = command.IsDurationEmpty() ? 0 : static_cast<int32_t>(command.GetDuration());
    } else if (key == "durationUnits") {
        *value = SktScriptCode{CktScripting::EnumFromValue(kScriptTaskUnitsPrefix, units, 1)};
    } else if (key == "durationInCurrentUnits") {
        *value = command.IsDurationEmpty() ? 0
                                           : CktAppDataModelUtilities::ConvertDuration(
                                                 kDurationUnitHour, static_cast<int32_t>(command.GetDuration()), units);
    } else if (key == "percentComplete") {
        *value = command.IsPercentCompleteEmpty() ? CktScriptValue(SktScriptCode{CktScripting::kNone})
                                                  : CktScriptValue(static_cast<int32_t>(command.GetPercentComplete()));
    } else if (key == "complete") {
        // Step 9 stands for a task without a percentage, and the lower steps come from the
        // percentage itself. SetComplete reads the steps the same way, clearing the percentage on
        // 9.
        const int32_t step = command.IsPercentCompleteEmpty()
                                 ? 9
                                 : CktAppDataModelUtilities::PercentToTaskPercentage(command.GetPercentComplete());
        *value = SktScriptCode{CktScripting::EnumFromValue(kScriptTaskCompletePrefix, step, 0)};
    } else if (key == "priority") {
        *value = command.IsPriorityEmpty() ? CktScriptValue(SktScriptCode{CktScripting::kNone})
                                           : CktScriptValue(static_cast<int32_t>(command.GetPriority()));
    } else if (key == "resources") {
        *value = command.GetResources().GetUTF8();
    } else if (key == "categories") {
        *value = command.IsCategoriesEmpty() ? CktScriptValue() : CktScriptValue(command.GetCategories().GetUTF8());
    } else {
        reply->SetError(EktScriptError::UnknownProperty, key);
        return false;
    }
    return true;
}

// Keys with their own conversion rules go to a setter that runs its own command and returns at
// once. The remaining keys fill the command declared further down, which is run in one place at
// the end.
bool CktScriptTask::SetProperty(const std::string& key, const CktScriptValue& value, CktScriptReply* reply)
{
    CktDocument* document = GetDocument();
    if (m_pTopic == nullptr || document == nullptr) {
        reply->SetError(EktScriptError::DeletedObject);
        return false;
    }
    if (key == "duration" || key == "durationInCurrentUnits") {
        return SetDuration(key, value, reply);
    }
    if (key == "durationUnits") {
        return SetDurationUnits(value, reply);
    }
    if (key == "percentComplete") {
        return SetPercentComplete(value, reply);
    }
    if (key == "complete") {
        return SetComplete(value, reply);
    }
    if (key == "priority") {
        return SetPriority(value, reply);
    }
    CktTaskCommand command(document, m_pTopic);
    std::string text;
    if (key == "startDate" || key == "dueDate") {
        const bool start = key == "startDate";
        // A null pointer here means either a missing value or a wrong type. The missing value
        // passes the check and clears the date; other types are refused.
        const auto* date = std::get_if<SktScriptDate>(&value);
        if (date == nullptr && !std::holds_alternative<std::monostate>(value)) {
            reply->SetError(EktScriptError::WrongValueType, key);
            return false;
        }
        if (date == nullptr) {
            start ? command.ClearStartDate() : command.ClearDueDate();
        } else {
            start ? command.SetStartDate(CTime(date->m_seconds)) : command.SetDueDate(CTime(date->m_seconds));
        }
    } else if (key == "hasStartDate" || key == "hasDueDate") {
        // Takes a real boolean and nothing else, so a number is refused rather than read as true
        // or false.
        const auto* flag = std::get_if<bool>(&value);
        if (flag == nullptr) {
            reply->SetError(EktScriptError::WrongValueType, key);
            return false;
        }
        // True writes the current time, also over a start date that is already set.
        if (key == "hasStartDate") {
            *flag ? command.SetStartDate(CTime::GetCurrentTime()) : command.ClearStartDate();
        } else if (!*flag) {
            command.ClearDueDate();
        } else {
            // The due date follows the start date by one day when there is one: a start at 1000000
            // seconds gives 1086400. Without a start date the current time is used.
            command.SetDueDate(command.IsStartDateEmpty() ? CTime::GetCurrentTime()
                                                          : CTime(command.GetStartDate().GetTime() + kScriptTaskSecondsPerDay));
        }
    } else if (key == "resources" || key == "categories") {
        // A missing value leaves the text empty, and an empty text clears the field below, so a
        // script can clear it either way.
        if (!std::holds_alternative<std::monostate>(value) && !CktScripting::TextOf(value, &text)) {
            reply->SetError(EktScriptError::WrongValueType, key);
            return false;
        }
        const CString given(text.c_str());
        if (key == "resources") {
            text.empty() ? command.ClearResources() : command.SetResources(given);
        } else {
            text.empty() ? command.ClearCategories() : command.SetCategories(given);
        }
    } else {
        reply->SetError(EktScriptError::UnknownProperty, key);
        return false;
    }
    CktCommand::ProcessInDocument(&command);
    return true;
}

// The key decides how the number is understood: "duration" gives hours, "durationInCurrentUnits"
// gives a count of the task's units that is turned into hours before it is stored.
bool CktScriptTask::SetDuration(const std::string& key, const CktScriptValue& value, CktScriptReply* reply)
{
    CktTaskCommand command(GetDocument(), m_pTopic);
    double number = 0;
    std::string text;
    if (ScriptTaskIsNone(value)) {
        command.ClearDuration();
        CktCommand::ProcessInDocument(&command);
        return true;
    }
    // Text is tried before numbers, and atoi reads its leading digits: "12 hours" gives 12, and
    // text without a leading number gives 0. Text therefore does not end in the type refusal
    // below, but "-3" is still caught by the sign check.
    if (CktScripting::TextOf(value, &text)) {
        number = std::atoi(text.c_str());
    } else if (!CktScripting::NumberOf(value, &number)) {
        // Shares its error with the sign check below; the number passed along tells a wrong type
        // from a negative value.
        reply->SetError(EktScriptError::NegativeDuration, -1703);
        return false;
    }
    const bool inUnits = key == "durationInCurrentUnits";
    if (number < 0) {
        reply->SetError(EktScriptError::NegativeDuration, inUnits ? -1702 : 6);
        return false;
    }
    // The fraction is dropped before the units are converted, so 2.9 counts as 2 units.
    auto amount = static_cast<int32_t>(number);
    if (inUnits) {
        // Remembers whether units were missing, because the amount is then taken as hours and the
        // hour unit is stored with it. The number the script gave and the units it reads back stay
        // in agreement.
        const bool noUnits = command.IsDurationUnitsEmpty();
        const int32_t units = noUnits ? kDurationUnitHour : command.GetDurationUnits();
        amount = CktAppDataModelUtilities::ConvertDuration(units, amount, kDurationUnitHour);
        if (noUnits) {
            command.SetDurationUnits(kDurationUnitHour);
        }
    }
    command.SetDuration(static_cast<uint32_t>(amount));
    CktCommand::ProcessInDocument(&command);
    return true;
}

// Changes the units and rescales the stored hours to match, so a task of three old units becomes
// one of three new units. A missing value clears the units and leaves the stored hours alone.
bool CktScriptTask::SetDurationUnits(const CktScriptValue& value, CktScriptReply* reply)
{
    CktTaskCommand command(GetDocument(), m_pTopic);
    uint32_t code = 0;
    if (std::holds_alternative<std::monostate>(value)) {
        command.ClearDurationUnits();
        CktCommand::ProcessInDocument(&command);
        return true;
    }
    // The check that follows accepts each number from the hour to the month unit, so it relies on
    // the units being numbered without gaps.
    const int32_t units = CktScripting::CodeOf(value, &code) ? CktScripting::ValueFromEnum(kScriptTaskUnitsPrefix, code, 1) : 0;
    if (units < kDurationUnitHour || units > kDurationUnitMonth) {
        reply->SetError(EktScriptError::WrongValueType, "durationUnits");
        return false;
    }
    // Must be read before the new units are set, since the command would afterwards answer with
    // the new ones and the old count could not be worked out.
    const int32_t old = command.IsDurationUnitsEmpty() ? kDurationUnitHour : command.GetDurationUnits();
    command.SetDurationUnits(static_cast<EktDurationUnit>(units));
    if (!command.IsDurationEmpty() && old != units) {
        // The duration keeps its number of units.
        const int32_t count =
            CktAppDataModelUtilities::ConvertDuration(kDurationUnitHour, static_cast<int32_t>(command.GetDuration()), old);
        command.SetDuration(static_cast<uint32_t>(CktAppDataModelUtilities::ConvertDuration(units, count, kDurationUnitHour)));
    }
    // Units and rescaled duration travel in one command, so they change together.
    CktCommand::ProcessInDocument(&command);
    return true;
}

// Clears the percentage for None or a missing value; otherwise takes a number from 0 to 100.
bool CktScriptTask::SetPercentComplete(const CktScriptValue& value, CktScriptReply* reply)
{
    CktTaskCommand command(GetDocument(), m_pTopic);
    double number = 0;
    if (ScriptTaskIsNone(value)) {
        command.ClearPercentComplete();
    } else {
        if (!CktScripting::NumberOf(value, &number)) {
            // Both refusals name the same bounds, and the number set afterwards tells a value that
            // is no number from one out of range.
            reply->SetError(EktScriptError::PercentageOutOfRange, "0", "100");
            reply->SetErrorNumber(-1703);
            return false;
        }
        // The fraction is dropped before the range is checked: 100.7 is stored as 100 and -0.5 as
        // 0, while 101 is refused.
        const auto percent = static_cast<int32_t>(number);
        if (percent < 0 || percent > 100) {
            reply->SetError(EktScriptError::PercentageOutOfRange, "0", "100");
            reply->SetErrorNumber(-1702);
            return false;
        }
        // The range check has to come before this narrowing, as 300 would otherwise wrap to 44 in
        // eight bits.
        command.SetPercentComplete(static_cast<uint8_t>(percent));
    }
    CktCommand::ProcessInDocument(&command);
    return true;
}

bool CktScriptTask::SetComplete(const CktScriptValue& value, CktScriptReply* reply)
{
    uint32_t code = 0;
    // A value without a code becomes -1, because 0 is a valid step and could not mark the failure.
    const int32_t step = CktScripting::CodeOf(value, &code) ? CktScripting::ValueFromEnum(kScriptTaskCompletePrefix, code, 0) : -1;
    if (step < 0 || step > 9) {
        reply->SetError(EktScriptError::WrongValueType, "complete");
        return false;
    }
    CktTaskCommand command(GetDocument(), m_pTopic);
    if (step == 9) {
        command.ClearPercentComplete();
    } else {
        // The step itself is not stored but turned into a percentage, so "complete" and
        // "percentComplete" are two views of one field.
        command.SetPercentComplete(
            static_cast<uint8_t>(CktAppDataModelUtilities::TaskPercentageToPercent(static_cast<uint8_t>(step))));
    }
    CktCommand::ProcessInDocument(&command);
    return true;
}

// Clears the priority for the None code alone; other values must come to a whole number from 1 to
// 9.
bool CktScriptTask::SetPriority(const CktScriptValue& value, CktScriptReply* reply)
{
    CktTaskCommand command(GetDocument(), m_pTopic);
    uint32_t code = 0;
    double number = 0;
    std::string text;
    if (CktScripting::CodeOf(value, &code) && code == CktScripting::kNone) {
        command.ClearPriority();
    } else {
        if (CktScripting::TextOf(value, &text)) {
            number = std::atoi(text.c_str());
        } else if (!CktScripting::NumberOf(value, &number)) {
            // Zero lies outside the accepted range, so a value that is neither text nor number
            // ends in the same refusal as a bad number.
            number = 0;
        }
        // Cuts the fraction first: 9.8 is taken as 9, while 0.9 becomes 0 and is refused.
        const auto priority = static_cast<int32_t>(number);
        if (priority < 1 || priority > 9) {
            reply->SetError(EktScriptError::PriorityOutOfRange);
            return false;
        }
        command.SetPriority(static_cast<EktTaskPriority>(priority));
    }
    CktCommand::ProcessInDocument(&command);
    return true;
}
