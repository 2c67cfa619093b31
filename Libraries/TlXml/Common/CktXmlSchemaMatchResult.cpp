/*
 * Builds a record of one schema requirement; the namespace goes through CktXmlStrings::Copy, the
 * version and suffix are stored as given.
 */
#include "CktXmlSchemaMatchResult.h"

#include "CktXmlStrings.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlSchemaMatchResult, CObject)

CktXmlSchemaMatchResult::CktXmlSchemaMatchResult(const CString& namespaceUri, unsigned long long version, EktSchemaVersionSuffix suffix)
    : m_namespaceUri(CktXmlStrings::Copy(namespaceUri)), m_version(version), m_suffix(suffix)
{
}

CktXmlSchemaMatchResult::~CktXmlSchemaMatchResult() = default;
