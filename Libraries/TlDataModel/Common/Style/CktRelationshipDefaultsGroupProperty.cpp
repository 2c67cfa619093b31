/*
 * Holds the relationship defaults as child elements and can complete the set.
 * AddMissingDefaultsProperties makes whichever children are absent, while the getters only read
 * what is there. A getter called before that completion can therefore return null.
 */
#include "CktRelationshipDefaultsGroupProperty.h"

#include "CktColorProperty.h"
#include "CktConnectionStyleProperty.h"
#include "CktLineStyleProperty.h"
#include "CktMapModelContext.h"
#include "CktRelationshipLineShapeProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktRelationshipDefaultsGroupProperty, ThoughtLoomApplicationNamespaceUri,
                            RelationshipDefaultsGroupTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktRelationshipDefaultsGroupProperty, ThoughtLoomApplicationNamespaceUri,
                           RelationshipDefaultsGroupElementName)

BEGIN_XML_DIRECT_NODES(CktRelationshipDefaultsGroupProperty)
    XML_DIRECT_NODE(m_defaultColor, ThoughtLoomApplicationNamespaceUri, DefaultColorElementName)
    XML_DIRECT_NODE(m_defaultLineStyle, ThoughtLoomApplicationNamespaceUri, DefaultLineStyleElementName)
    XML_DIRECT_NODE(m_defaultConnectionStyles, ThoughtLoomApplicationNamespaceUri, DefaultConnectionStyleElementName)
    XML_DIRECT_NODE(m_defaultRelationshipLineShape, ThoughtLoomApplicationNamespaceUri, DefaultRelationshipLineShapeElementName)
END_XML_DIRECT_NODES()

CktRelationshipDefaultsGroupProperty::CktRelationshipDefaultsGroupProperty() = default;

CktRelationshipDefaultsGroupProperty::~CktRelationshipDefaultsGroupProperty() = default;

// Children already present are left alone, so a partly filled group keeps what it had and a second
// run adds nothing. This step supplies the elements only; concrete values, such as the line
// style's width of 1.5, are set by the child's own OnValidateMandatoryDefaultsProperty.
void CktRelationshipDefaultsGroupProperty::AddMissingDefaultsProperties()
{
    // One context, taken from the host and this group's own context, serves all the children made
    // below.
    CktXmlContext* context = CktMapModelNewNodeContext(GetHost(), GetContext());
    if (m_defaultColor.GetTypedElement() == nullptr)
        m_defaultColor.SetTypedElement(CktColorProperty::New(context));
    if (m_defaultLineStyle.GetTypedElement() == nullptr)
        m_defaultLineStyle.SetTypedElement(CktLineStyleProperty::New(context));
    // The two ends are tested separately: if only index 0 is filled, the first end keeps its style
    // and just index 1 gets a new one.
    for (uint32_t end = 0; end < 2; ++end) {
        if (m_defaultConnectionStyles.GetTypedElementAt(end) == nullptr)
            m_defaultConnectionStyles.SetTypedElementAt(end, CktConnectionStyleProperty::New(context));
    }
    if (m_defaultRelationshipLineShape.GetTypedElement() == nullptr)
        m_defaultRelationshipLineShape.SetTypedElement(CktRelationshipLineShapeProperty::New(context));
}

CktColorProperty* CktRelationshipDefaultsGroupProperty::GetDefaultColorProperty() const
{
    return m_defaultColor.GetTypedElement();
}

CktLineStyleProperty* CktRelationshipDefaultsGroupProperty::GetDefaultLineStyleProperty() const
{
    return m_defaultLineStyle.GetTypedElement();
}

CktConnectionStyleProperty* CktRelationshipDefaultsGroupProperty::GetDefaultFirstConnectionStyleProperty() const
{
    // The index must agree with the loop in AddMissingDefaultsProperties, which fills 0 and 1.
    return m_defaultConnectionStyles.GetTypedElementAt(0);
}

CktConnectionStyleProperty* CktRelationshipDefaultsGroupProperty::GetDefaultSecondConnectionStyleProperty() const
{
    return m_defaultConnectionStyles.GetTypedElementAt(1);
}

CktRelationshipLineShapeProperty* CktRelationshipDefaultsGroupProperty::GetDefaultRelationshipLineShapeProperty() const
{
    return m_defaultRelationshipLineShape.GetTypedElement();
}
