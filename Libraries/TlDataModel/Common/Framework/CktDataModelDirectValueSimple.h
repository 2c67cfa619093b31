// A typed value without a default: a null value has no fallback, and owners that need a
// starting value assign it themselves.
#pragma once

#include "CktDataModelDirectValue.h"

template <typename T, class A>
class CktDataModelDirectValueSimple : public CktDataModelDirectValue<T, A> {
public:
    CktDataModelDirectValueSimple() { this->OnAfterInitializeValue(); }
    ~CktDataModelDirectValueSimple() override = default;
};
