/*
 * Placeholder base for reading a document's root name: each of the four sources ignores its
 * arguments, opens nothing and answers with a default-constructed name, so a real answer takes an
 * override.
 */
#include "CktXmlPreReader.h"

CktXmlPreReader::CktXmlPreReader(CktXmlContext* context) : CktXmlService(context) {}

CktXmlPreReader::~CktXmlPreReader() = default;

CktXmlName CktXmlPreReader::PreReadFromUrl(const CString&)
{
    return CktXmlName();
}

CktXmlName CktXmlPreReader::PreReadFromXmlString(const CString&)
{
    return CktXmlName();
}

CktXmlName CktXmlPreReader::PreReadFromFile(CFile*, const CString&)
{
    return CktXmlName();
}

CktXmlName CktXmlPreReader::PreReadFromResource(const CString&, const CString&)
{
    return CktXmlName();
}
