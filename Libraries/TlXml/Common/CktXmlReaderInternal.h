// The events through which a parser binding feeds a reader, one event per call. Each flag
// argument reports success back to the event source.
#pragma once

#include <cstdint>

class CString;
class CktXmlName;
class CktXmlSaxAttributes;
class CktXmlSaxLocator;
class CktXmlSchemaElement;

class CktXmlReaderInternal {
public:
    virtual ~CktXmlReaderInternal() = default;

    // Takes ownership.
    virtual void SetDocumentLocator(CktXmlSaxLocator* locator) = 0;
    virtual void OnStartPrefixMapping(const char16_t* prefix, const char16_t* uri, bool& ok) = 0;
    virtual void OnEndPrefixMapping(const char16_t* prefix, bool& ok) = 0;
    // Takes ownership; the declaration belongs to the next start of an element.
    virtual void OnSchemaElementDeclaration(CktXmlSchemaElement* declaration, bool& ok) = 0;
    virtual void OnStartElement(const CktXmlName& name, CktXmlSaxAttributes* attributes, bool& ok) = 0;
    virtual void OnEndElement(const CktXmlName& name, bool& ok) = 0;
    virtual void OnAddCharacters(const char16_t* characters, uint32_t length, bool& ok) = 0;
    virtual void OnError(int code, const CString& message, const CktXmlSaxLocator* locator) = 0;
    virtual void OnFatalError(int code, const CString& message, const CktXmlSaxLocator* locator) = 0;
    virtual void OnIgnorableWarning(int code, const CString& message, const CktXmlSaxLocator* locator) = 0;
    virtual void OnProcessingInstruction(const char16_t* target, const char16_t* data) = 0;
    virtual void OnComment(const char16_t* text) = 0;
    // The element whose content is captured held no element: its fragment is cut to nothing.
    virtual void OnEmptyFragment() = 0;
};
