// The XML service and domain shared by the tests of one program: started on first use and taken
// down after the last test, so that a memory checker reports only what a test itself leaves.
#pragma once

#include "CktXmlDomain.h"
#include "CktXmlSchemaTypeRegistry.h"
#include "CktXmlServiceFactory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace TestSupport {

inline CktXmlDomain*& SharedXmlDomainSlot()
{
    static CktXmlDomain* domain = nullptr;
    return domain;
}

// What test support code made once and must give back before the service goes down.
inline std::vector<void (*)()>& XmlServiceReleases()
{
    static std::vector<void (*)()> releases;
    return releases;
}

inline CktXmlDomain* SharedXmlDomain()
{
    CktXmlDomain*& domain = SharedXmlDomainSlot();
    if (domain == nullptr) {
        setenv("LC_ALL", "C", 1);
        CktXmlServiceFactory::Startup();
        domain = new CktXmlDomain();
        domain->Startup();
    }
    return domain;
}

class SharedXmlServiceEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        for (void (*release)() : XmlServiceReleases())
            release();
        XmlServiceReleases().clear();
        CktXmlSchemaTypeRegistry::UninitializeSchemaInternal();
        if (CktXmlDomain*& domain = SharedXmlDomainSlot()) {
            domain->Shutdown();
            delete domain;
            domain = nullptr;
        }
        CktXmlServiceFactory::Shutdown();
    }
};

inline ::testing::Environment* const sharedXmlServiceEnvironment =
    ::testing::AddGlobalTestEnvironment(new SharedXmlServiceEnvironment());

}  // namespace TestSupport
