/*
 * Keeps one process-wide list of lifetimes and passes on to them the start and end of the service
 * and of each domain. Registering creates the list on demand and calls PreInitialize at once; the
 * later hooks reach only the lifetimes that are in the list when the event comes. Starting passes
 * run from head to tail, while Uninitialize and UninitializeLastDomain run from tail to head. A
 * count of running domains decides which domain is the first and which is the last.
 */
#include "CktXmlLifetimeManager.h"

#include "CAtlList.h"
#include "CktXmlLifetime.h"

CAtlList<CktXmlLifetime*, CElementTraits<CktXmlLifetime*>>* CktXmlLifetimeManager::m_pLifetimes = nullptr;
int32_t CktXmlLifetimeManager::m_state = CktXmlLifetimeManager::PhaseNone;
int32_t CktXmlLifetimeManager::m_initializationCount = 0;

void CktXmlLifetimeManager::CreateLifetimes()
{
    if (m_pLifetimes != nullptr)
        return;
    m_pLifetimes = new CAtlList<CktXmlLifetime*, CElementTraits<CktXmlLifetime*>>();
    m_state = PhaseListCreated;
}

void CktXmlLifetimeManager::FreeLifetimes()
{
    delete m_pLifetimes;
    m_pLifetimes = nullptr;
    m_state = PhaseListFreed;
}

void CktXmlLifetimeManager::RegisterTailLifetime(CktXmlLifetime* lifetime)
{
    CreateLifetimes();
    m_pLifetimes->AddTail(lifetime);
    lifetime->PreInitialize();
}

void CktXmlLifetimeManager::RegisterHeadLifetime(CktXmlLifetime* lifetime)
{
    CreateLifetimes();
    m_pLifetimes->AddHead(lifetime);
    lifetime->PreInitialize();
}

void CktXmlLifetimeManager::UnregisterLifetime(CktXmlLifetime* lifetime)
{
    if (m_pLifetimes == nullptr)
        return;
    // A lifetime that is not in the list, or was already taken out, ends here, so PostUninitialize
    // runs once per registration.
    POSITION pos = m_pLifetimes->Find(lifetime);
    if (pos == nullptr)
        return;
    m_pLifetimes->RemoveAt(pos);
    lifetime->PostUninitialize();
    if (m_pLifetimes->IsEmpty())
        FreeLifetimes();
}

void CktXmlLifetimeManager::Initialize()
{
    m_state = PhaseInitializing;
    if (m_pLifetimes != nullptr) {
        for (POSITION pos = m_pLifetimes->GetHeadPosition(); pos != nullptr;)
            m_pLifetimes->GetNext(pos)->Initialize();
    }
    m_state = PhaseInitialized;
}

void CktXmlLifetimeManager::Uninitialize()
{
    m_state = PhaseUninitializing;
    if (m_pLifetimes != nullptr) {
        for (POSITION pos = m_pLifetimes->GetTailPosition(); pos != nullptr;)
            m_pLifetimes->GetPrev(pos)->Uninitialize();
    }
    m_state = PhaseUninitialized;
}

void CktXmlLifetimeManager::InitializeDomain(CktXmlDomain* domain)
{
    // The domain is counted even with no list, so that its UninitializeDomain still balances.
    if (m_pLifetimes == nullptr) {
        ++m_initializationCount;
        return;
    }
    if (m_initializationCount == 0) {
        for (POSITION pos = m_pLifetimes->GetHeadPosition(); pos != nullptr;)
            m_pLifetimes->GetNext(pos)->InitializeFirstDomain();
    }
    ++m_initializationCount;
    for (POSITION pos = m_pLifetimes->GetHeadPosition(); pos != nullptr;)
        m_pLifetimes->GetNext(pos)->InitializeDomain(domain);
}

void CktXmlLifetimeManager::UninitializeDomain(CktXmlDomain* domain)
{
    if (m_pLifetimes != nullptr) {
        for (POSITION pos = m_pLifetimes->GetHeadPosition(); pos != nullptr;)
            m_pLifetimes->GetNext(pos)->UninitializeDomain(domain);
    }
    // The zero test keeps an unmatched call from driving the count negative. With two domains the
    // count goes 2, 1, 0, and only the step to 0 goes on to UninitializeLastDomain.
    if (m_initializationCount == 0 || --m_initializationCount != 0)
        return;
    if (m_pLifetimes != nullptr) {
        for (POSITION pos = m_pLifetimes->GetTailPosition(); pos != nullptr;)
            m_pLifetimes->GetPrev(pos)->UninitializeLastDomain();
    }
}
