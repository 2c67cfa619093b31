// Edits the task information of topics through the range's working copy of their task
// property; a value absent from an object reads as empty.
#pragma once

#include "CString.h"
#include "CTime.h"
#include "CktRangePropertyCommand.h"
#include "CktTaskProperty.h"
#include "EktDurationUnit.h"
#include "EktTaskPriority.h"

#include <cstdint>

// Short-lived use is the normal pattern: the toggle commands build one on the stack for a single
// topic, read a value or set one, and process it only when something was set.
class CktTaskCommand : public CktRangePropertyCommand<CktTaskProperty> {
    DECLARE_RUNTIME_CLASS(CktTaskCommand)
public:
    explicit CktTaskCommand(CktDocument* document);
    // The range decides which objects the working property speaks for.
    CktTaskCommand(CktDocument* document, CktDataModelRange* range);
    // Form used for a single topic, as in the toggle commands.
    CktTaskCommand(CktDocument* document, CktDataModelObject* object);
    ~CktTaskCommand() override;

    // False means there is no working property to read, so test this before calling a getter or an
    // emptiness query.
    bool HasTaskProperty() { return GetWorkingProperty() != nullptr; }
    // Returns the same pointer that the getters use, and it can be null.
    CktTaskProperty* GetTaskProperty() { return GetWorkingProperty(); }

    CTime GetStartDate();
    void SetStartDate(const CTime& date);
    void ClearStartDate();
    bool IsStartDateEmpty();
    CTime GetDueDate();
    void SetDueDate(const CTime& date);
    void ClearDueDate();
    bool IsDueDateEmpty();
    uint32_t GetDuration();
    void SetDuration(uint32_t hours);
    void ClearDuration();
    bool IsDurationEmpty();
    EktDurationUnit GetDurationUnits();
    void SetDurationUnits(EktDurationUnit unit);
    void ClearDurationUnits();
    bool IsDurationUnitsEmpty();
    EktTaskPriority GetPriority();
    void SetPriority(EktTaskPriority priority);
    void ClearPriority();
    bool IsPriorityEmpty();
    // Tells a mixed priority from an empty one.
    bool IsPriorityMixed();
    uint8_t GetPercentComplete();
    void SetPercentComplete(uint8_t percent);
    void ClearPercentComplete();
    bool IsPercentCompleteEmpty();
    bool IsPercentCompleteMixed();
    CString GetCategories();
    void SetCategories(const CString& categories);
    void ClearCategories();
    bool IsCategoriesEmpty();
    CString GetResources();
    void SetResources(const CString& resources);
    void ClearResources();
};
