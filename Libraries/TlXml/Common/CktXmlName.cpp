/*
 * Turns namespace and local name texts into small integer indexes and back, so that a name is held
 * as a pair of indexes. Each kind of text has its own map from text to index, array from index to
 * text, and counter, so the two numberings are unrelated. The state is built when first needed,
 * and its tables are created and freed through the lifetime hooks that registering and
 * unregistering trigger. Equal texts get the same index for as long as that state lives.
 */
#include "CktXmlName.h"

#include "CAtlArray.h"
#include "CAtlMap.h"
#include "CString.h"
#include "CktXmlLifetime.h"
#include "CktXmlLifetimeManager.h"
#include "CktXmlStrings.h"

// The intern state: one per process, made on first use.
// The XML layer is single-threaded by design: these tables, like every process-wide object of
// the layer (lifetimes, type registries, pools, shared text buffers, the service factory), are
// used from the main thread only and are not locked.
class CktXmlName::CktState : public CktXmlLifetime {
public:
    static constexpr uint32_t LocalNameBins = 512;
    static constexpr uint32_t LocalNameNodeBlock = 128;
    static constexpr uint32_t LocalNameArrayStep = 4096;
    static constexpr uint32_t NamespaceBins = 8;
    static constexpr uint32_t NamespaceNodeBlock = 4;
    static constexpr uint32_t NamespaceArrayStep = 32;

    using CktIndexMap = CAtlMap<CString, uint32_t>;
    using CktTextArray = CAtlArray<CString>;

    // Registering calls PreInitialize before it returns, so the tables are ready once the
    // constructor ends. The member initializers have already run by then and cannot overwrite the
    // new pointers.
    CktState() { CktXmlLifetimeManager::RegisterTailLifetime(this); }
    ~CktState() override { CktXmlLifetimeManager::UnregisterLifetime(this); }

    void PreInitialize() override
    {
        // After the bin count come the optimal, low and high load factors and the node block size.
        // The bins are allocated at once by InitHashTable.
        m_pLocalNameMap = new CktIndexMap(LocalNameBins, 0.75f, 0.25f, 1.25f, LocalNameNodeBlock);
        m_pLocalNameMap->InitHashTable(LocalNameBins, true);
        m_pNamespaceMap = new CktIndexMap(NamespaceBins, 0.75f, 0.25f, 2.25f, NamespaceNodeBlock);
        m_pNamespaceMap->InitHashTable(NamespaceBins, true);
        m_pLocalNames = new CktTextArray();
        m_pLocalNames->SetCount(LocalNameArrayStep, static_cast<int>(LocalNameArrayStep));
        m_pNamespaces = new CktTextArray();
        m_pNamespaces->SetCount(NamespaceArrayStep, static_cast<int>(NamespaceArrayStep));
    }

    void PostUninitialize() override
    {
        delete m_pLocalNameMap;
        delete m_pNamespaceMap;
        delete m_pLocalNames;
        delete m_pNamespaces;
        m_pLocalNameMap = m_pNamespaceMap = nullptr;
        m_pLocalNames = m_pNamespaces = nullptr;
    }

    static uint32_t Intern(CktIndexMap& map, CktTextArray& array, uint32_t& next, uint32_t step, const CString& text)
    {
        // Index 0 stands for the empty text and is never handed out for another one, as both
        // counters start at 1 and slot 0 of each array stays empty.
        if (text.IsEmpty())
            return 0;
        if (const CktIndexMap::CPair* found = map.Lookup(text))
            return found->m_value;
        // The table keeps its own characters: the caller's may be a view of a passing buffer.
        CString owned = CktXmlStrings::Copy(text);
        // Makes sure the slot exists before it is written. With 32 namespace slots, indexes 1 to
        // 31 fit, and the next new namespace, index 32, enlarges the array to 64.
        if (next >= array.GetCount())
            array.SetCount(array.GetCount() + step);
        const uint32_t index = next++;
        array[index] = owned;
        map.SetAt(owned, index);
        return index;
    }

    uint32_t m_nextNamespaceIndex = 1;
    uint32_t m_nextLocalIndex = 1;
    CktIndexMap* m_pNamespaceMap = nullptr;
    CktIndexMap* m_pLocalNameMap = nullptr;
    CktTextArray* m_pNamespaces = nullptr;
    CktTextArray* m_pLocalNames = nullptr;
};

CktXmlName::CktState* CktXmlName::m_state = nullptr;

namespace {
// A static object, because the lookups by index return a reference that must outlive the call.
const CString& CktXmlNameEmptyText()
{
    static const CString empty;
    return empty;
}
}  // namespace

CktXmlName::CktXmlName(const CString& namespaceUri, const CString& localName)
{
    m_namespaceIndex = GetIndexOfNamespaceUri(namespaceUri);
    m_localIndex = GetIndexOfLocalName(localName);
}

const CString& CktXmlName::GetNamespaceUri() const
{
    return GetNamespaceUriOfIndex(m_namespaceIndex);
}

const CString& CktXmlName::GetLocalName() const
{
    return GetLocalNameOfIndex(m_localIndex);
}

CktXmlName::CktState* CktXmlName::GetStateSingleton()
{
    if (m_state == nullptr)
        m_state = new CktState();
    return m_state;
}

uint32_t CktXmlName::GetIndexOfNamespaceUri(const CString& namespaceUri)
{
    CktState* state = GetStateSingleton();
    return CktState::Intern(*state->m_pNamespaceMap, *state->m_pNamespaces, state->m_nextNamespaceIndex,
                            CktState::NamespaceArrayStep, namespaceUri);
}

uint32_t CktXmlName::GetIndexOfLocalName(const CString& localName)
{
    CktState* state = GetStateSingleton();
    return CktState::Intern(*state->m_pLocalNameMap, *state->m_pLocalNames, state->m_nextLocalIndex,
                            CktState::LocalNameArrayStep, localName);
}

const CString& CktXmlName::GetNamespaceUriOfIndex(uint32_t index)
{
    CktState* state = GetStateSingleton();
    // Slots not yet given out hold empty texts, so an unused index reads as empty whether it lies
    // inside the array or beyond it. The reference points into the array, so a later new text that
    // makes the array grow may invalidate it.
    if (index >= state->m_pNamespaces->GetCount())
        return CktXmlNameEmptyText();
    return (*state->m_pNamespaces)[index];
}

const CString& CktXmlName::GetLocalNameOfIndex(uint32_t index)
{
    CktState* state = GetStateSingleton();
    if (index >= state->m_pLocalNames->GetCount())
        return CktXmlNameEmptyText();
    return (*state->m_pLocalNames)[index];
}

// Deleting the state unregisters it, which frees the tables in PostUninitialize. The next use
// builds a new state that numbers from 1 again, so indexes obtained earlier no longer match their
// texts.
void CktXmlName::Shutdown()
{
    delete m_state;
    m_state = nullptr;
}
