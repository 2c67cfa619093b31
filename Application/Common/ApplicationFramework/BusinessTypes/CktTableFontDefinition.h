// The font of cells declared by a business type; every value may be absent.
#pragma once

#include "CString.h"

#include <cstdint>
#include <optional>

class CktTableFontDefinition {
public:
    virtual ~CktTableFontDefinition() = default;

    std::optional<CString> m_name;
    std::optional<bool> m_bold;
    std::optional<bool> m_italic;
    std::optional<bool> m_underline;
    std::optional<bool> m_strikethrough;
    std::optional<float> m_size;
    std::optional<uint32_t> m_color;
};
