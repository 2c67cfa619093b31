// Changes the percentage of a legend marker, then keeps the list ascending. The new value starts as the marker's own;
// the caller sets it before the command runs.
#pragma once

#include "CktCommand.h"

#include <cstdint>

class CktTaskPercentageMarker;

class CktMarkerTaskPercentageCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktMarkerTaskPercentageCommand)
public:
    CktMarkerTaskPercentageCommand(CktDocument* document, CktTaskPercentageMarker* marker);
    ~CktMarkerTaskPercentageCommand() override;

    void SetValue(uint8_t value) { m_value = value; }
    uint8_t GetValue() const { return m_value; }
    void Execute() override;

private:
    CktTaskPercentageMarker* m_pMarker;
    uint8_t m_value{};
};
