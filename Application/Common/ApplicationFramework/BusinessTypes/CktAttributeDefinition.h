// What a business type declares for one attribute of its attribute boxes: the name, whether it
// shows in the short form, and the defaults of its value and format.
#pragma once

#include "CString.h"
#include "CTime.h"

#include <cstdint>
#include <optional>

struct CktAttributeDefinition {
    CString m_uri;
    CString m_name;
    bool m_basic = false;
    std::optional<CString> m_text;
    std::optional<double> m_number;
    std::optional<uint32_t> m_color;
    std::optional<CTime> m_dateTime;
    std::optional<int32_t> m_integer;
    std::optional<int32_t> m_format;
    std::optional<CString> m_mask;
    std::optional<CString> m_literal;
    std::optional<int32_t> m_minInteger;
    std::optional<int32_t> m_maxInteger;
    std::optional<int32_t> m_decimalPlaces;
    std::optional<CString> m_currencySymbol;
    std::optional<int32_t> m_negativeCurrencyRepresentation;
    std::optional<int32_t> m_positiveCurrencyRepresentation;
};
