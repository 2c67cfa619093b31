// The stored values of a number-format definition: each of the six values of a cell data
// format with its own absence. A definition holds only the values its kind names; the others
// keep the interface's defaults and ignore setting.
#pragma once

#include "CString.h"
#include "CktCellDataFormat.h"

#include <optional>

// Implements the six values on one pattern: an optional field, with Get supplying the default and
// Set checking the mask. A caller cannot assume that a value can be read back after setting it,
// since a value outside the mask stays null.
class CktCellDataFormatDefinition : public CktCellDataFormat {
public:
    // One bit per value, so kinds combine with |. A definition with thousands separator and
    // decimal places has the mask 1 | 2 = 3.
    enum Held : unsigned {
        kHoldsThousandsSeparator = 1,
        kHoldsDecimalPlaces = 2,
        kHoldsNegativeNumber = 4,
        kHoldsNegativeCurrency = 8,
        kHoldsPositiveCurrency = 16,
        kHoldsCurrencySymbol = 32
    };

    // The mask only grants permission to store. Every value starts out null, including those it
    // names.
    explicit CktCellDataFormatDefinition(unsigned held) : m_held(held) {}

    CString GetCurrencySymbol() const override { return Get(m_symbol, CString()); }
    void SetCurrencySymbol(CString symbol) override { Set(m_symbol, symbol, kHoldsCurrencySymbol); }
    bool IsCurrencySymbolNull() const override { return !m_symbol; }
    // Clearing needs no mask check, because a value that is not held was never stored.
    void SetCurrencySymbolNull() override { m_symbol.reset(); }

    // Null and 0 places read the same here; IsDecimalPlacesNull tells them apart.
    uint32_t GetDecimalPlaces() const override { return Get(m_decimalPlaces, 0u); }
    void SetDecimalPlaces(uint32_t places) override { Set(m_decimalPlaces, places, kHoldsDecimalPlaces); }
    bool IsDecimalPlacesNull() const override { return !m_decimalPlaces; }
    void SetDecimalPlacesNull() override { m_decimalPlaces.reset(); }

    EktNegativeCurrencyRepresentation GetNegativeCurrencyFormat() const override
    {
        // Falls back to the enum value 0 when nothing is stored, so check for null first if that
        // value must not be mistaken for a choice.
        return Get(m_negativeCurrency, EktNegativeCurrencyRepresentation(0));
    }
    void SetNegativeCurrencyFormat(EktNegativeCurrencyRepresentation format) override
    {
        Set(m_negativeCurrency, format, kHoldsNegativeCurrency);
    }
    bool IsNegativeCurrencyFormatNull() const override { return !m_negativeCurrency; }
    void SetNegativeCurrencyFormatNull() override { m_negativeCurrency.reset(); }

    EktPositiveCurrencyRepresentation GetPositiveCurrencyFormat() const override
    {
        return Get(m_positiveCurrency, EktPositiveCurrencyRepresentation(0));
    }
    void SetPositiveCurrencyFormat(EktPositiveCurrencyRepresentation format) override
    {
        Set(m_positiveCurrency, format, kHoldsPositiveCurrency);
    }
    bool IsPositiveCurrencyFormatNull() const override { return !m_positiveCurrency; }
    void SetPositiveCurrencyFormatNull() override { m_positiveCurrency.reset(); }

    EktNegativeNumberRepresentation GetNegativeNumberRepresentation() const override
    {
        return Get(m_negativeNumber, EktNegativeNumberRepresentation(0));
    }
    void SetNegativeNumberRepresentation(EktNegativeNumberRepresentation representation) override
    {
        Set(m_negativeNumber, representation, kHoldsNegativeNumber);
    }
    bool IsNegativeNumberRepresentationNull() const override { return !m_negativeNumber; }
    void SetNegativeNumberRepresentationNull() override { m_negativeNumber.reset(); }

    // False can mean either switched off or never set; only the null check separates the two.
    bool GetThousandsSeparator() const override { return Get(m_thousandsSeparator, false); }
    void SetThousandsSeparator(bool separator) override { Set(m_thousandsSeparator, separator, kHoldsThousandsSeparator); }
    bool IsThousandsSeparatorNull() const override { return !m_thousandsSeparator; }
    void SetThousandsSeparatorNull() override { m_thousandsSeparator.reset(); }

private:
    // Static because reading ignores the mask: an unheld value is empty anyway and yields the
    // fallback.
    template <typename Value>
    static Value Get(const std::optional<Value>& stored, Value fallback)
    {
        return stored ? *stored : fallback;
    }
    // The single gate for writing. A new setter should go through it with its own Held bit, or the
    // definition would keep values that its kind does not name.
    template <typename Value>
    void Set(std::optional<Value>& stored, const Value& value, Held which)
    {
        // With mask 3, setting decimal places (2) gives 3 & 2 = 2 and is stored, while a currency
        // symbol (32) gives 0 and is dropped silently.
        if ((m_held & which) != 0)
            stored = value;
    }

    // Fixed at construction. Widening it later would not bring back values that were dropped
    // earlier.
    unsigned m_held;
    // An empty optional means null, so an empty symbol or a zero can be stored as a real value.
    std::optional<CString> m_symbol;
    std::optional<uint32_t> m_decimalPlaces;
    std::optional<EktNegativeCurrencyRepresentation> m_negativeCurrency;
    std::optional<EktPositiveCurrencyRepresentation> m_positiveCurrency;
    std::optional<EktNegativeNumberRepresentation> m_negativeNumber;
    std::optional<bool> m_thousandsSeparator;
};
