// A comment in a child list.
#pragma once

#include "CString.h"
#include "CktXmlNode.h"

// Keeps the comment's text in one string: ReadComment replaces it whole, and WriteComment returns
// a pointer into it, to be used before the next read.
class CktXmlComment : public CktXmlNode {
    DECLARE_CREATABLE_CLASS(CktXmlComment)
public:
    CktXmlComment();
    explicit CktXmlComment(CktXmlContext* context);
    ~CktXmlComment() override;

    virtual void ReadComment(const char16_t* text, CktXmlNodeReadingContext* context);
    virtual const char16_t* WriteComment(CktXmlNodeWritingContext* context);

protected:
    void OnBeforeDelete() override;
    uint32_t GetNodeTypeFlags() const override;

private:
    CString m_text;
};
