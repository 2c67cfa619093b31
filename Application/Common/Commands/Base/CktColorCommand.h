// Edits the line and fill colours of objects through the range's working copy of their colour
// property; the fill colour stays as it is while an object of the range has it locked.
#pragma once

#include "CktRangePropertyCommand.h"
#include "CktColorProperty.h"

#include <cstdint>

class CktColorCommand : public CktRangePropertyCommand<CktColorProperty> {
    DECLARE_RUNTIME_CLASS(CktColorCommand)
public:
    explicit CktColorCommand(CktDocument* document);
    CktColorCommand(CktDocument* document, CktDataModelRange* range);
    CktColorCommand(CktDocument* document, CktDataModelObject* object);
    ~CktColorCommand() override;

    bool HasColorProperty() { return GetWorkingProperty() != nullptr; }
    CktColorProperty* GetColorProperty() { return GetWorkingProperty(); }

    uint32_t GetLineColor();
    uint32_t GetDefaultLineColor();
    void SetLineColor(uint32_t color);
    void SetLineColorDefault();
    bool IsLineColorDefault();

    uint32_t GetFillColor();
    uint32_t GetDefaultFillColor();
    bool CanSetFillColor();
    void SetFillColor(uint32_t color);
    void SetFillColorDefault();
    bool IsFillColorDefault();
};
