// What a number, currency or percentage format answers of each of its settings, without the
// reader knowing which of the three it holds. A format overrides the four operations of each
// setting it stores; a setting it does not store reads as absent, and setting it does nothing.
#pragma once

#include "CString.h"
#include "EktNegativeCurrencyRepresentation.h"
#include "EktNegativeNumberRepresentation.h"
#include "EktPositiveCurrencyRepresentation.h"

#include <cstdint>

class CktCellDataFormat {
public:
    CktCellDataFormat() = default;
    virtual ~CktCellDataFormat();
    CktCellDataFormat(const CktCellDataFormat&) = delete;
    CktCellDataFormat& operator=(const CktCellDataFormat&) = delete;

    virtual CString GetCurrencySymbol() const;
    virtual void SetCurrencySymbol(CString symbol);
    virtual bool IsCurrencySymbolNull() const;
    virtual void SetCurrencySymbolNull();

    virtual uint32_t GetDecimalPlaces() const;
    virtual void SetDecimalPlaces(uint32_t places);
    virtual bool IsDecimalPlacesNull() const;
    virtual void SetDecimalPlacesNull();

    virtual EktNegativeCurrencyRepresentation GetNegativeCurrencyFormat() const;
    virtual void SetNegativeCurrencyFormat(EktNegativeCurrencyRepresentation format);
    virtual bool IsNegativeCurrencyFormatNull() const;
    virtual void SetNegativeCurrencyFormatNull();

    virtual EktPositiveCurrencyRepresentation GetPositiveCurrencyFormat() const;
    virtual void SetPositiveCurrencyFormat(EktPositiveCurrencyRepresentation format);
    virtual bool IsPositiveCurrencyFormatNull() const;
    virtual void SetPositiveCurrencyFormatNull();

    virtual EktNegativeNumberRepresentation GetNegativeNumberRepresentation() const;
    virtual void SetNegativeNumberRepresentation(EktNegativeNumberRepresentation representation);
    virtual bool IsNegativeNumberRepresentationNull() const;
    virtual void SetNegativeNumberRepresentationNull();

    virtual bool GetThousandsSeparator() const;
    virtual void SetThousandsSeparator(bool separator);
    virtual bool IsThousandsSeparatorNull() const;
    virtual void SetThousandsSeparatorNull();

    // No setting is present.
    virtual bool IsEmpty() const;
};
