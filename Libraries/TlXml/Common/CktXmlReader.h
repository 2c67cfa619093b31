// Turns a stream of parse events into a tree of typed elements. It knows no parser: a parser
// binding forwards the parser's callbacks through CktXmlReaderInternal. For each element a
// reading context creates the element (from its schema type, the parent's content model,
// xsi:type or the global elements, else a plain element), feeds it attributes and character
// data, attaches it to its parent and runs its reading hooks. The root belongs to the caller.
//
// Parse and validation errors and exceptions of element classes are collected; a read that
// collected any fails as a whole (see FailIfErrors), so a damaged document never comes back
// as a partial tree. Warnings are dropped.
#pragma once

#include "CAtlList.h"
#include "CString.h"
#include "CktXmlReaderInternal.h"
#include "CktXmlReadingContextsStack.h"
#include "CktXmlService.h"

#include <cstddef>
#include <cstdint>

class CFile;
class CktXmlElement;
class CktXmlName;
class CktXmlNodeList;
class CktXmlReadingContext;
class CktXmlStringBuffer;

class CktXmlReader : public CktXmlService, public CktXmlReaderInternal {
    DECLARE_RUNTIME_CLASS(CktXmlReader)
public:
    // The idle reading contexts of the process.
    class CktState;

    // Used while attributes are read.
    static CktXmlStringBuffer m_namespaceUriBuffer;
    static CktXmlStringBuffer m_localNameUriBuffer;
    static CktXmlStringBuffer m_valueBuffer;
    static CktState m_state;

    CktXmlReader(CktXmlContext* context, CObject* readingContextObject);
    // Deletes the locator, a pending declaration and a tree left by a read that failed.
    ~CktXmlReader() override;

    // The root element, or null when no element started. In this class nothing is read and
    // every result is null; the parser binding reads.
    virtual CktXmlElement* ReadFromUrl(const CString& url, bool fullSchemaChecking);
    virtual CktXmlElement* ReadFromXmlString(const CString& text, bool fullSchemaChecking);
    virtual CktXmlElement* ReadFromFile(CFile* file, const CString& encoding, bool fullSchemaChecking);
    virtual CktXmlElement* ReadFromResource(const CString& resourceName, const CString& encoding, bool fullSchemaChecking);

    // CktXmlReaderInternal
    void SetDocumentLocator(CktXmlSaxLocator* locator) override;
    void OnStartPrefixMapping(const char16_t* prefix, const char16_t* uri, bool& ok) override;
    void OnEndPrefixMapping(const char16_t* prefix, bool& ok) override;
    void OnSchemaElementDeclaration(CktXmlSchemaElement* declaration, bool& ok) override;
    void OnStartElement(const CktXmlName& name, CktXmlSaxAttributes* attributes, bool& ok) override;
    void OnEndElement(const CktXmlName& name, bool& ok) override;
    void OnAddCharacters(const char16_t* characters, uint32_t length, bool& ok) override;
    void OnError(int code, const CString& message, const CktXmlSaxLocator* locator) override;
    void OnFatalError(int code, const CString& message, const CktXmlSaxLocator* locator) override;
    void OnIgnorableWarning(int code, const CString& message, const CktXmlSaxLocator* locator) override;
    void OnProcessingInstruction(const char16_t* target, const char16_t* data) override;
    void OnComment(const char16_t* text) override;
    void OnEmptyFragment() override;

    virtual void ReadAttributes(CktXmlReadingContext* context, CktXmlSaxAttributes* attributes, bool& ok);
    // Schema locations found in documents are not kept.
    virtual void ReadSchemaLocationAttribute(CktXmlReadingContext* context, const char16_t* value, bool& ok);
    virtual void ReadNoNamespaceSchemaLocationAttribute(CktXmlReadingContext* context, const char16_t* value, bool& ok);
    // The pending declaration: handed over (the caller deletes it), deleted, or asked for.
    virtual CktXmlSchemaElement* GetAndReleaseContextsSchemaElement();
    virtual void ReleaseContextsSchemaElement();
    virtual bool HasContextsSchemaElement() const;
    virtual CktXmlElement* GetRootElement() const;
    virtual void SetRootElement(CktXmlElement* root);
    virtual CObject* GetReadingContextObject() const;
    virtual bool IsReadingFragment() const;
    virtual const CAtlList<CString>& GetErrorMessages() const;
    // Keeps an error of the read, with the position the locator reports (the document
    // locator when none is given).
    virtual void AddErrorMessage(int code, const CString& message, const CktXmlSaxLocator* locator);
    // The content of the element just started is captured as text into the file.
    virtual void StartReadingFragment(const CString& encoding, CFile* fragmentFile);
    virtual void FinishReadingFragment();
    virtual void StartReading(const CString& encoding, bool fullSchemaChecking);
    // Hands out the root (the caller owns it) and clears it.
    virtual CktXmlElement* FinishReading();
    // Keeps the message of an exception that broke off a read.
    virtual void HandleReadingException(const CString& message);

    // A QName value resolved with the namespace declarations of the document in scope, else
    // with the sandbox's prefix tables.
    CktXmlName ResolveQName(const CString& text) const;

    // The most recently pooled context, or a new one, initialised.
    static CktXmlReadingContext* DispenseReadingContext(CktXmlContext* context, CObject* readingContextObject,
                                                        CktXmlReadingContext* parent, CktXmlReader* reader = nullptr);
    // Completes the hooks of an element still held and keeps the context for reuse, also when
    // the hooks throw.
    static void PoolReadingContext(CktXmlReadingContext* context);
    // The contexts kept for reuse.
    static size_t GetPooledReadingContextCount();

protected:
    // After a read: elements still open (a document that broke off) are completed and their
    // contexts pooled, a capture still running is ended.
    void CloseOpenElements();
    // With errors collected: deletes the tree and throws CktXmlException with the first one.
    void FailIfErrors(CktXmlElement*& root);
    // The tree of the read so far, deleted; the root is cleared.
    void DeleteRootElement();
    void SetReadingFragment(bool reading) { m_readingFragment = reading; }
    CktXmlReadingContext* TopContext() const;

private:
    struct CktPrefixMapping {
        CString prefix;
        CString uri;
    };

    CktXmlElement* m_pRootElement = nullptr;
    CktXmlNodeList* m_pTargetNodeList = nullptr;
    CObject* m_pReadingContextObject;
    CAtlList<CString> m_errorMessages;
    CktXmlReadingContextsStack m_contexts;
    bool m_readingFragment = false;
    CktXmlSaxLocator* m_pLocator = nullptr;
    CktXmlSchemaElement* m_pSchemaElement = nullptr;
    // The namespace declarations in scope, innermost at the tail.
    CAtlList<CktPrefixMapping> m_prefixMappings;
};
