// A URL made from a string, with the text rules of hyperlinks: what counts as a scheme and how
// percent escapes are added and replaced.
#pragma once

#include "CString.h"

class CktURL {
public:
    explicit CktURL(const CString& text);
    virtual ~CktURL();

    const CString& GetString() const { return m_string; }
    // Lower case; empty without a scheme.
    CString GetScheme() const { return GetSchemeOf(m_string); }

    // Every character may stand in a URL and every "%" starts a valid escape.
    static bool IsValidURLString(const CString& text);
    // After unquoting, the text starts with letters, digits, ".", "+" or "-" followed by ":".
    static bool HasScheme(const CString& text);
    static CString GetSchemeOf(const CString& text);
    // The UTF-8 bytes of the escapes as characters; empty when an escape is not valid.
    static CString ReplacePercentEscapes(const CString& text);
    // Escapes the characters a URL does not allow ("#", "/" and ":" stay).
    static CString AddPercentEscapes(const CString& text);

private:
    CString m_string;
};
