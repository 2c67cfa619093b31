// The base of process-wide state of the XML layer that must hear of the service's and each
// domain's start and end. A concrete lifetime registers itself with CktXmlLifetimeManager in
// its constructor and unregisters in its destructor.
#pragma once

class CktXmlDomain;

class CktXmlLifetime {
public:
    virtual ~CktXmlLifetime() = default;

    virtual void PreInitialize() {}  // when registered
    virtual void Initialize() {}
    virtual void InitializeFirstDomain() {}
    virtual void InitializeDomain(CktXmlDomain*) {}
    virtual void UninitializeDomain(CktXmlDomain*) {}
    virtual void UninitializeLastDomain() {}
    virtual void Uninitialize() {}
    virtual void PostUninitialize() {}  // when unregistered
};
