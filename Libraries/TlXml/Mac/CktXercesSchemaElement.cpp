/*
 * Serves a reader with an element's name, type and type map. An element exists in one of two
 * forms, told apart by whether m_pNames is set: with its own names and an owned type, or with an
 * interned name and a model definition whose type object is built on demand. Type map lookups try
 * the memo, then the cache, then the base class, and leave the answer in both for the next
 * element. Allocation reuses one block per thread.
 */
#include "CktXercesSchemaElement.h"

#include "CktXercesNativeSchemaType.h"

#include <new>

namespace {

// The memory of the last declaration deleted on this thread, taken by the next one made:
// one per element read, with no atomic operation. Plain thread-local data is reached without
// the guard of an object with a destructor: the memory is freed by a second object, made
// when the thread first keeps memory.
struct CktXercesSchemaElementSpare {
    // Null while no block is kept.
    void* memory;
    bool owned;  // the second object is made
};
thread_local CktXercesSchemaElementSpare t_cktXercesSchemaElementSpare{nullptr, false};

struct CktXercesSchemaElementSpareOwner {
    ~CktXercesSchemaElementSpareOwner()
    {
        ::operator delete(t_cktXercesSchemaElementSpare.memory);
        t_cktXercesSchemaElementSpare.memory = nullptr;
    }
};

void CktXercesSchemaElementOwnSpare()
{
    // Constructed the first time a thread gets here; its destructor runs when that thread ends.
    thread_local CktXercesSchemaElementSpareOwner owner;
    static_cast<void>(owner);
    t_cktXercesSchemaElementSpare.owned = true;
}

}  // namespace

void* CktXercesSchemaElement::operator new(size_t size)
{
    CktXercesSchemaElementSpare& spare = t_cktXercesSchemaElementSpare;
    // The block fits exactly this class, so an object of a derived class with another size goes to
    // the heap.
    if (size == sizeof(CktXercesSchemaElement) && spare.memory != nullptr) {
        void* memory = spare.memory;
        // Emptied at once, or two live elements would share the block.
        spare.memory = nullptr;
        return memory;
    }
    return ::operator new(size);
}

void CktXercesSchemaElement::operator delete(void* memory, size_t size)
{
    CktXercesSchemaElementSpare& spare = t_cktXercesSchemaElementSpare;
    // Only one block is kept: of two elements deleted in a row, the first fills the slot and the
    // second is freed.
    if (memory != nullptr && size == sizeof(CktXercesSchemaElement) && spare.memory == nullptr) {
        // The owner has to exist before a block is kept, otherwise nothing would free the block
        // when the thread ends.
        if (!spare.owned)
            CktXercesSchemaElementOwnSpare();
        spare.memory = memory;
        return;
    }
    ::operator delete(memory);
}

CktXercesSchemaElement::CktXercesSchemaElement(const CString& localName, const CString& namespaceUri,
                                               CktXercesNativeSchemaType* type, CktTypeMapCache* cache)
    : m_pNames(std::make_unique<CktNames>(CktNames{localName, namespaceUri})), m_pType(type), m_pCache(cache)
{
}

// The memo is dropped when there is no cache, so a set m_pMemo implies a set m_pCache.
CktXercesSchemaElement::CktXercesSchemaElement(const CktXmlName& name, xercesc::XSTypeDefinition* definition,
                                               CktTypeMapCache* cache, CktTypeMapMemo* memo)
    : m_name(name), m_pDefinition(definition), m_pCache(cache), m_pMemo(cache != nullptr ? memo : nullptr)
{
}

CktXercesSchemaElement::~CktXercesSchemaElement()
{
    // Null in the interned form, whose type lives in m_type and goes with the object.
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
    // Built once, so repeated calls return the same address. The object lies inside this element
    // and must not be used after it.
    if (!m_type.has_value())
        m_type.emplace(m_pDefinition);
    return &*m_type;
}

bool CktXercesSchemaElement::LookupElementTypeMap(const CktXmlSchemaTypeMap*& map) const
{
    const xercesc::XSTypeDefinition* definition = m_pNames == nullptr ? m_pDefinition
                                                  : m_pType != nullptr  ? m_pType->GetNativeSchemaType()
                                                                        : nullptr;
    // Without a definition there is no key, so the base class answers and nothing is stored.
    if (m_pCache == nullptr || definition == nullptr)
        return CktXmlSchemaElement::LookupElementTypeMap(map);
    // A fresh memo holds a null definition and cannot match here, as null was turned away above.
    if (m_pMemo != nullptr && m_pMemo->definition == definition) {
        map = m_pMemo->map;
        return map != nullptr;
    }
    const auto found = m_pCache->find(definition);
    if (found != m_pCache->end()) {
        map = found->second;
    } else {
        // A null map is stored too, so that a type without a map is searched for only once per
        // cache.
        CktXmlSchemaElement::LookupElementTypeMap(map);
        m_pCache->emplace(definition, map);
    }
    if (m_pMemo != nullptr)
        *m_pMemo = {definition, map};
    return map != nullptr;
}
