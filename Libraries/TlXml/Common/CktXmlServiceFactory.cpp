#include "CktXmlServiceFactory.h"

#include "CString.h"
#include "CktXercesServiceFactory.h"
#include "CktXmlLifetimeManager.h"
#include "CktXmlName.h"

CktXmlServiceFactory* CktXmlServiceFactory::m_pInstance = nullptr;

CktXmlServiceFactory::CktXmlServiceFactory() = default;

CktXmlServiceFactory::~CktXmlServiceFactory() = default;

void CktXmlServiceFactory::Startup()
{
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
    m_pInstance = nullptr;
}
