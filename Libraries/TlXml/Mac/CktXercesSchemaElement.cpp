#include "CktXercesSchemaElement.h"

#include "CktXercesNativeSchemaType.h"

#include <new>

namespace {

// The memory of the last declaration deleted on this thread, taken by the next one made:
// one per element read, with no atomic operation.
struct CktXercesSchemaElementSpare {
    ~CktXercesSchemaElementSpare()
    {
        ::operator delete(memory);
        memory = nullptr;
    }
    void* memory = nullptr;
};
thread_local CktXercesSchemaElementSpare t_cktXercesSchemaElementSpare;

}  // namespace

void* CktXercesSchemaElement::operator new(size_t size)
{
    if (size == sizeof(CktXercesSchemaElement)) {
        if (void* spare = t_cktXercesSchemaElementSpare.memory) {
            t_cktXercesSchemaElementSpare.memory = nullptr;
            return spare;
        }
    }
    return ::operator new(size);
}

void CktXercesSchemaElement::operator delete(void* memory, size_t size)
{
    if (memory != nullptr && size == sizeof(CktXercesSchemaElement)) {
        if (t_cktXercesSchemaElementSpare.memory == nullptr) {
            t_cktXercesSchemaElementSpare.memory = memory;
            return;
        }
    }
    ::operator delete(memory);
}

CktXercesSchemaElement::CktXercesSchemaElement(const CString& localName, const CString& namespaceUri,
                                               CktXercesNativeSchemaType* type, CktTypeMapCache* cache)
    : m_localName(localName), m_namespaceUri(namespaceUri), m_pType(type), m_pCache(cache)
{
}

CktXercesSchemaElement::CktXercesSchemaElement(const CktXmlName& name, xercesc::XSTypeDefinition* definition,
                                               CktTypeMapCache* cache)
    : m_name(name), m_hasName(true), m_type(definition), m_pType(&m_type), m_pCache(cache)
{
}

CktXercesSchemaElement::~CktXercesSchemaElement()
{
    if (m_pType != &m_type)
        delete m_pType;
}

void CktXercesSchemaElement::getLocalName(CString& localName) const
{
    localName = m_hasName ? m_name.GetLocalName() : m_localName;
}

void CktXercesSchemaElement::getNamespaceUri(CString& namespaceUri) const
{
    namespaceUri = m_hasName ? m_name.GetNamespaceUri() : m_namespaceUri;
}

CktXmlNativeSchemaType* CktXercesSchemaElement::getType() const
{
    return m_pType;
}

bool CktXercesSchemaElement::LookupElementTypeMap(const CktXmlSchemaTypeMap*& map) const
{
    const xercesc::XSTypeDefinition* definition = m_pType != nullptr ? m_pType->GetNativeSchemaType() : nullptr;
    if (m_pCache == nullptr || definition == nullptr)
        return CktXmlSchemaElement::LookupElementTypeMap(map);
    const auto found = m_pCache->find(definition);
    if (found != m_pCache->end()) {
        map = found->second;
        return map != nullptr;
    }
    CktXmlSchemaElement::LookupElementTypeMap(map);
    m_pCache->emplace(definition, map);
    return map != nullptr;
}
