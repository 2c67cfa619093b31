// Changes the fill colour of a legend marker. The new value starts as the marker's own;
// the caller sets it before the command runs.
#pragma once

#include "CktCommand.h"

#include <cstdint>

class CktFillColorMarker;

class CktMarkerFillColorCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktMarkerFillColorCommand)
public:
    CktMarkerFillColorCommand(CktDocument* document, CktFillColorMarker* marker);
    ~CktMarkerFillColorCommand() override;

    void SetValue(uint32_t value) { m_value = value; }
    uint32_t GetValue() const { return m_value; }
    void Execute() override;

private:
    CktFillColorMarker* m_pMarker;
    uint32_t m_value{};
};
