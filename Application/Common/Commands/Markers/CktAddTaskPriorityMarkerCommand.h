// Adds a priority marker, keeping the priority list ascending to the map's legend.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktObjectModelCommand.h"
#include "EktTaskPriority.h"

#include <cstdint>

class CktTaskPriorityMarker;

class CktAddTaskPriorityMarkerCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktAddTaskPriorityMarkerCommand)
public:
    CktAddTaskPriorityMarkerCommand(CktDocument* document, const CString& name, EktTaskPriority priority);
    ~CktAddTaskPriorityMarkerCommand() override;

    // Refused when the legend has a marker of that priority.
    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

    // The marker made by Execute, or null.
    CktTaskPriorityMarker* GetMarker() const { return m_pMarker; }

private:
    CString m_newName;
    EktTaskPriority m_value;
    CktTaskPriorityMarker* m_pMarker = nullptr;
};
