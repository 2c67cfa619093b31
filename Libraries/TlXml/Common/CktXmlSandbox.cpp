/*
 * Runs a location, a prefix and a schema cache as one unit that it owns. Construction only creates
 * them; Startup then brings them up, the schema cache last, and Shutdown and the destructor go
 * through them in reverse.
 */
#include "CktXmlSandbox.h"

#include "CktXmlException.h"
#include "CktXmlNamespaceLocationCache.h"
#include "CktXmlNamespacePrefixCache.h"
#include "CktXmlSchemaCache.h"
#include "CktXmlServiceFactory.h"
#include "TlXmlConstants.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlSandbox, CObject)

CktXmlSandbox::CktXmlSandbox()
    : m_pLocationCache(new CktXmlNamespaceLocationCache())
    , m_pPrefixCache(new CktXmlNamespacePrefixCache())
    , m_pSchemaCache(CktXmlServiceFactory::Instance()->CreateSchemaCache())
{
}

CktXmlSandbox::~CktXmlSandbox()
{
    delete m_pSchemaCache;
    delete m_pPrefixCache;
    delete m_pLocationCache;
}

void CktXmlSandbox::Startup()
{
    m_pLocationCache->Startup();
    m_pPrefixCache->Startup();
    m_pPrefixCache->AddRootNamespacePrefix(CString(XmlSchemaInstanceNamespaceUri), CString(XmlSchemaInstanceNamespacePrefix));
    // Only the schema cache's start is guarded: a CktXmlException from the earlier calls leaves
    // without any shutdown here.
    try {
        m_pSchemaCache->Startup();
    } catch (CktXmlException&) {
        m_pSchemaCache->Shutdown();
        m_pPrefixCache->Shutdown();
        m_pLocationCache->Shutdown();
        throw;
    }
}

void CktXmlSandbox::Shutdown()
{
    m_pSchemaCache->Shutdown();
    m_pPrefixCache->Shutdown();
    m_pLocationCache->Shutdown();
}
