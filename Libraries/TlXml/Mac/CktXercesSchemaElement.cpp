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
    : m_pNames(std::make_unique<CktNames>(CktNames{localName, namespaceUri})), m_pType(type), m_pCache(cache)
{
}

CktXercesSchemaElement::CktXercesSchemaElement(const CktXmlName& name, xercesc::XSTypeDefinition* definition,
                                               CktTypeMapCache* cache, CktTypeMapMemo* memo)
    : m_name(name), m_pDefinition(definition), m_pCache(cache), m_pMemo(cache != nullptr ? memo : nullptr)
{
}

CktXercesSchemaElement::~CktXercesSchemaElement()
{
    delete m_pType;
}

void CktXercesSchemaElement::getLocalName(CString& localName) const
{
    localName = m_pNames != nullptr ? m_pNames->localName : m_name.GetLocalName();
}

void CktXercesSchemaElement::getNamespaceUri(CString& namespaceUri) const
{
    namespaceUri = m_pNames != nullptr ? m_pNames->namespaceUri : m_name.GetNamespaceUri();
}

CktXmlNativeSchemaType* CktXercesSchemaElement::getType() const
{
    if (m_pNames != nullptr)
        return m_pType;
    if (!m_type.has_value())
        m_type.emplace(m_pDefinition);
    return &*m_type;
}

xercesc::XSTypeDefinition* CktXercesSchemaElement::GetDefinition() const
{
    if (m_pNames == nullptr)
        return m_pDefinition;
    return m_pType != nullptr ? m_pType->GetNativeSchemaType() : nullptr;
}

bool CktXercesSchemaElement::LookupElementTypeMap(const CktXmlSchemaTypeMap*& map) const
{
    const xercesc::XSTypeDefinition* definition = GetDefinition();
    if (m_pCache == nullptr || definition == nullptr)
        return CktXmlSchemaElement::LookupElementTypeMap(map);
    if (m_pMemo != nullptr && m_pMemo->definition == definition) {
        map = m_pMemo->map;
        return map != nullptr;
    }
    const auto found = m_pCache->find(definition);
    if (found != m_pCache->end()) {
        map = found->second;
    } else {
        CktXmlSchemaElement::LookupElementTypeMap(map);
        m_pCache->emplace(definition, map);
    }
    if (m_pMemo != nullptr)
        *m_pMemo = {definition, map};
    return map != nullptr;
}
