// Runs a document through the validating parser without building anything; a document that
// is not well-formed or not valid against the sandbox's schemas throws CktXmlException.
#pragma once

#include "CktXmlService.h"

class CFile;
class CString;

class CktXmlVerifier : public CktXmlService {
    DECLARE_RUNTIME_CLASS(CktXmlVerifier)
public:
    explicit CktXmlVerifier(CktXmlContext* context);
    ~CktXmlVerifier() override;

    virtual void VerifyFromUrl(const CString& url, bool fullChecking) = 0;
    virtual void VerifyFromXmlString(const CString& text, bool fullChecking) = 0;
    virtual void VerifyFromFile(CFile* file, const char16_t* encoding, bool fullChecking) = 0;
    // The bundle resource name.xml.
    virtual void VerifyFromResource(const CString& resourceName, const char16_t* encoding, bool fullChecking) = 0;
};
