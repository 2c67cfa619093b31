// What the reader keeps for one open element: the element, its parent's context, the child
// being read, and the frame objects that node classes push while they are read. Contexts are
// pooled and reused for the whole process.
#pragma once

#include "CAtlList.h"
#include "CObject.h"
#include "CktXmlNodeReadingContext.h"

#include <cstdint>

class CktXmlContext;
class CktXmlElement;
class CktXmlName;
class CktXmlReader;
class CktXmlSaxAttributes;
class CktXmlSchemaElement;
class CktXmlSchemaTypeMap;
class CktXmlStringBuffer;

class CktXmlReadingContext : public CObject, public CktXmlNodeReadingContext {
    DECLARE_RUNTIME_CLASS(CktXmlReadingContext)
public:
    // Character data not yet given to an element, and the value of the attribute being added.
    static CktXmlStringBuffer m_charactersBuffer;
    static CktXmlStringBuffer m_valueBuffer;

    CktXmlReadingContext();
    ~CktXmlReadingContext() override;
    CktXmlReadingContext(const CktXmlReadingContext&) = delete;
    CktXmlReadingContext& operator=(const CktXmlReadingContext&) = delete;

    // The reader resolves prefixes of QName values with the document's own declarations.
    void Initialize(CktXmlContext* context, CObject* readingContextObject, CktXmlReadingContext* parent,
                    CktXmlReader* reader);
    // Completes the hooks of an element still held (a read broken off) and clears every field.
    void Uninitialize();

    CktXmlElement* GetElement() const { return m_pElement; }
    CktXmlReadingContext* GetParent() const { return m_pParent; }

    // Makes the element: from the declaration's type, else (at the root) from the global
    // element of the name, else from the parent's content model or the xsi:type of the
    // attributes, else a plain element. Runs BeforeInitialize and BeforeRead.
    CktXmlElement* StartThisElement(const CktXmlName& name, CktXmlSaxAttributes* attributes,
                                    CktXmlSchemaElement* declaration, bool& ok);
    // Gives the element its pending characters, runs AfterRead and AfterInitialize.
    void EndThisElement(const CktXmlName& name, bool& ok);
    void BeforeStartSubElement(const CktXmlName& name, bool& skip);
    // Pending characters go to this element before the child.
    void StartSubElement(const CktXmlName& name, CktXmlElement* child);
    // Attaches the current child at its content-model place.
    void EndSubElementAttributes();
    void EndSubElement(const CktXmlName& name);
    // The value's length units are followed by at least one more readable unit (the parser's
    // texts and the string buffers end in a zero unit, which spares a copy).
    void AddAttribute(const CktXmlName& name, const char16_t* value, uint32_t length);
    // The same for a name already resolved against the element's declarations, with its
    // declared type (what the element's FindSchemaAttribute gives).
    void AddResolvedAttribute(const CktXmlName& name, const CktXmlSchemaTypeMap* typeMap, const char16_t* value,
                              uint32_t length);
    void AddCharacters(const char16_t* characters, uint32_t length, bool& ok);
    void CacheCharactersToBuffer(const char16_t* characters, uint32_t length);
    // xsi:nil and xsi:type of the element.
    void SetNilValue(const char16_t* text);
    void SetVirtualValue(const char16_t* text);

    // CktXmlNodeReadingContext
    CktXmlName ReadName(const CString& text) override;
    CObject* GetReadingContextObject() override;
    void PushReadingFrameObject(CObject* object) override;
    CObject* PopReadingFrameObject() override;
    CObject* PeekReadingFrameObject() override;

private:
    // The pending characters to the element, the buffer emptied.
    void FlushCharacters();
    // Adds the attribute, resolved by the element unless the name is resolved already; a type
    // that takes no such attribute fails the read.
    void AddAttributeValue(const CktXmlName& name, bool resolved, const CktXmlSchemaTypeMap* typeMap,
                           const char16_t* value, uint32_t length);

    CktXmlContext* m_pContext = nullptr;
    CObject* m_pReadingContextObject = nullptr;
    CktXmlReadingContext* m_pParent = nullptr;
    CktXmlElement* m_pElement = nullptr;
    CktXmlElement* m_pCurrentChild = nullptr;
    CAtlList<CObject*> m_frameObjects;
    CktXmlReader* m_pReader = nullptr;
    // The document said xsi:nil="true".
    bool m_nilRead = false;
};
