/*
 * Holds the process's one factory, from which callers get the XML layer's service objects. The
 * base answers each optional service with null and accepts every URI, so a derived factory
 * overrides just what it supports. Instance() starts the service on first use, and Shutdown() goes
 * back to the unstarted state.
 */
#include "CktXmlServiceFactory.h"

#include "CString.h"
#include "CktXercesServiceFactory.h"
#include "CktXmlLifetimeManager.h"
#include "CktXmlName.h"

CktXmlServiceFactory* CktXmlServiceFactory::m_pInstance = nullptr;

CktXmlServiceFactory::CktXmlServiceFactory() = default;

CktXmlServiceFactory::~CktXmlServiceFactory() = default;

CktXmlReader* CktXmlServiceFactory::CreateReader(CktXmlContext*, CObject*)
{
    return nullptr;
}

CktXmlWriter* CktXmlServiceFactory::CreateWriter(CktXmlContext*, CObject*)
{
    return nullptr;
}

CktXmlPreReader* CktXmlServiceFactory::CreatePreReader(CktXmlContext*)
{
    return nullptr;
}

CktXmlSimpleReader* CktXmlServiceFactory::CreateSimpleReader(CktXmlSimpleContentHandler*)
{
    return nullptr;
}

CktXmlSimpleWriter* CktXmlServiceFactory::CreateSimpleWriter(const char16_t*)
{
    return nullptr;
}

CktXmlVerifier* CktXmlServiceFactory::CreateVerifier(CktXmlContext*)
{
    return nullptr;
}

bool CktXmlServiceFactory::IsValidAnyUri(const char16_t*)
{
    return true;
}

void CktXmlServiceFactory::Startup()
{
    // The early return also keeps the lifetime manager from being initialised again while a
    // factory exists.
    if (m_pInstance != nullptr)
        return;
    const CString serviceName(u"Xerces");
    if (serviceName == u"Xerces")
        m_pInstance = new CktXercesServiceFactory();
    CktXmlLifetimeManager::Initialize();
}

CktXmlServiceFactory* CktXmlServiceFactory::Instance()
{
    if (m_pInstance == nullptr)
        Startup();
    return m_pInstance;
}

void CktXmlServiceFactory::Shutdown()
{
    CktXmlLifetimeManager::Uninitialize();
    CktXmlName::Shutdown();
    delete m_pInstance;
    // Null again, or the next Startup() would return early and Instance() would hand out a deleted
    // factory.
    m_pInstance = nullptr;
}
