// Changes the line width ("LineWidth") of the objects of a range; without a value it applies the one the
// document's command state remembers.
#pragma once

#include "CktLineWidthCommandState.h"
#include "CktLineStyleProperty.h"
#include "CktRememberedValueRangeCommand.h"

class CktLineWidthCommand : public CktRememberedValueRangeCommand<CktLineStyleProperty, &CktLineStyleProperty::m_lineWidth, CktLineWidthCommandState> {
public:
    explicit CktLineWidthCommand(CktDocument* document);
    CktLineWidthCommand(CktDocument* document, CktDataModelRange* range);
    CktLineWidthCommand(CktDocument* document, CktDataModelObject* object);
    ~CktLineWidthCommand() override;

    float GetLineWidth() { return GetValue(); }
    void SetLineWidth(float value) { SetValue(value); }
    void SetLineWidthDefault() { SetValueDefault(); }
    bool IsLineWidthDefault() { return IsValueDefault(); }
};
