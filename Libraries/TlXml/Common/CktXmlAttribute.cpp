/*
 * Implements the plain text attribute and the cloning steps that typed attributes share. Calls
 * through the internal interface are passed to the attribute's virtual functions, and values
 * travel between attributes as text: WriteValue on the source, ReadValue on the target.
 */
#include "CktXmlAttribute.h"

#include "CktXmlContext.h"
#include "CktXmlElement.h"
#include "CktXmlSchemaSimpleTypeMap.h"
#include "CktXmlStrings.h"
#include "TlXmlConstants.h"

IMPLEMENT_CREATABLE_CLASS(CktXmlAttribute, CktXmlSimpleNode)

const CktXmlName CktXmlAttribute::m_anySimpleTypeName{CString(XmlSchemaNamespaceUri), CString(u"anySimpleType")};
// The map's constructor receives the name above, so the name must stay defined first: statics of
// one source file are initialized in the order of their definitions.
CktXmlSchemaSimpleTypeMap CktXmlAttribute::m_anySimpleTypeMap(CktXmlAttribute::m_anySimpleTypeName,
                                                              &CktXmlAttribute::classCktXmlAttribute,
                                                              XmlAttributeNodeTypeToRegister);

CktXmlAttribute::CktXmlAttribute() = default;

CktXmlAttribute::CktXmlAttribute(CktXmlContext* context, const CktXmlName& name) : m_name(name)
{
    m_pContext = context;
}

CktXmlAttribute::~CktXmlAttribute() = default;

void CktXmlAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    m_value = CktXmlStrings::Copy(text);
}

const char16_t* CktXmlAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    return m_value.GetUTF16Ptr();
}

const CktXmlName& CktXmlAttribute::GetXmlTypeName() const
{
    return m_anySimpleTypeName;
}

const CktXmlSchemaTypeMap* CktXmlAttribute::GetSchemaTypeMap() const
{
    return &m_anySimpleTypeMap;
}

CktXmlAttribute* CktXmlAttributeInternal::Self()
{
    return static_cast<CktXmlAttribute*>(this);
}

void CktXmlAttributeInternal::SetName(const CktXmlName& name)
{
    // CktXmlAttribute's own SetName hides this one, so the call is virtual and does not come back
    // here. Clone and Copy below rely on the same.
    Self()->SetName(name);
}

CktXmlAttribute* CktXmlAttributeInternal::Clone(CktXmlElement* element)
{
    return Self()->Clone(element);
}

void CktXmlAttributeInternal::Copy(CktXmlAttribute* source)
{
    Self()->Copy(source);
}

static_assert(sizeof(CktXmlAttribute) == 56);

void CktXmlAttribute::SetName(const CktXmlName& name)
{
    m_name = name;
}

CktXmlAttribute* CktXmlAttribute::Clone(CktXmlElement* element)
{
    OnBeforeCloneTo();
    CktXmlAttribute* clone = CktXmlSchemaTypeMap::PreCreateAttribute(m_pContext, m_name, GetSchemaTypeMap());
    if (clone == nullptr)
        return nullptr;
    clone->BeforeInitialize();
    clone->BeforeCloneFrom(this);
    // The clone joins the element before its value is copied, so ReadValue runs on an attribute
    // that already has its place there.
    element->AddAttributeInternal(clone);
    clone->Copy(this);
    clone->AfterCloneFrom(this);
    clone->AfterInitialize();
    OnAfterCloneTo(clone);
    return clone;
}

void CktXmlAttribute::Copy(CktXmlAttribute* source)
{
    // Going through text lets the source and this attribute store their values differently.
    ReadValue(source->WriteValue(m_pContext), m_pContext);
}

bool CktXmlAttribute::IsReadValueUsable()
{
    return true;
}

void CktXmlAttribute::OnBeforeDelete()
{
    // Takes the attribute out of its parent's map, which would otherwise keep a pointer to a
    // deleted object.
    if (CktXmlElement* parent = m_pParentElement)
        parent->RemoveAttributeInternal(this);
}

uint32_t CktXmlAttribute::GetNodeTypeFlags() const
{
    return AttributeNodeKind;
}
