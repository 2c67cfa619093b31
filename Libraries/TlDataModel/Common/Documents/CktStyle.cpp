/*
 * Keeps a style sheet and document settings as a document of their own, filled by cloning from a
 * map or from a single sheet. The setters take ownership of what they are given, which is why the
 * factories pass clones. Detaching the sheet puts a new one in its place, while detaching the
 * settings leaves their place empty until the getter is next called.
 */
#include "CktStyle.h"

#include "CktDocumentChildren.h"
#include "CktMap.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktStyle, ThoughtLoomApplicationNamespaceUri, StyleTypeName)
IMPLEMENT_XML_GLOBAL_ELEMENT(CktStyle, ThoughtLoomApplicationNamespaceUri, StyleElementName)

BEGIN_XML_DIRECT_NODES(CktStyle)
    XML_DIRECT_NODE(m_styleGroup, ThoughtLoomApplicationNamespaceUri, StyleGroupElementName)
    XML_DIRECT_NODE(m_documentGroup, ThoughtLoomApplicationNamespaceUri, DocumentGroupElementName)
END_XML_DIRECT_NODES()

CktStyle::CktStyle() = default;

CktStyle::~CktStyle() = default;

CktStyle* CktStyle::New(CktXmlContext* context, CktMap* map)
{
    CktStyle* style = New(context);
    // The map's getters make a missing sheet or missing settings, so there is something to clone
    // in either case.
    style->SetStyleGroupProperty(static_cast<CktStyleGroupProperty*>(map->GetStyleGroupProperty()->Clone()));
    style->SetDocumentGroupProperty(static_cast<CktDocumentGroupProperty*>(map->GetDocumentGroupProperty()->Clone()));
    return style;
}

CktStyle* CktStyle::New(CktXmlContext* context, CktStyleGroupProperty* styleGroup)
{
    CktStyle* style = New(context);
    style->SetStyleGroupProperty(static_cast<CktStyleGroupProperty*>(styleGroup->Clone()));
    return style;
}

CktDocumentGroupProperty* CktStyle::GetDocumentGroupProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_documentGroup);
}

void CktStyle::SetStyleGroupProperty(CktStyleGroupProperty* styleGroup)
{
    CktDocumentChildren::Replace(m_styleGroup, styleGroup);
}

void CktStyle::SetDocumentGroupProperty(CktDocumentGroupProperty* documentGroup)
{
    CktDocumentChildren::Replace(m_documentGroup, documentGroup);
}

CktStyleGroupProperty* CktStyle::DetachStyleGroupProperty()
{
    // Read before the place is refilled below; from here on the caller must delete the old sheet
    // or hand it to another owner.
    CktStyleGroupProperty* held = m_styleGroup.GetTypedElement();
    // Refilling at once keeps GetStyleGroupProperty usable after a detach, since that getter makes
    // nothing itself.
    m_styleGroup.SetTypedElement(CktStyleGroupProperty::New(CktMapModelNewNodeContext(GetHost(), GetContext())));
    return held;
}

CktDocumentGroupProperty* CktStyle::DetachDocumentGroupProperty()
{
    return CktDocumentChildren::Detach(this, m_documentGroup);
}

bool CktStyle::IsSelectable()
{
    return false;
}

CktDataModelProperty* CktStyle::GetViewGroupProperty(uint32_t, bool)
{
    // Null even when the create flag is set.
    return nullptr;
}

bool CktStyle::HasViewGroupProperty(uint32_t)
{
    return false;
}

uint32_t CktStyle::GetDataModelViewGroupPropertiesArraySize()
{
    return 0;
}
