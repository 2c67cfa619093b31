/*
 * Gives typed access to the single values of a task property. Getters read the working property,
 * while setters and clears pass a member pointer to EditWorkingValue and change the value it
 * returns. The constructors differ only in what they cover: the document alone, a range or one
 * object. A changed command still has to be processed, as the toggle commands do with
 * CktCommand::Process.
 */
#include "CktTaskCommand.h"

#include "CktTaskProperty.h"

#include <CoreFoundation/CFString.h>

// The direct C++ base is a template instance, but the runtime chain names CktRangeCommand as the
// parent, so that is the next class an IsKindOf test meets.
IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktTaskCommand, CktRangeCommand)

CktTaskCommand::CktTaskCommand(CktDocument* document)
    : CktRangePropertyCommand(document, ApplicationName(TaskElementName))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_TASK_PROPERTIES"));
}

CktTaskCommand::CktTaskCommand(CktDocument* document, CktDataModelRange* range)
    : CktRangePropertyCommand(document, range, ApplicationName(TaskElementName))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_TASK_PROPERTIES"));
}

CktTaskCommand::CktTaskCommand(CktDocument* document, CktDataModelObject* object)
    : CktRangePropertyCommand(document, object, ApplicationName(TaskElementName))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_TASK_PROPERTIES"));
}

CktTaskCommand::~CktTaskCommand() = default;

// The getters and the emptiness queries dereference the working property directly, so
// HasTaskProperty must be true before they are called.
CTime CktTaskCommand::GetStartDate() { return GetWorkingProperty()->m_startDate.GetValue(); }
void CktTaskCommand::SetStartDate(const CTime& date) { EditWorkingValue(&CktTaskProperty::m_startDate)->SetValue(date); }
// Clearing stores null rather than some default date, which is what IsStartDateEmpty tests.
void CktTaskCommand::ClearStartDate() { EditWorkingValue(&CktTaskProperty::m_startDate)->SetNull(); }
bool CktTaskCommand::IsStartDateEmpty() { return GetWorkingProperty()->m_startDate.IsNull(); }

// The due date lives in the member m_deadlineDate; code that reads the property directly has to
// use that name.
CTime CktTaskCommand::GetDueDate() { return GetWorkingProperty()->m_deadlineDate.GetValue(); }
void CktTaskCommand::SetDueDate(const CTime& date) { EditWorkingValue(&CktTaskProperty::m_deadlineDate)->SetValue(date); }
void CktTaskCommand::ClearDueDate() { EditWorkingValue(&CktTaskProperty::m_deadlineDate)->SetNull(); }
bool CktTaskCommand::IsDueDateEmpty() { return GetWorkingProperty()->m_deadlineDate.IsNull(); }

uint32_t CktTaskCommand::GetDuration() { return GetWorkingProperty()->m_durationHours.GetValue(); }
// The number is in hours whatever the duration unit says.
void CktTaskCommand::SetDuration(uint32_t hours) { EditWorkingValue(&CktTaskProperty::m_durationHours)->SetValue(hours); }
void CktTaskCommand::ClearDuration() { EditWorkingValue(&CktTaskProperty::m_durationHours)->SetNull(); }
bool CktTaskCommand::IsDurationEmpty() { return GetWorkingProperty()->m_durationHours.IsNull(); }

EktDurationUnit CktTaskCommand::GetDurationUnits() { return GetWorkingProperty()->m_durationUnit.GetValue(); }
// Changes the unit alone. After SetDuration(16) a new unit leaves the stored 16 hours as they are.
void CktTaskCommand::SetDurationUnits(EktDurationUnit unit) { EditWorkingValue(&CktTaskProperty::m_durationUnit)->SetValue(unit); }
void CktTaskCommand::ClearDurationUnits() { EditWorkingValue(&CktTaskProperty::m_durationUnit)->SetNull(); }
bool CktTaskCommand::IsDurationUnitsEmpty() { return GetWorkingProperty()->m_durationUnit.IsNull(); }

EktTaskPriority CktTaskCommand::GetPriority() { return GetWorkingProperty()->m_taskPriority.GetValue(); }
void CktTaskCommand::SetPriority(EktTaskPriority priority) { EditWorkingValue(&CktTaskProperty::m_taskPriority)->SetValue(priority); }
void CktTaskCommand::ClearPriority() { EditWorkingValue(&CktTaskProperty::m_taskPriority)->SetNull(); }
bool CktTaskCommand::IsPriorityEmpty() { return GetWorkingProperty()->m_taskPriority.IsNull(); }
// Mixed is asked separately from null, so a caller working on several objects has two states to
// test besides a plain value.
bool CktTaskCommand::IsPriorityMixed() { return GetWorkingProperty()->m_taskPriority.IsMixed(); }

uint8_t CktTaskCommand::GetPercentComplete() { return GetWorkingProperty()->m_taskPercentage.GetValue(); }
// Takes a percentage such as 35, not the step index that CktToggleTaskPercentageCommand works
// with.
void CktTaskCommand::SetPercentComplete(uint8_t percent) { EditWorkingValue(&CktTaskProperty::m_taskPercentage)->SetValue(percent); }
void CktTaskCommand::ClearPercentComplete() { EditWorkingValue(&CktTaskProperty::m_taskPercentage)->SetNull(); }
bool CktTaskCommand::IsPercentCompleteEmpty() { return GetWorkingProperty()->m_taskPercentage.IsNull(); }
bool CktTaskCommand::IsPercentCompleteMixed() { return GetWorkingProperty()->m_taskPercentage.IsMixed(); }

CString CktTaskCommand::GetCategories() { return GetWorkingProperty()->m_categories.GetValue(); }
// One text holds all the names, so setting it replaces the whole list; the text marker update
// splits it at semicolons, commas and line feeds.
void CktTaskCommand::SetCategories(const CString& categories) { EditWorkingValue(&CktTaskProperty::m_categories)->SetValue(categories); }
void CktTaskCommand::ClearCategories() { EditWorkingValue(&CktTaskProperty::m_categories)->SetNull(); }
bool CktTaskCommand::IsCategoriesEmpty() { return GetWorkingProperty()->m_categories.IsNull(); }

CString CktTaskCommand::GetResources() { return GetWorkingProperty()->m_resources.GetValue(); }
void CktTaskCommand::SetResources(const CString& resources) { EditWorkingValue(&CktTaskProperty::m_resources)->SetValue(resources); }
void CktTaskCommand::ClearResources() { EditWorkingValue(&CktTaskProperty::m_resources)->SetNull(); }
