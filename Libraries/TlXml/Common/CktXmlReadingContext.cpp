/*
 * Carries one element from its start to its end. StartThisElement picks how the element is created
 * and runs its opening hooks; attributes, text and children follow, and EndThisElement hands over
 * the last text and runs the closing hooks. Text gathers in a static buffer that all contexts
 * share, so it has to reach its element before a child starts or the element ends. Attributes and
 * text that the element refuses are reported to the reader, when there is one. Initialize prepares
 * a context for each use, and Uninitialize completes an element that never reached its end.
 */
#include "CktXmlReadingContext.h"

#include "CAtlMap.h"
#include "CString.h"
#include "CktXmlAttribute.h"
#include "CktXmlAttributeMap.h"
#include "CktXmlContext.h"
#include "CktXmlElement.h"
#include "CktXmlNameElementTraits.h"
#include "CktXmlQNameAttribute.h"
#include "CktXmlReader.h"
#include "CktXmlSaxAttributes.h"
#include "CktXmlSchemaElement.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "CktXmlSchemaTypeRegistry.h"
#include "CktXmlStringBuffer.h"
#include "CktXmlTypedElement.h"
#include "CktXmlTypedSimpleElement.h"
#include "TlXmlConstants.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlReadingContext, CObject)

CktXmlStringBuffer CktXmlReadingContext::m_charactersBuffer;
CktXmlStringBuffer CktXmlReadingContext::m_valueBuffer;

namespace {

// The node kind is tested as a set of bits. SetNilValue relies on this test before it casts to
// CktXmlTypedElement.
bool CktXmlReadingContextIsPlain(const CktXmlElement* element)
{
    return (element->GetNodeKind() & CktXmlSimpleNode::AnyTypedElementNodeKinds) == 0;
}

// "true" or "1", with the white space the boolean type allows around it.
bool CktXmlReadingContextIsTrue(const char16_t* text)
{
    // " true " is trimmed and counts as true; "TRUE" does not, as the comparison is
    // case-sensitive.
    CString value = CString(text);
    value.Trim();
    return value == u"true" || value == u"1";
}

}  // namespace

CktXmlReadingContext::CktXmlReadingContext() : m_frameObjects(10) {}

CktXmlReadingContext::~CktXmlReadingContext() = default;

void CktXmlReadingContext::Initialize(CktXmlContext* context, CObject* readingContextObject, CktXmlReadingContext* parent,
                                      CktXmlReader* reader)
{
    m_pContext = context;
    m_pReadingContextObject = readingContextObject;
    m_pParent = parent;
    m_pReader = reader;
    m_pElement = nullptr;
    m_pCurrentChild = nullptr;
    m_nilRead = false;
}

void CktXmlReadingContext::Uninitialize()
{
    m_pCurrentChild = nullptr;
    // Reset after the element's hooks, also when they throw.
    struct Reset {
        CktXmlReadingContext* context;
        ~Reset()
        {
            context->m_pContext = nullptr;
            context->m_pReadingContextObject = nullptr;
            context->m_pParent = nullptr;
            context->m_pReader = nullptr;
            context->m_nilRead = false;
            // Drops only the pointers; the frame objects themselves are not deleted.
            context->m_frameObjects.RemoveAll();
        }
    } reset{this};
    // Null after a normal end, since EndThisElement has cleared it. The hooks get this context as
    // their argument, so the other fields must stay set until they return.
    if (CktXmlElement* element = m_pElement) {
        m_pElement = nullptr;
        element->AfterRead(this);
        element->AfterInitialize();
    }
}

CktXmlElement* CktXmlReadingContext::StartThisElement(const CktXmlName& name, CktXmlSaxAttributes* attributes,
                                                      CktXmlSchemaElement* declaration, bool& ok)
{
    // Stays null when no typed way of creation succeeds, which leads to the plain element below.
    CktXmlElement* element = nullptr;
    if (declaration != nullptr) {
        // The declaration's name is the name of the event.
        const CktXmlSchemaTypeMap* map = nullptr;
        // A declaration without a type map gives a plain element at once; the parent's content
        // model is not asked.
        if (declaration->LookupElementTypeMap(map))
            element = CktXmlSchemaTypeMap::PreCreateElement(m_pContext, name, map);
    } else if (m_pParent == nullptr) {
        if (CktXmlSchemaGlobalElementMap::m_pSchemaGlobalElementMaps != nullptr) {
            if (const auto* pair = CktXmlSchemaGlobalElementMap::m_pSchemaGlobalElementMaps->Lookup(name))
                element = CktXmlSchemaTypeMap::PreCreateElement(m_pContext, name, pair->m_value->GetTypeMap());
        }
    } else {
        element = m_pParent->GetElement()->CreateElement(name, true);
        // The xsi:type counts only when the parent's content model offers nothing. It is looked up
        // in the raw attributes because no element exists yet to hold them.
        if (element == nullptr && attributes != nullptr && CktXmlSchemaTypeRegistry::m_pSchemaElementTypeMaps != nullptr) {
            CString typeText;
            attributes->getValueFromName(CString(XmlSchemaInstanceNamespaceUri), CString(XmlTypeAttributeName), typeText);
            if (!typeText.IsEmpty()) {
                // The type name may use a prefix declared in the document, which only the reader
                // knows.
                const CktXmlName typeName = m_pReader != nullptr ? m_pReader->ResolveQName(typeText) : ReadName(typeText);
                if (const auto* pair = CktXmlSchemaTypeRegistry::m_pSchemaElementTypeMaps->Lookup(typeName))
                    element = CktXmlSchemaTypeMap::PreCreateElement(m_pContext, name, pair->m_value);
            }
        }
    }
    if (element == nullptr)
        element = new CktXmlElement(m_pContext, name);
    // Stored before the hooks run, so that they can reach the element through the context and
    // Uninitialize can complete it if one of them throws.
    m_pElement = element;
    element->BeforeInitialize();
    element->BeforeRead(this);
    ok = true;
    return element;
}

void CktXmlReadingContext::EndThisElement(const CktXmlName&, bool& ok)
{
    // Must come before the null test below: pending text may give a simple element its value.
    FlushCharacters();
    CktXmlElement* element = m_pElement;
    // An empty simple element holds the empty value; only xsi:nil makes it null.
    if ((element->GetNodeKind() & CktXmlSimpleNode::TypedSimpleElementNodeKind) != 0 && !m_nilRead
        && static_cast<CktXmlTypedSimpleElement*>(element)->IsNull())
        element->AddCharacters(u"");
    // Cleared before the hooks, so that Uninitialize does not run them a second time when one
    // throws.
    m_pElement = nullptr;
    element->AfterRead(this);
    element->AfterInitialize();
    ok = true;
}

void CktXmlReadingContext::BeforeStartSubElement(const CktXmlName& name, bool& skip)
{
    m_pElement->BeforeReadElement(name, skip);
}

void CktXmlReadingContext::StartSubElement(const CktXmlName&, CktXmlElement* child)
{
    // In <a>x<b>y</b></a> the x goes to a here and the y to b at its end. Without this flush b
    // would receive "xy".
    FlushCharacters();
    m_pCurrentChild = child;
}

void CktXmlReadingContext::EndSubElementAttributes()
{
    if (m_pCurrentChild != nullptr)
        m_pElement->AddElement(m_pCurrentChild);
}

void CktXmlReadingContext::EndSubElement(const CktXmlName&)
{
    m_pCurrentChild = nullptr;
}

void CktXmlReadingContext::AddAttribute(const CktXmlName& name, const char16_t* value, uint32_t length)
{
    AddAttributeValue(name, false, nullptr, value, length);
}

void CktXmlReadingContext::AddResolvedAttribute(const CktXmlName& name, const CktXmlSchemaTypeMap* typeMap,
                                                const char16_t* value, uint32_t length)
{
    AddAttributeValue(name, true, typeMap, value, length);
}

void CktXmlReadingContext::AddAttributeValue(const CktXmlName& name, bool resolved, const CktXmlSchemaTypeMap* typeMap,
                                             const char16_t* value, uint32_t length)
{
    auto add = [&](const char16_t* text) {
        return resolved ? m_pElement->ReadResolvedAttribute(name, typeMap, text) : m_pElement->AddAttribute(name, text);
    };
    // A zero-terminated value is read where it is; another is terminated in the buffer first.
    CktXmlAttribute* attribute;
    // For length 2 within "abcd" the unit at index 2 is 'c', so the value is copied; at the end of
    // a text it is zero and no copy is made. A null value also takes the buffer path.
    if (value != nullptr && value[length] == 0) {
        attribute = add(value);
    } else {
        m_valueBuffer.Assign(value, length);
        attribute = add(m_valueBuffer.GetData());
        m_valueBuffer.Assign(nullptr, 0);
    }
    // A value the element holds was usable.
    if (CktXmlAttributeMap::IsHeld(attribute))
        return;
    // A number that is not finite is read as absent.
    if (attribute != nullptr && !attribute->IsReadValueUsable()) {
        // The element does not hold this attribute, so it is deleted here.
        attribute->Delete();
        return;
    }
    // A type whose schema is not known yet takes nothing: dropping the value would lose it.
    if (attribute == nullptr && m_pReader != nullptr)
        m_pReader->HandleReadingException(CString(u"The element ") + m_pElement->GetName().GetLocalName()
                                          + CString(u" cannot hold the attribute ") + name.GetLocalName() + CString(u"."));
}

void CktXmlReadingContext::AddCharacters(const char16_t* characters, uint32_t length, bool& ok)
{
    CacheCharactersToBuffer(characters, length);
    ok = true;
}

void CktXmlReadingContext::CacheCharactersToBuffer(const char16_t* characters, uint32_t length)
{
    // A parser may deliver one text in pieces: "ab" and "cd" are joined, and the element receives
    // "abcd" in one call.
    m_charactersBuffer.Append(characters, length);
}

void CktXmlReadingContext::SetNilValue(const char16_t* text)
{
    if (!CktXmlReadingContextIsPlain(m_pElement)) {
        static_cast<CktXmlTypedElement*>(m_pElement)->SetNilValue(text);
        // Remembered for EndThisElement, which would otherwise replace the null with the empty
        // value.
        m_nilRead = CktXmlReadingContextIsTrue(text);
        return;
    }
    // A plain element keeps what the document said, to write it back as read.
    auto* attribute = new CktXmlAttribute(m_pContext, CktXmlElement::XmlNilAttributeQName);
    attribute->BeforeInitialize();
    attribute->BeforeRead(this);
    m_pElement->AddAttributeInternal(attribute);
    attribute->ReadValue(text, this);
    attribute->AfterRead(this);
    attribute->AfterInitialize();
}

void CktXmlReadingContext::SetVirtualValue(const char16_t* text)
{
    const CString typeText(text);
    const CktXmlName typeName = m_pReader != nullptr ? m_pReader->ResolveQName(typeText) : ReadName(typeText);
    // When the document names the type the element already has, setting the flag is enough and no
    // attribute is added.
    if (!CktXmlReadingContextIsPlain(m_pElement) && typeName == m_pElement->GetXsiTypeName()) {
        m_pElement->SetVirtual(true);
        return;
    }
    // No class of its own stands for the type (a plain element, or one of a base class): the
    // element keeps the type name the document gave rather than its class's.
    if (m_pElement->GetAttributeEntries().Lookup(CktXmlElement::XmlTypeAttributeQName) != nullptr)
        m_pElement->SetVirtual(false);
    // The value is set as a resolved name, not as text, so its prefix is not looked up again.
    CktXmlAttribute* attribute = CktXmlQNameAttribute::xmlSchemaTypeMapCktXmlQNameAttribute.CreateAttribute(
        m_pContext, CktXmlElement::XmlTypeAttributeQName);
    if (attribute == nullptr)
        return;
    *static_cast<CktXmlName*>(static_cast<CktXmlQNameAttribute*>(attribute)->GetValue()) = typeName;
    m_pElement->AddAttributeInternal(attribute);
}

CktXmlName CktXmlReadingContext::ReadName(const CString& text)
{
    // Does not see the prefixes declared in the document; callers that have a reader use its
    // ResolveQName instead.
    return m_pContext->ReadName(text);
}

CObject* CktXmlReadingContext::GetReadingContextObject()
{
    return m_pReadingContextObject;
}

void CktXmlReadingContext::PushReadingFrameObject(CObject* object)
{
    m_frameObjects.AddTail(object);
}

CObject* CktXmlReadingContext::PopReadingFrameObject()
{
    // Takes the object pushed last. Each pop needs an earlier push, as an empty list is not tested
    // for.
    return m_frameObjects.RemoveTail();
}

CObject* CktXmlReadingContext::PeekReadingFrameObject()
{
    return m_frameObjects.GetTail();
}

void CktXmlReadingContext::FlushCharacters()
{
    // With no text the element is not called at all; EndThisElement supplies the empty value where
    // one is needed.
    if (m_charactersBuffer.GetLength() == 0)
        return;
    const bool taken = m_pElement->AddCharacters(m_charactersBuffer.GetData()) != nullptr;
    // White space around elements is no content; text the element cannot hold would be lost.
    if (!taken && m_pReader != nullptr) {
        const char16_t* text = m_charactersBuffer.GetData();
        const uint32_t length = m_charactersBuffer.GetLength();
        // A line break and indentation between children pass silently; a single other character,
        // as in "\n x", is reported, once for the whole text.
        for (uint32_t i = 0; i < length; ++i) {
            if (text[i] != u' ' && text[i] != u'\t' && text[i] != u'\n' && text[i] != u'\r') {
                m_pReader->HandleReadingException(CString(u"The element ") + m_pElement->GetName().GetLocalName()
                                                  + CString(u" cannot hold text."));
                break;
            }
        }
    }
    // Emptied after a refusal too, so that refused text does not reach the next element.
    m_charactersBuffer.Assign(nullptr, 0);
}
