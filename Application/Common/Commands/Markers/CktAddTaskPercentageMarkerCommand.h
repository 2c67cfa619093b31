// Adds a percentage marker (0 to 100), keeping the percentage list ascending to the map's legend.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktTaskPercentageMarker;

class CktAddTaskPercentageMarkerCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktAddTaskPercentageMarkerCommand)
public:
    CktAddTaskPercentageMarkerCommand(CktDocument* document, const CString& name, uint8_t percentage);
    ~CktAddTaskPercentageMarkerCommand() override;

    // Refused when the legend has a marker of the same completion step.
    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

    // The marker made by Execute, or null.
    CktTaskPercentageMarker* GetMarker() const { return m_pMarker; }

private:
    CString m_newName;
    uint8_t m_value;
    CktTaskPercentageMarker* m_pMarker = nullptr;
};
