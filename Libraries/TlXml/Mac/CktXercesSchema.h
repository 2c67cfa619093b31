// A schema of the parser's grammar pool, known by its target namespace.
#pragma once

#include "CString.h"
#include "CktXmlSchema.h"

class CktXercesSchema : public CktXmlSchema {
public:
    explicit CktXercesSchema(const CString& namespaceUri);
    ~CktXercesSchema() override;

    const CString& GetNativeSchemaNamespace() const { return m_namespaceUri; }

private:
    CString m_namespaceUri;
};
