// Changes the text colour of a legend marker. The new value starts as the marker's own;
// the caller sets it before the command runs.
#pragma once

#include "CktCommand.h"

#include <cstdint>

class CktTextColorMarker;

class CktMarkerTextColorCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktMarkerTextColorCommand)
public:
    CktMarkerTextColorCommand(CktDocument* document, CktTextColorMarker* marker);
    ~CktMarkerTextColorCommand() override;

    void SetValue(uint32_t value) { m_value = value; }
    uint32_t GetValue() const { return m_value; }
    void Execute() override;

private:
    CktTextColorMarker* m_pMarker;
    uint32_t m_value{};
};
