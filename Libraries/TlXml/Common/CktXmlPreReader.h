// Opens a document only as far as its first element and names that root element.
#pragma once

#include "CktXmlName.h"
#include "CktXmlService.h"

class CFile;
class CString;

class CktXmlPreReader : public CktXmlService {
public:
    explicit CktXmlPreReader(CktXmlContext* context);
    ~CktXmlPreReader() override;

    // The name of the document's root element; the empty name when no element start was
    // reached. In this class every source gives the empty name.
    virtual CktXmlName PreReadFromUrl(const CString& url);
    virtual CktXmlName PreReadFromXmlString(const CString& text);
    virtual CktXmlName PreReadFromFile(CFile* file, const CString& encoding);
    virtual CktXmlName PreReadFromResource(const CString& resourceName, const CString& encoding);
};
