// Adds a fill-colour marker of a colour to the map's legend.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktFillColorMarker;

class CktAddFillColorMarkerCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktAddFillColorMarkerCommand)
public:
    CktAddFillColorMarkerCommand(CktDocument* document, const CString& name, uint32_t color);
    ~CktAddFillColorMarkerCommand() override;

    // Refused when the legend has a marker of that colour.
    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

    // The marker made by Execute, or null.
    CktFillColorMarker* GetMarker() const { return m_pMarker; }

private:
    CString m_newName;
    uint32_t m_value;
    CktFillColorMarker* m_pMarker = nullptr;
};
