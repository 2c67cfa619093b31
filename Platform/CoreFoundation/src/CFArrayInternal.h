// The array object of the layer (private to the layer).
#pragma once

#include "CFObjectBase.h"

#include <vector>

struct __CFArray : CFObjectBase {
    ~__CFArray() override;
    Boolean Equal(const CFObjectBase* other) const override;

    std::vector<CFTypeRef> m_values;
};
