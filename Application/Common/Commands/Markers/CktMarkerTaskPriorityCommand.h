// Changes the priority of a legend marker, then keeps the list ascending. The new value starts as the marker's own;
// the caller sets it before the command runs.
#pragma once

#include "CktCommand.h"
#include "EktTaskPriority.h"

#include <cstdint>

class CktTaskPriorityMarker;

class CktMarkerTaskPriorityCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktMarkerTaskPriorityCommand)
public:
    CktMarkerTaskPriorityCommand(CktDocument* document, CktTaskPriorityMarker* marker);
    ~CktMarkerTaskPriorityCommand() override;

    void SetValue(EktTaskPriority value) { m_value = value; }
    EktTaskPriority GetValue() const { return m_value; }
    void Execute() override;

private:
    CktTaskPriorityMarker* m_pMarker;
    EktTaskPriority m_value{};
};
