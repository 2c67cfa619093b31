// A URL made from a string, with the text rules of hyperlinks: what counts as a scheme and how
// percent escapes are added and replaced. Create picks the class of a text: mail, file, topic
// or any other URL.
#pragma once

#include "CString.h"

#include <cstdint>

class CktURL {
public:
    enum : int32_t { kPlainURL = 0, kMailURL = 1, kFileURL = 2, kTopicURL = 3 };

    explicit CktURL(const CString& text);
    CktURL(const CktURL&) = delete;
    CktURL& operator=(const CktURL&) = delete;
    virtual ~CktURL();

    // For a URL relative to a base, only the relative part.
    virtual CString GetString() const { return m_string; }
    // As written; empty without a scheme.
    CString GetScheme() const;
    // Everything after the scheme's colon; empty without a scheme.
    virtual CString GetResourceSpecifier() const;
    virtual int32_t GetURLType() const { return kPlainURL; }

    // Every character may stand in a URL and every "%" starts a valid escape.
    static bool IsValidURLString(const CString& text);
    // After unquoting, the text starts with letters, digits, ".", "+" or "-" followed by ":".
    static bool HasScheme(const CString& text);
    // Lower case; empty without a scheme.
    static CString GetSchemeOf(const CString& text);
    // The UTF-8 bytes of the escapes as characters; empty when an escape is not valid.
    static CString ReplacePercentEscapes(const CString& text);
    // Escapes the characters a URL does not allow and "%", so that replacing the escapes gives
    // the text back ("#", "/" and ":" stay).
    static CString AddPercentEscapes(const CString& text);
    // Escapes the characters a URL does not allow and every "%" that starts no valid escape;
    // escapes already written stay as they are ("a%26b" stays "a%26b").
    static CString EscapeOnce(const CString& text);
    // A new URL of the text's class (quotes removed, escaped once), the caller's; null when the
    // text makes no URL. A "file" URL refers to the folder when it is relative.
    static CktURL* Create(const CString& folder, const CString& text);
    // Create, except that a text whose only characters a URL may not hold lie past ASCII is kept
    // as written (links from other programs keep their letters).
    static CktURL* CreateKeepingLetters(const CString& folder, const CString& text);

protected:
    // The class of the text's scheme as written.
    static CktURL* MakeOfScheme(const CString& folder, const CString& text);

    CString m_string;
};
