// An XML domain: the node memory of its contexts (garbage and resurrection collectors), its
// sandboxes and its transformation templates. Makes the contexts of documents.
#pragma once

#include "CAtlList.h"
#include "CObject.h"
#include "CString.h"
#include "CktXmlDomainInternal.h"

#include <cstdint>

class CktXmlContext;
class CktXmlContextBuilder;
class CktXmlGarbageCollector;
class CktXmlResurrectionCollector;
class CktXmlTransformationCache;

class CktXmlDomain : public CObject, public CktXmlDomainInternal {
    DECLARE_RUNTIME_CLASS(CktXmlDomain)
public:
    enum EktState : int32_t { StateConstructed = 0, StateStarted = 1, StateShutDown = 2 };

    CktXmlDomain();
    // Deletes the collectors and the transformation cache; the sandboxes go with Shutdown.
    ~CktXmlDomain() override;
    CktXmlDomain(const CktXmlDomain&) = delete;
    CktXmlDomain& operator=(const CktXmlDomain&) = delete;

    void Startup();
    // Only when started: templates removed, pools purged, garbage freed, sandboxes shut down
    // and deleted (last first), lifetimes told, type maps uninitialised.
    void Shutdown();
    // A new context owned by the caller. Frees all garbage first; the context uses the first
    // sandbox whose schemas satisfy the builder's list, or a new one that the builder fills.
    // Any failure after the base sandbox exists is thrown as a CktXmlException with an empty
    // message, and leaves no new sandbox behind.
    CktXmlContext* CreateContext(CObject* owner, CktXmlContextBuilder* builder);

    void Initialize() {}
    bool FreeIdleGrabage();
    void FreeAllGrabage();
    bool PurgeIdlePoolsToGarbage();
    void PurgeAllPoolsToGarbage();

    EktState GetState() const { return m_state; }
    CktXmlGarbageCollector* GetGarbageCollector() const { return m_pGarbageCollector; }
    CktXmlResurrectionCollector* GetResurrectionCollector() const { return m_pResurrectionCollector; }
    const CAtlList<CktXmlSandbox*>& GetSandboxes() const { return m_sandboxes; }

    // CktXmlDomainInternal
    bool HasTransformationTemplate(const CString& name) override;
    CktXmlTransformationTemplate* GetTransformationTemplate(const CString& name) override;
    void AddTransformationTemplate(const CString& name, CktXmlTransformationTemplate* transformationTemplate) override;
    CktXmlSandbox* GetBaseSandbox(bool& created) override;
    CktXmlSandbox* AddSandbox() override;
    void DiscardSandbox(CktXmlSandbox* sandbox) override;

private:
    CktXmlSandbox* AddSandbox(const CString& compiledSchemaSet);

    EktState m_state = StateConstructed;
    CktXmlGarbageCollector* m_pGarbageCollector;
    CktXmlResurrectionCollector* m_pResurrectionCollector;
    CktXmlTransformationCache* m_pTransformationCache;
    CktXmlSandbox* m_pBaseSandbox = nullptr;
    // The compiled schema set of the builder that makes the base sandbox.
    CString m_baseCompiledSchemaSet;
    CAtlList<CktXmlSandbox*> m_sandboxes;
};
