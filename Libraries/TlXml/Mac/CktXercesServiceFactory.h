// The service factory of the Xerces-C back end: it initialises the parser library when it is
// made and terminates it when it goes.
#pragma once

#include "CktXmlServiceFactory.h"

class CktXercesServiceFactory : public CktXmlServiceFactory {
public:
    CktXercesServiceFactory();
    ~CktXercesServiceFactory() override;

    CktXmlSchemaCache* CreateSchemaCache() override;
};
