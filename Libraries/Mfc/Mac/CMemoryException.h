// The out-of-memory exception.
#pragma once

#include "CSimpleException.h"

class CMemoryException : public CSimpleException {
    DECLARE_RUNTIME_CLASS(CMemoryException)
public:
    CMemoryException();
    ~CMemoryException() override = default;
};

// Allocates a CMemoryException and throws the pointer.
[[noreturn]] void AfxThrowMemoryException();
