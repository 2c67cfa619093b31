// A set of loaded schemas with the namespace prefixes and schema locations that go with them;
// contexts whose documents need the same schemas share one.
#pragma once

#include "CObject.h"

class CktXmlNamespaceLocationCache;
class CktXmlNamespacePrefixCache;
class CktXmlSchemaCache;

class CktXmlSandbox : public CObject {
    DECLARE_RUNTIME_CLASS(CktXmlSandbox)
public:
    // Makes the two caches and obtains a schema cache from the service factory.
    CktXmlSandbox();
    ~CktXmlSandbox() override;
    CktXmlSandbox(const CktXmlSandbox&) = delete;
    CktXmlSandbox& operator=(const CktXmlSandbox&) = delete;

    // Registers the "xsi" root prefix and starts the schema cache; a CktXmlException from the
    // latter shuts the caches down and passes on.
    void Startup();
    void Shutdown();

    CktXmlNamespaceLocationCache* GetNamespaceLocationCache() const { return m_pLocationCache; }
    CktXmlNamespacePrefixCache* GetNamespacePrefixCache() const { return m_pPrefixCache; }
    CktXmlSchemaCache* GetSchemaCache() const { return m_pSchemaCache; }

private:
    CktXmlNamespaceLocationCache* m_pLocationCache;
    CktXmlNamespacePrefixCache* m_pPrefixCache;
    CktXmlSchemaCache* m_pSchemaCache;
};
