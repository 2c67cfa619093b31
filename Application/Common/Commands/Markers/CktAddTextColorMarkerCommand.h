// Adds a text-colour marker of a colour to the map's legend.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktTextColorMarker;

class CktAddTextColorMarkerCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktAddTextColorMarkerCommand)
public:
    CktAddTextColorMarkerCommand(CktDocument* document, const CString& name, uint32_t color);
    ~CktAddTextColorMarkerCommand() override;

    // Refused when the legend has a marker of that colour.
    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

    // The marker made by Execute, or null.
    CktTextColorMarker* GetMarker() const { return m_pMarker; }

private:
    CString m_newName;
    uint32_t m_value;
    CktTextColorMarker* m_pMarker = nullptr;
};
