// What the writer keeps for one element being written: its written name, the namespace
// declarations it needs (prefixes and the default namespace), its attributes, and the frame
// objects node classes push while they are written. Subclasses emit the tags.
#pragma once

#include "CAtlList.h"
#include "CObject.h"
#include "CRBMap.h"
#include "CString.h"
#include "CktXmlNodeWritingContext.h"

#include <cstdint>
#include <string>
#include <vector>

class CktXmlContext;
class CktXmlElement;
class CktXmlName;
class CktXmlWriterNameCache;

class CktXmlWritingContext : public CObject, public CktXmlNodeWritingContext {
    DECLARE_RUNTIME_CLASS(CktXmlWritingContext)
public:
    using CktDeclaredPrefixMap = CRBMap<CString, CString>;

    static const char16_t EmptyString[];
    // Used while attributes are prepared.
    static CString m_namespaceUriBuffer;
    static CString m_localNameBuffer;
    static CString m_qNameBuffer;
    static CString m_valueBuffer;

    // The name cache (not owned) is the writer's for the write; without one the context makes
    // its own.
    CktXmlWritingContext(CktXmlContext* context, CObject* writingContextObject, CktXmlElement* element,
                         CktXmlWritingContext* parent, CktXmlWriterNameCache* names = nullptr);
    ~CktXmlWritingContext() override;
    CktXmlWritingContext(const CktXmlWritingContext&) = delete;
    CktXmlWritingContext& operator=(const CktXmlWritingContext&) = delete;

    CktXmlElement* GetElement() const { return m_pElement; }
    CktXmlWritingContext* GetParent() const { return m_pParent; }
    // The element's name as written; empty until the start tag is prepared.
    const std::u16string& GetQualifiedName() const;
    const CktDeclaredPrefixMap& GetDeclaredPrefixes() const { return m_declaredPrefixes; }

    // Works out the name, attributes and namespace declarations, then emits the start tag.
    void StartThisElement(bool hasContent);
    void EndThisElement(bool hasContent);

    void PrepareRootNamespacePrefixes();
    void PrepareContextElementNameToWrite();
    void PrepareAttributes();
    // A value the element holds without an attribute object.
    void WriteHeldAttribute(const CktXmlName& name, const char16_t* value, bool qualified);
    void PrepareNamespacePrefixAttributes();
    void PrepareNamespaceLocationAttributes();
    // The namespace URI when qualified and the name has one, else EmptyString.
    const char16_t* WriteNamespaceUriInternal(const CktXmlName& name, bool qualified);

    // CktXmlNodeWritingContext: the written text of an element name or a QName value, with
    // the declaration it needs entered on this element.
    const char16_t* WriteName(const CktXmlName& name, bool qualified) override;
    CObject* GetWritingContextObject() override;
    void PushWritingFrameObject(CObject* object) override;
    CObject* PopWritingFrameObject() override;
    CObject* PeekWritingFrameObject() override;

    // All texts UTF-16, valid for the call only; type is always EmptyString.
    virtual void AddAttribute(const char16_t* namespaceUri, const char16_t* localName, const char16_t* qName,
                              const char16_t* type, const char16_t* value) = 0;
    virtual void ClearAttributes() = 0;
    virtual void OnStartElement(const char16_t* namespaceUri, const char16_t* localName, bool hasContent) = 0;
    virtual void OnEndElement(const char16_t* namespaceUri, const char16_t* localName, bool hasContent) = 0;

protected:
    // The written text of an attribute name: an attribute in a namespace always carries a
    // prefix, since the default namespace does not apply to attributes.
    const char16_t* WriteAttributeName(const CktXmlName& name, bool qualified);

private:
    bool IsDeclared(const CktXmlName& name) const;
    void Declare(const CktXmlName& name);
    // The default namespace in force here: false when none was declared on the way up.
    bool FindDefaultNamespace(CString& namespaceUri) const;
    // The prefixed text of the name in the shared name buffer, the prefix declared here.
    const char16_t* WritePrefixedName(const CktXmlName& name);

    CktXmlContext* m_pContext;
    CObject* m_pWritingContextObject;
    CktXmlElement* m_pElement;
    CktXmlWritingContext* m_pParent;
    CktXmlWriterNameCache* m_pNames;
    CktXmlWriterNameCache* m_pOwnNames = nullptr;
    const std::u16string* m_pQualifiedName = nullptr;
    CktDeclaredPrefixMap m_declaredPrefixes;
    // The namespaces declared here, by name index.
    std::vector<uint32_t> m_declaredNamespaces;
    // Those declared here and on the elements around, so that a lookup does not climb the
    // whole nesting.
    std::vector<uint32_t> m_visibleNamespaces;
    // The nearest element around that has a default namespace of its own.
    const CktXmlWritingContext* m_pDefaultNamespaceHolder = nullptr;
    // A default namespace declared on this element; the empty URI undeclares it.
    CString m_defaultNamespace;
    bool m_hasDefaultNamespace = false;
    // The element's own name is written; later names do not move the default namespace.
    bool m_nameWritten = false;
    CAtlList<CObject*> m_frameObjects;
};
