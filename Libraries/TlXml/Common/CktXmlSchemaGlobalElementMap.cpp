/*
 * Ties a root element name to a type map for as long as the binding object lives: the constructor
 * enters the object in a shared table and the destructor takes it out. The table holds plain
 * pointers and owns no binding.
 */
#include "CktXmlSchemaGlobalElementMap.h"

#include "CAtlMap.h"
#include "CktXmlNameElementTraits.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlSchemaGlobalElementMap, CObject)

CktXmlSchemaGlobalElementMap::CktGlobalElementMaps* CktXmlSchemaGlobalElementMap::m_pSchemaGlobalElementMaps = nullptr;

CktXmlSchemaGlobalElementMap::CktXmlSchemaGlobalElementMap(const CktXmlName& elementName, const CktXmlSchemaTypeMap* typeMap)
    : m_elementName(elementName), m_pTypeMap(typeMap)
{
    RegisterGlobalElement(elementName, this);
}

CktXmlSchemaGlobalElementMap::~CktXmlSchemaGlobalElementMap()
{
    UnregisterGlobalElement(this);
}

void CktXmlSchemaGlobalElementMap::RegisterGlobalElement(const CktXmlName& elementName, const CktXmlSchemaGlobalElementMap* map)
{
    // The table is made on first use, so a binding can be constructed during static
    // initialisation.
    if (m_pSchemaGlobalElementMaps == nullptr)
        m_pSchemaGlobalElementMaps = new CktGlobalElementMaps(17, 0.75f, 0.25f, 2.25f, 10);
    m_pSchemaGlobalElementMaps->SetAt(elementName, map);
}

// The walk compares values, not names, because a later binding may have taken over the name. If A
// and B register one name in turn, destroying A finds no match and leaves B's entry.
void CktXmlSchemaGlobalElementMap::UnregisterGlobalElement(const CktXmlSchemaGlobalElementMap* map)
{
    if (m_pSchemaGlobalElementMaps == nullptr)
        return;
    for (POSITION pos = m_pSchemaGlobalElementMaps->GetStartPosition(); pos != nullptr;) {
        // GetNext moves pos on, so the entry's own position is kept for the removal.
        POSITION current = pos;
        if (m_pSchemaGlobalElementMaps->GetNext(pos)->m_value == map) {
            m_pSchemaGlobalElementMaps->RemoveAtPos(current);
            break;
        }
    }
    if (m_pSchemaGlobalElementMaps->IsEmpty()) {
        delete m_pSchemaGlobalElementMaps;
        m_pSchemaGlobalElementMaps = nullptr;
    }
}

void CktXmlSchemaGlobalElementMap::InitializeSchemaInternal(const CString&, const CktXmlSchema&) {}

void CktXmlSchemaGlobalElementMap::UninitializeSchemaInternal(const CString&) {}

void CktXmlSchemaGlobalElementMap::UninitializeSchemaInternal() {}
