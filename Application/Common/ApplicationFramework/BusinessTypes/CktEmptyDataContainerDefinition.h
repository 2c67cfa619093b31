// The container of a kind that shows nothing: no buttons, nothing to scroll.
#pragma once

#include "CktBusinessDataContainerDefinition.h"

class CktEmptyDataContainerDefinition : public CktBusinessDataContainerDefinition {
    DECLARE_RUNTIME_CLASS(CktEmptyDataContainerDefinition)
public:
    explicit CktEmptyDataContainerDefinition(int32_t kind);
    ~CktEmptyDataContainerDefinition() override;

    bool IsPinnable() const override { return false; }
    bool IsCollapsible() const override { return false; }
    bool IsScrollable() const override { return false; }
    bool IsFramed() const override { return true; }
};
