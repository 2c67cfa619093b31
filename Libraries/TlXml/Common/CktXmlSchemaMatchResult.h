// What a document needs of one schema: its namespace, version and version suffix.
#pragma once

#include "CObject.h"
#include "CString.h"

#include <cstdint>

// A match result carries exactly one of these values; they are not combined as flags.
enum EktSchemaVersionSuffix : int32_t {
    SchemaVersionSuffixNone = 0,
    SchemaVersionSuffixRelease = 1,
    SchemaVersionSuffixAlpha = 2
};

// The constructor sets all three values and there are no setters, so another requirement takes
// another object.
class CktXmlSchemaMatchResult : public CObject {
    DECLARE_RUNTIME_CLASS(CktXmlSchemaMatchResult)
public:
    CktXmlSchemaMatchResult(const CString& namespaceUri, unsigned long long version, EktSchemaVersionSuffix suffix);
    ~CktXmlSchemaMatchResult() override;

    // The reference is to the member and must not outlive this object.
    const CString& GetNamespaceUri() const { return m_namespaceUri; }
    uint64_t GetVersion() const { return m_version; }
    EktSchemaVersionSuffix GetSuffix() const { return m_suffix; }

private:
    CString m_namespaceUri;
    uint64_t m_version;
    EktSchemaVersionSuffix m_suffix;
};
