/*
 * Carries a target namespace to code that takes a schema object.
 */
#include "CktXercesSchema.h"

#include "CktXmlStrings.h"

CktXercesSchema::CktXercesSchema(const CString& namespaceUri) : m_namespaceUri(CktXmlStrings::Copy(namespaceUri)) {}

CktXercesSchema::~CktXercesSchema() = default;
