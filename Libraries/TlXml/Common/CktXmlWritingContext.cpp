/*
 * Works out what one element's start tag carries: its name, its attributes and the namespace
 * declarations it needs. StartThisElement collects these in a fixed order and then calls
 * OnStartElement. A context takes over the namespaces visible in its parent and adds its own, so a
 * prefix declared by an ancestor is not declared again. The default namespace is tracked apart
 * from the prefixes, through a pointer to the nearest ancestor that set one. Texts of names come
 * from a cache that contexts can share.
 */
#include "CktXmlWritingContext.h"

#include "CktXmlAttribute.h"
#include "CktXmlAttributeMap.h"
#include "CktXmlContext.h"
#include "CktXmlElement.h"
#include "CktXmlException.h"
#include "CktXmlDirectAttributeBase.h"
#include "CktXmlHeldAttributes.h"
#include "CktXmlName.h"
#include "CktXmlWriterNameCache.h"
#include "TlXmlConstants.h"

#include <algorithm>

IMPLEMENT_RUNTIME_CLASS(CktXmlWritingContext, CObject)

const char16_t CktXmlWritingContext::EmptyString[] = u"";
// These buffers are shared by all contexts, so a pointer into one is good only until its next use.
CString CktXmlWritingContext::m_namespaceUriBuffer;
CString CktXmlWritingContext::m_localNameBuffer;
CString CktXmlWritingContext::m_qNameBuffer;
CString CktXmlWritingContext::m_valueBuffer;

namespace {

bool CktXmlWritingContextIsPlain(const CktXmlElement* element)
{
    return (element->GetNodeKind() & CktXmlSimpleNode::AnyTypedElementNodeKinds) == 0;
}

const std::u16string& CktXmlWritingContextNoName()
{
    static const std::u16string empty;
    return empty;
}

}  // namespace

CktXmlWritingContext::CktXmlWritingContext(CktXmlContext* context, CObject* writingContextObject, CktXmlElement* element,
                                           CktXmlWritingContext* parent, CktXmlWriterNameCache* names)
    : m_pContext(context)
    , m_pWritingContextObject(writingContextObject)
    , m_pElement(element)
    , m_pParent(parent)
    , m_pNames(names)
    , m_declaredPrefixes(10)
    , m_frameObjects(10)
{
    // Without a shared cache the context makes one for itself, and only such a cache is deleted by
    // the destructor.
    if (m_pNames == nullptr)
        m_pNames = m_pOwnNames = new CktXmlWriterNameCache(context);
    if (m_pParent != nullptr) {
        // A copy, so declarations made here do not reach siblings. The parent must have prepared
        // its own start tag by now, since what it declares later is not seen here.
        m_visibleNamespaces = m_pParent->m_visibleNamespaces;
        // Levels that set no default are skipped: if A sets one and its child B does not, a child
        // of B points straight at A. The ancestor must therefore outlive this context.
        m_pDefaultNamespaceHolder = m_pParent->m_hasDefaultNamespace ? m_pParent : m_pParent->m_pDefaultNamespaceHolder;
    }
}

CktXmlWritingContext::~CktXmlWritingContext()
{
    delete m_pOwnNames;
}

const std::u16string& CktXmlWritingContext::GetQualifiedName() const
{
    return m_pQualifiedName != nullptr ? *m_pQualifiedName : CktXmlWritingContextNoName();
}

void CktXmlWritingContext::StartThisElement(bool hasContent)
{
    ClearAttributes();
    if (m_pParent == nullptr)
        PrepareRootNamespacePrefixes();
    // The name comes before the attributes, because it may still set this element's default
    // namespace; once m_nameWritten is true, WriteName no longer changes that default.
    PrepareContextElementNameToWrite();
    PrepareAttributes();
    // Naming the attributes can declare further prefixes, so the declarations are turned into
    // attributes only afterwards.
    PrepareNamespacePrefixAttributes();
    if (m_pParent == nullptr)
        PrepareNamespaceLocationAttributes();
    const CktXmlName& name = m_pElement->GetName();
    OnStartElement(name.GetNamespaceUri().GetUTF16Ptr(), name.GetLocalName().GetUTF16Ptr(), hasContent);
}

void CktXmlWritingContext::EndThisElement(bool hasContent)
{
    const CktXmlName& name = m_pElement->GetName();
    OnEndElement(name.GetNamespaceUri().GetUTF16Ptr(), name.GetLocalName().GetUTF16Ptr(), hasContent);
}

void CktXmlWritingContext::PrepareRootNamespacePrefixes()
{
    // The map goes from namespace URI to prefix. Entering these at the root makes them visible to
    // all descendants, which then need no declarations of their own for them.
    const CktXmlNamespacePrefixMap& roots = m_pContext->GetRootNamespacePrefixes();
    for (POSITION pos = roots.GetHeadPosition(); pos != nullptr;) {
        const auto* pair = roots.GetNext(pos);
        m_declaredPrefixes.SetAt(pair->m_key, pair->m_value);
        m_declaredNamespaces.push_back(CktXmlName::GetIndexOfNamespaceUri(pair->m_key));
        m_visibleNamespaces.push_back(m_declaredNamespaces.back());
    }
}

void CktXmlWritingContext::PrepareContextElementNameToWrite()
{
    const CktXmlName& name = m_pElement->GetName();
    // Called for its effect, declaring a prefix or setting the default namespace where needed.
    // While m_nameWritten is false, the text it returns is the same cached one that the next line
    // keeps.
    WriteName(name, true);
    m_pQualifiedName = &m_pNames->WriteName(name, true);
    m_nameWritten = true;
}

void CktXmlWritingContext::PrepareAttributes()
{
    const bool plain = CktXmlWritingContextIsPlain(m_pElement);
    const CktXmlAttributeMap& attributes = m_pElement->GetAttributeEntries();
    for (POSITION pos = attributes.GetHeadPosition(); pos != nullptr;) {
        const CktXmlAttributeMap::CPair* entry = attributes.GetNext(pos);
        CktXmlAttribute* attribute = entry->m_value;
        // An entry need not point to an attribute object. Both held forms are ruled out before the
        // pointer is used as one.
        if (CktXmlAttributeMap::IsHeldInMember(attribute)) {
            WriteHeldAttribute(entry->m_key, CktXmlAttributeMap::HeldMember(attribute)->WriteHeldValue(this), plain);
            continue;
        }
        if (CktXmlAttributeMap::IsHeld(attribute)) {
            // The value is packed in the entry itself, and only the codec registered for this name
            // can turn it into text. A name without a codec stops the write.
            const CktXmlHeldAttributeCodec* codec = CktXmlHeldAttributes::Find(entry->m_key);
            if (codec == nullptr)
                AtlThrow(AtlResult::InvalidArgument);
            WriteHeldAttribute(entry->m_key, codec->write(CktXmlAttributeMap::HeldBits(attribute)), plain);
            continue;
        }
        const CktXmlName& name = attribute->GetName();
        const bool xsi = CktXmlElement::IsXsiAttribute(name);
        // A simple element that is not nil needs no xsi:nil; "false" is refused by schemas
        // whose element is not nillable.
        if (xsi && !plain && name == CktXmlElement::XmlNilAttributeQName && !m_pElement->IsNil())
            continue;
        // Attributes of xsi and of plain elements are written with their namespace. For the others
        // the flag starts false and the element gets it in BeforeWriteAttribute.
        bool qualified = xsi || plain;
        if (!qualified)
            m_pElement->BeforeWriteAttribute(attribute, qualified);
        attribute->BeforeWrite(this);
        try {
            const char16_t* namespaceUri = WriteNamespaceUriInternal(name, qualified);
            const char16_t* qName = WriteAttributeName(name, qualified);
            const char16_t* value = attribute->WriteValue(this);
            // A null value does not drop the attribute; it is written as empty.
            AddAttribute(namespaceUri, name.GetLocalName().GetUTF16Ptr(), qName, EmptyString,
                         value != nullptr ? value : EmptyString);
        } catch (const CktXmlException&) {
            attribute->AfterWrite(this);
            if (!xsi)
                m_pElement->AfterWriteAttribute(attribute);
            throw;
        }
        attribute->AfterWrite(this);
        if (!xsi && !plain)
            m_pElement->AfterWriteAttribute(attribute);
    }
}

// Held values have no attribute object, so no BeforeWrite or AfterWrite calls are made. Callers
// pass whether the element is plain; on a typed element the attribute thus gets its bare local
// name and declares nothing.
void CktXmlWritingContext::WriteHeldAttribute(const CktXmlName& name, const char16_t* value, bool qualified)
{
    const char16_t* namespaceUri = WriteNamespaceUriInternal(name, qualified);
    const char16_t* qName = WriteAttributeName(name, qualified);
    AddAttribute(namespaceUri, name.GetLocalName().GetUTF16Ptr(), qName, EmptyString, value != nullptr ? value : EmptyString);
}

void CktXmlWritingContext::PrepareNamespacePrefixAttributes()
{
    for (POSITION pos = m_declaredPrefixes.GetHeadPosition(); pos != nullptr;) {
        const auto* pair = m_declaredPrefixes.GetNext(pos);
        // The next turn reassigns this buffer, so the pointer passed to AddAttribute does not
        // outlast the turn.
        m_qNameBuffer = CString(XmlNamespaceAttributeNameWithColon) + pair->m_value;
        AddAttribute(EmptyString, EmptyString, m_qNameBuffer.GetUTF16Ptr(), EmptyString, pair->m_key.GetUTF16Ptr());
    }
    // An empty m_defaultNamespace is written too: xmlns="" is how an element cancels an inherited
    // default.
    if (m_hasDefaultNamespace)
        AddAttribute(EmptyString, EmptyString, XmlNamespaceAttributeName, EmptyString, m_defaultNamespace.GetUTF16Ptr());
}

void CktXmlWritingContext::PrepareNamespaceLocationAttributes()
{
    const CktXmlNamespaceLocationMap& locations = m_pContext->GetNamespaceSchemaLocations();
    if (!locations.IsEmpty()) {
        m_valueBuffer.Empty();
        for (POSITION pos = locations.GetHeadPosition(); pos != nullptr;) {
            const auto* pair = locations.GetNext(pos);
            // Puts a space between pairs but not before the first: namespaces a and b at a.xsd and
            // b.xsd give "a a.xsd b b.xsd".
            if (!m_valueBuffer.IsEmpty())
                m_valueBuffer += XmlSpace;
            m_valueBuffer += pair->m_key;
            m_valueBuffer += XmlSpace;
            m_valueBuffer += pair->m_value;
        }
        const CktXmlName name{CString(XmlSchemaInstanceNamespaceUri), CString(XmlSchemaLocationAttributeName)};
        AddAttribute(XmlSchemaInstanceNamespaceUri, XmlSchemaLocationAttributeName, WriteAttributeName(name, true),
                     EmptyString, m_valueBuffer.GetUTF16Ptr());
    }
    if (m_pContext->HasNoNamespaceSchemaLocation()) {
        m_valueBuffer = m_pContext->GetNoNamespaceSchemaLocation();
        const CktXmlName name{CString(XmlSchemaInstanceNamespaceUri), CString(XmlNoNamespaceSchemaLocationAttributeName)};
        AddAttribute(XmlSchemaInstanceNamespaceUri, XmlNoNamespaceSchemaLocationAttributeName,
                     WriteAttributeName(name, true), EmptyString, m_valueBuffer.GetUTF16Ptr());
    }
}

const char16_t* CktXmlWritingContext::WriteNamespaceUriInternal(const CktXmlName& name, bool qualified)
{
    if (!qualified || name.GetNamespaceIndex() == 0)
        return EmptyString;
    return name.GetNamespaceUri().GetUTF16Ptr();
}

const char16_t* CktXmlWritingContext::WriteName(const CktXmlName& name, bool qualified)
{
    const char16_t* text = m_pNames->WriteName(name, qualified).c_str();
    // A bare local name involves no namespace, so nothing is declared for it.
    if (!qualified)
        return text;
    if (name.GetNamespaceIndex() == 0) {
        // An element without namespace below a default namespace undeclares it.
        CString inForce;
        // Skipped once the element's name is written, since an attribute without prefix is in no
        // namespace whatever the default is. An empty default already in force needs no second
        // cancelling.
        if (!m_nameWritten && FindDefaultNamespace(inForce) && !inForce.IsEmpty()) {
            m_defaultNamespace.Empty();
            m_hasDefaultNamespace = true;
        }
        return text;
    }
    if (!m_pNames->IsUnprefixed(name)) {
        if (!IsDeclared(name))
            Declare(name);
        return text;
    }
    const CString& namespaceUri = name.GetNamespaceUri();
    CString inForce;
    // With A and B both unprefixed, a root in A sets the default to A, a child in A stops here and
    // adds nothing, and a child in B goes on to set its own.
    if (FindDefaultNamespace(inForce) && inForce == namespaceUri)
        return text;
    if (!m_nameWritten) {
        m_defaultNamespace = namespaceUri;
        m_hasDefaultNamespace = true;
        return text;
    }
    // Written after the element's name, where the default namespace in force is another.
    return WritePrefixedName(name);
}

const char16_t* CktXmlWritingContext::WriteAttributeName(const CktXmlName& name, bool qualified)
{
    // In XML a default namespace does not apply to attributes, so an attribute in an unprefixed
    // namespace still needs a prefix to be in it.
    if (qualified && m_pNames->IsUnprefixed(name))
        return WritePrefixedName(name);
    return WriteName(name, qualified);
}

const char16_t* CktXmlWritingContext::WritePrefixedName(const CktXmlName& name)
{
    if (!IsDeclared(name))
        Declare(name);
    return m_pNames->WritePrefixedName(name).c_str();
}

bool CktXmlWritingContext::IsDeclared(const CktXmlName& name) const
{
    const uint32_t index = name.GetNamespaceIndex();
    // Covers the ancestors' declarations as well as this element's. Indices are compared instead
    // of URI strings.
    return std::find(m_visibleNamespaces.begin(), m_visibleNamespaces.end(), index) != m_visibleNamespaces.end();
}

void CktXmlWritingContext::Declare(const CktXmlName& name)
{
    // The map supplies this element's xmlns attributes, while the visible list is what IsDeclared
    // searches and child contexts copy. Both must be updated together, or a prefix would be used
    // undeclared or declared twice.
    m_declaredPrefixes.SetAt(name.GetNamespaceUri(), m_pNames->GetPrefix(name));
    m_declaredNamespaces.push_back(name.GetNamespaceIndex());
    m_visibleNamespaces.push_back(name.GetNamespaceIndex());
}

// False means that neither this element nor an ancestor set a default. True with an empty URI
// means that the nearest setting cancelled it, so callers have to check both.
bool CktXmlWritingContext::FindDefaultNamespace(CString& namespaceUri) const
{
    const CktXmlWritingContext* holder = m_hasDefaultNamespace ? this : m_pDefaultNamespaceHolder;
    if (holder == nullptr)
        return false;
    namespaceUri = holder->m_defaultNamespace;
    return true;
}

CObject* CktXmlWritingContext::GetWritingContextObject()
{
    return m_pWritingContextObject;
}

void CktXmlWritingContext::PushWritingFrameObject(CObject* object)
{
    // Frame objects come back last in, first out. Each pop or peek needs an object still on the
    // list.
    m_frameObjects.AddTail(object);
}

CObject* CktXmlWritingContext::PopWritingFrameObject()
{
    return m_frameObjects.RemoveTail();
}

CObject* CktXmlWritingContext::PeekWritingFrameObject()
{
    return m_frameObjects.GetTail();
}
