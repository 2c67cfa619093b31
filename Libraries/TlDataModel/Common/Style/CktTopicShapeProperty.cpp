/*
 * Supplies the margins and the default picture lookup shared by the topic shapes. The two
 * validation steps both fill margins but differ in test and scope: the mandatory one treats eight
 * margins that are at their default, the other one treats the four vertical margins that are null,
 * with a value graded by level. The lookup picks its starting point from where the shape stands,
 * in an object or in a defaults group. All three end in the image data base class or return its
 * type.
 */
#include "CktTopicShapeProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_ABSTRACT_COMPLEX_CLASS(CktTopicShapeProperty, ThoughtLoomApplicationNamespaceUri, TopicShapeTypeName)

BEGIN_XML_DIRECT_NODES(CktTopicShapeProperty)
    XML_DIRECT_NODE(m_leftMargin, ThoughtLoomApplicationNamespaceUri, LeftMarginAttributeName)
    XML_DIRECT_NODE(m_rightMargin, ThoughtLoomApplicationNamespaceUri, RightMarginAttributeName)
    XML_DIRECT_NODE(m_topMargin, ThoughtLoomApplicationNamespaceUri, TopMarginAttributeName)
    XML_DIRECT_NODE(m_bottomMargin, ThoughtLoomApplicationNamespaceUri, BottomMarginAttributeName)
    XML_DIRECT_NODE(m_verticalLeftMargin, ThoughtLoomApplicationNamespaceUri, VerticalLeftMarginAttributeName)
    XML_DIRECT_NODE(m_verticalRightMargin, ThoughtLoomApplicationNamespaceUri, VerticalRightMarginAttributeName)
    XML_DIRECT_NODE(m_verticalTopMargin, ThoughtLoomApplicationNamespaceUri, VerticalTopMarginAttributeName)
    XML_DIRECT_NODE(m_verticalBottomMargin, ThoughtLoomApplicationNamespaceUri, VerticalBottomMarginAttributeName)
END_XML_DIRECT_NODES()

CktTopicShapeProperty::CktTopicShapeProperty() = default;

CktTopicShapeProperty::~CktTopicShapeProperty() = default;

bool CktTopicShapeProperty::IsMergedInRange()
{
    return true;
}

// A shape in a mandatory group ends the search: neither branch runs, found stays null and the
// caller gets null. A shape without a containing object and outside a defaults group ends the same
// way, as it has no style entry to start from.
CktImageDataProperty* CktTopicShapeProperty::FindDefaultImageDataProperty()
{
    CktDataModelValueProperty* found = nullptr;
    if (!IsDefaultsGroupContained()) {
        if (GetContainingObject() != nullptr)
            found = FindDefaultDataModelValuePropertyFromStyle(false, 0);
    } else if (!IsMandatoryDefaultsGroupContained()) {
        found = FindDefaultDataModelValuePropertyFromStyleSuperLevels(false, 0);
    }
    // The lookup returns the general property type, so the kind is checked before the downcast;
    // another kind of property counts as no default.
    if (found == nullptr || !found->IsKindOf(&CktImageDataProperty::classCktImageDataProperty))
        return nullptr;
    return static_cast<CktImageDataProperty*>(found);
}

void CktTopicShapeProperty::OnValidateMandatoryDefaultsProperty()
{
    CktMargin* const margins[] = {&m_leftMargin, &m_rightMargin, &m_topMargin, &m_bottomMargin};
    for (CktMargin* margin : margins) {
        if (margin->IsDefault())
            margin->SetValue(0.0f);
    }
    CktMargin* const verticalMargins[] = {&m_verticalLeftMargin, &m_verticalRightMargin, &m_verticalTopMargin,
                                          &m_verticalBottomMargin};
    for (CktMargin* margin : verticalMargins) {
        if (margin->IsDefault())
            margin->SetValue(2.5f);
    }
    CktImageDataProperty::OnValidateMandatoryDefaultsProperty();
}

void CktTopicShapeProperty::OnValidateDefaultsProperty()
{
    // Outside a defaults group there is no level to grade by, so the margins stay as they are and
    // just the base class runs.
    if (IsDefaultsGroupContained()) {
        EktStyleDefaults kind;
        uint32_t level;
        GetContainingDefaultsGroupProperty(kind, level);
        // The starting 0.0 serves level 2 and deeper, which no branch below names. In a level 1
        // group whose top margin is 4.0 and whose other vertical margins are null, the top stays
        // 4.0 and the other three become 1.0.
        float margin = 0.0f;
        if (level == NoStyleDefaultsLevel)
            margin = 2.5f;
        else if (level == 0)
            margin = 2.0f;
        else if (level == 1)
            margin = 1.0f;
        CktMargin* const verticalMargins[] = {&m_verticalLeftMargin, &m_verticalRightMargin, &m_verticalTopMargin,
                                              &m_verticalBottomMargin};
        for (CktMargin* value : verticalMargins) {
            if (value->IsNull())
                value->SetValue(margin);
        }
    }
    CktImageDataProperty::OnValidateDefaultsProperty();
}
