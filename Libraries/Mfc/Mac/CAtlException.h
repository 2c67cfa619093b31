// The exception that carries a result code, thrown by value by the containers and by
// CString::Tokenize.
#pragma once

#include <cstdint>

class CAtlException {
public:
    explicit CAtlException(int32_t result = -2147467259 /* unspecified failure */) : m_hr(result) {}
    operator int32_t() const { return m_hr; }
    int32_t m_hr;
};

[[noreturn]] void AtlThrow(int32_t result);
