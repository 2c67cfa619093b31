// The containers of custom business data supplied from outside: a placeholder box.
#pragma once

#include "CktBusinessDataContainerDefinition.h"

class CktCustomDataContainerDefinition : public CktBusinessDataContainerDefinition {
    DECLARE_RUNTIME_CLASS(CktCustomDataContainerDefinition)
public:
    CktCustomDataContainerDefinition();
    ~CktCustomDataContainerDefinition() override;

    bool IsPinnable() const override { return false; }
    bool IsCollapsible() const override { return true; }
    bool IsScrollable() const override { return true; }
    bool IsFramed() const override { return false; }
};
