/*
 * Runs the life of a domain and makes contexts that share its collectors, transformation cache and
 * sandboxes. Startup must come before use and Shutdown before destruction, because the destructor
 * does not delete the sandboxes. CreateContext starts a context on the base sandbox, lets the
 * builder list the schemas it needs, and then keeps that sandbox, moves to another in the list or
 * adds a new one. The sandbox list owns its entries, while the base pointer only refers to one of
 * them.
 */
#include "CktXmlDomain.h"

#include "CktXmlContext.h"
#include "CktXmlContextBuilder.h"
#include "CktXmlException.h"
#include "CktXmlGarbageCollector.h"
#include "CktXmlLifetimeManager.h"
#include "CktXmlResurrectionCollector.h"
#include "CktXmlSandbox.h"
#include "CktXmlSchemaCache.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "CktXmlSchemaMatchResult.h"
#include "CktXmlSchemaTypeRegistry.h"
#include "CktXmlTransformationCache.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlDomain, CObject)

CktXmlDomain::CktXmlDomain()
    : m_pGarbageCollector(new CktXmlGarbageCollector())
    , m_pResurrectionCollector(new CktXmlResurrectionCollector(m_pGarbageCollector))
    , m_pTransformationCache(new CktXmlTransformationCache())
    , m_sandboxes(10)
{
}

CktXmlDomain::~CktXmlDomain()
{
    // Goes before the garbage collector that it was constructed with.
    delete m_pResurrectionCollector;
    delete m_pGarbageCollector;
    delete m_pTransformationCache;
}

void CktXmlDomain::Startup()
{
    CktXmlLifetimeManager::InitializeDomain(this);
    m_pGarbageCollector->Startup();
    m_pResurrectionCollector->Startup();
    m_pTransformationCache->Startup();
    // Set last, so Shutdown acts only on a domain whose start ran to the end.
    m_state = StateStarted;
}

void CktXmlDomain::Shutdown()
{
    // A domain that never started, or is already shut down, is left alone.
    if (m_state != StateStarted)
        return;
    m_pTransformationCache->Shutdown();
    // Pools are purged into the garbage, so this must precede the garbage collector's shutdown, or
    // pooled nodes would arrive after the garbage was freed.
    m_pResurrectionCollector->Shutdown();
    m_pGarbageCollector->Shutdown();
    while (!m_sandboxes.IsEmpty()) {
        // Taken off the list before its shutdown, so a throw leaves no deleted sandbox in the
        // list. The state then still reads started, and the sandboxes not yet reached stay listed.
        CktXmlSandbox* sandbox = m_sandboxes.RemoveTail();
        try {
            sandbox->Shutdown();
        } catch (CktXmlException&) {
            delete sandbox;
            throw;
        }
        delete sandbox;
    }
    m_pBaseSandbox = nullptr;
    m_state = StateShutDown;
    CktXmlLifetimeManager::UninitializeDomain(this);
    CktXmlSchemaTypeRegistry::UninitializeSchemaInternal();
    CktXmlSchemaGlobalElementMap::UninitializeSchemaInternal();
}

namespace {

void CktXmlDomainDeleteResults(CAtlList<CktXmlSchemaMatchResult*>& results)
{
    while (!results.IsEmpty())
        delete results.RemoveHead();
}

}  // namespace

CktXmlContext* CktXmlDomain::CreateContext(CObject* owner, CktXmlContextBuilder* builder)
{
    // Garbage left by earlier documents is freed before the new context takes any memory.
    FreeAllGrabage();
    CktXmlContext* context = new CktXmlContext(this, m_pGarbageCollector, m_pResurrectionCollector, m_pTransformationCache, owner);
    bool created = false;
    CktXmlSandbox* base;
    try {
        // Must be set before GetBaseSandbox, which reads it when it makes the base. Once a base
        // exists, a later builder's name is stored but does not change that sandbox.
        m_baseCompiledSchemaSet = builder->GetCompiledSchemaSetName();
        base = GetBaseSandbox(created);
    } catch (...) {
        // A failure up to here passes on unchanged; later ones are replaced by an exception with
        // an empty message.
        delete context;
        throw;
    }
    // The context stays on the base sandbox when the match yields no results or when the base is
    // the first to satisfy them.
    context->InitializeSandbox(base);

    CAtlList<CktXmlSchemaMatchResult*> results;
    try {
        // The base schemas are built once, by the call that made the base sandbox; later contexts
        // find them there.
        if (created)
            builder->BuildContextBase(context);
        builder->MatchContext(context, results);
        if (!results.IsEmpty()) {
            CktXmlSandbox* match = nullptr;
            // The first fit in list order wins: with base, A and B listed, and both A and B
            // matching, the context moves to A.
            for (POSITION pos = m_sandboxes.GetHeadPosition(); pos != nullptr;) {
                CktXmlSandbox* sandbox = m_sandboxes.GetNext(pos);
                if (sandbox->GetSchemaCache()->HasMatchingSchemas(results)) {
                    match = sandbox;
                    break;
                }
            }
            if (match != nullptr) {
                if (match != base)
                    context->ReplaceSandbox(match, false);
            } else {
                // The flag is true for a sandbox just made and false for one already in the list.
                // The new one starts with an empty compiled set name, and the builder then fills
                // it through the context.
                context->ReplaceSandbox(AddSandbox(), true);
                builder->BuildContext(context);
            }
        }
        CktXmlDomainDeleteResults(results);
    } catch (...) {
        CktXmlDomainDeleteResults(results);
        // Fail runs while the context still exists, before it is deleted, and whatever was caught
        // is dropped in favour of the empty exception.
        context->Fail();
        delete context;
        throw CktXmlException(CString());
    }
    return context;
}

bool CktXmlDomain::FreeIdleGrabage()
{
    bool more = false;
    // The collector reports through the argument, which starts as false in case it is left
    // unwritten.
    m_pGarbageCollector->FreeIdleGarbage(more);
    return more;
}

void CktXmlDomain::FreeAllGrabage()
{
    m_pGarbageCollector->FreeAllGarbage();
}

bool CktXmlDomain::PurgeIdlePoolsToGarbage()
{
    bool more = false;
    m_pResurrectionCollector->PurgeIdlePoolsToGarbage(more);
    return more;
}

void CktXmlDomain::PurgeAllPoolsToGarbage()
{
    m_pResurrectionCollector->PurgeAllPoolsToGarbage();
}

bool CktXmlDomain::HasTransformationTemplate(const CString& name)
{
    return m_pTransformationCache->HasTransformationTemplate(name);
}

CktXmlTransformationTemplate* CktXmlDomain::GetTransformationTemplate(const CString& name)
{
    return m_pTransformationCache->GetTransformationTemplate(name);
}

void CktXmlDomain::AddTransformationTemplate(const CString& name, CktXmlTransformationTemplate* transformationTemplate)
{
    m_pTransformationCache->AddTransformationTemplate(name, transformationTemplate);
}

CktXmlSandbox* CktXmlDomain::GetBaseSandbox(bool& created)
{
    if (m_pBaseSandbox == nullptr) {
        m_pBaseSandbox = AddSandbox(m_baseCompiledSchemaSet);
        // Written only when the base is made here, so the caller must pass in false to tell the
        // two cases apart.
        created = true;
    }
    return m_pBaseSandbox;
}

CktXmlSandbox* CktXmlDomain::AddSandbox()
{
    return AddSandbox(CString());
}

CktXmlSandbox* CktXmlDomain::AddSandbox(const CString& compiledSchemaSet)
{
    CktXmlSandbox* sandbox = new CktXmlSandbox();
    // Startup runs with the set name already in the schema cache.
    sandbox->GetSchemaCache()->SetCompiledSchemaSetName(compiledSchemaSet);
    try {
        sandbox->Startup();
    } catch (CktXmlException&) {
        delete sandbox;
        throw;
    }
    // Listed only after a successful start, so CreateContext's search never meets a half-started
    // sandbox.
    m_sandboxes.AddTail(sandbox);
    return sandbox;
}

void CktXmlDomain::DiscardSandbox(CktXmlSandbox* sandbox)
{
    // A sandbox missing from the list is still shut down and deleted. Both references are dropped
    // first, so a throw from its shutdown leaves the domain with no pointer to it.
    if (POSITION pos = m_sandboxes.Find(sandbox))
        m_sandboxes.RemoveAt(pos);
    // With the pointer cleared, the next GetBaseSandbox makes a new base and reports it as
    // created, so its schemas are built again.
    if (sandbox == m_pBaseSandbox)
        m_pBaseSandbox = nullptr;
    try {
        sandbox->Shutdown();
    } catch (CktXmlException&) {
        delete sandbox;
        throw;
    }
    delete sandbox;
}
