// The list of lifetimes and the phases of the XML service.
#pragma once

#include <cstdint>

template <typename E, class ETraits>
class CAtlList;
template <typename T>
class CElementTraits;
class CktXmlDomain;
class CktXmlLifetime;

class CktXmlLifetimeManager {
public:
    enum EktPhase : int32_t {
        PhaseNone = 0,
        PhaseListCreated = 1,
        PhaseInitializing = 2,
        PhaseInitialized = 3,
        PhaseUninitializing = 5,
        PhaseUninitialized = 6,
        PhaseListFreed = 7
    };

    static void RegisterTailLifetime(CktXmlLifetime* lifetime);
    // A lifetime put at the head gets Initialize before those already registered and Uninitialize
    // after them; UninitializeDomain still reaches it first, as that pass runs from the head.
    static void RegisterHeadLifetime(CktXmlLifetime* lifetime);
    static void UnregisterLifetime(CktXmlLifetime* lifetime);

    static void Initialize();
    static void Uninitialize();
    static void InitializeDomain(CktXmlDomain* domain);
    static void UninitializeDomain(CktXmlDomain* domain);

    static int32_t GetPhase() { return m_state; }
    static int32_t GetInitializationCount() { return m_initializationCount; }

private:
    static void CreateLifetimes();
    static void FreeLifetimes();

    // Null while nothing is registered: the first registration creates the list and removing the
    // last lifetime deletes it.
    static CAtlList<CktXmlLifetime*, CElementTraits<CktXmlLifetime*>>* m_pLifetimes;
    static int32_t m_state;
    // Domains started and not yet ended.
    static int32_t m_initializationCount;
};
