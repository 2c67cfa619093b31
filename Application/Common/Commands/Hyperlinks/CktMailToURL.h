// A "mailto" URL: an address with an optional subject after "?subject=".
#pragma once

#include "CktURL.h"

class CktMailToURL : public CktURL {
public:
    explicit CktMailToURL(const CString& text);
    ~CktMailToURL() override;

    int32_t GetURLType() const override { return kMailURL; }
    // The resource specifier up to the first "?subject=" (any case), escapes replaced.
    CString GetAddress() const;
    // The rest after the first "?subject=", escapes replaced; empty without one.
    CString GetSubject() const;

private:
    // Where the separator starts in the resource specifier; -1 without one.
    int FindSubjectSeparator(const CString& specifier) const;
};
