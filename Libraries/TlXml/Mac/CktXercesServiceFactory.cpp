#include "CktXercesServiceFactory.h"

#include "CktXmlSchemaCache.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

CktXercesServiceFactory::CktXercesServiceFactory()
{
    try {
        xercesc::XMLPlatformUtils::Initialize();
    } catch (const xercesc::XMLException&) {
        // The library reports its own failure on first use.
    }
}

CktXercesServiceFactory::~CktXercesServiceFactory()
{
    xercesc::XMLPlatformUtils::Terminate();
}

CktXmlSchemaCache* CktXercesServiceFactory::CreateSchemaCache()
{
    return new CktXmlSchemaCache();
}
