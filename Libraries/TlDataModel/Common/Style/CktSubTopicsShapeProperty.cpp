#include "CktSubTopicsShapeProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktSubTopicsShapeProperty, ThoughtLoomApplicationNamespaceUri, SubTopicsShapeTypeName)

BEGIN_XML_DIRECT_NODES(CktSubTopicsShapeProperty)
    XML_DIRECT_NODE(m_subTopicsGrowth, ThoughtLoomApplicationNamespaceUri, SubTopicsGrowthAttributeName)
    XML_DIRECT_NODE(m_subTopicsGrowthDirection, ThoughtLoomApplicationNamespaceUri, SubTopicsGrowthDirectionAttributeName)
    XML_DIRECT_NODE(m_subTopicsVerticalGrowthDirection, ThoughtLoomApplicationNamespaceUri,
                    SubTopicsVerticalGrowthDirectionAttributeName)
    XML_DIRECT_NODE(m_subTopicsAlignment, ThoughtLoomApplicationNamespaceUri, SubTopicsAlignmentAttributeName)
    XML_DIRECT_NODE(m_subTopicsAlignmentDualVertical, ThoughtLoomApplicationNamespaceUri,
                    SubTopicsAlignmentDualVerticalAttributeName)
    XML_DIRECT_NODE(m_subTopicsTreeConnectionPoint, ThoughtLoomApplicationNamespaceUri,
                    SubTopicsTreeConnectionPointAttributeName)
    XML_DIRECT_NODE(m_verticalSubTopicsTreeConnectionPoint, ThoughtLoomApplicationNamespaceUri,
                    VerticalSubTopicsTreeConnectionPointAttributeName)
    XML_DIRECT_NODE(m_subTopicsDepth, ThoughtLoomApplicationNamespaceUri, SubTopicsDepthAttributeName)
END_XML_DIRECT_NODES()

namespace {

// The own value, else the default found through the style, else the built-in value.
template <class TValue, class T>
T CktSubTopicsShapeEffective(const TValue& value, T builtIn)
{
    if (!value.IsNull())
        return value.GetValue();
    if (value.GetDefaultDataModelDirectValue() == nullptr)
        return builtIn;
    return value.Get();
}

}  // namespace

CktSubTopicsShapeProperty::CktSubTopicsShapeProperty() = default;

CktSubTopicsShapeProperty::~CktSubTopicsShapeProperty() = default;

EktSubTopicsGrowth CktSubTopicsShapeProperty::GetSubTopicsGrowth() const
{
    return CktSubTopicsShapeEffective(m_subTopicsGrowth, kSubTopicsGrowthHorizontal);
}

EktSubTopicsGrowthDirection CktSubTopicsShapeProperty::GetSubTopicsGrowthDirection() const
{
    return CktSubTopicsShapeEffective(m_subTopicsGrowthDirection, kSubTopicsGrowthDirectionAutomaticHorizontal);
}

EktSubTopicsVerticalGrowthDirection CktSubTopicsShapeProperty::GetSubTopicsVerticalGrowthDirection() const
{
    return CktSubTopicsShapeEffective(m_subTopicsVerticalGrowthDirection, kSubTopicsVerticalGrowthDirectionAutomaticVertical);
}

EktSubTopicsAlignment CktSubTopicsShapeProperty::GetSubTopicsAlignment() const
{
    return CktSubTopicsShapeEffective(m_subTopicsAlignment, kSubTopicsAlignmentCenter);
}

EktSubTopicsAlignment CktSubTopicsShapeProperty::GetSubTopicsAlignmentDualVertical() const
{
    return CktSubTopicsShapeEffective(m_subTopicsAlignmentDualVertical, kSubTopicsAlignmentCenter);
}

EktSubTopicsConnectionPoint CktSubTopicsShapeProperty::GetSubTopicsTreeConnectionPoint() const
{
    return CktSubTopicsShapeEffective(m_subTopicsTreeConnectionPoint, kSubTopicsConnectionPointCenter);
}

EktSubTopicsConnectionPoint CktSubTopicsShapeProperty::GetVerticalSubTopicsTreeConnectionPoint() const
{
    return CktSubTopicsShapeEffective(m_verticalSubTopicsTreeConnectionPoint, kSubTopicsConnectionPointCenter);
}

uint32_t CktSubTopicsShapeProperty::GetSubTopicsDepth() const
{
    return CktSubTopicsShapeEffective(m_subTopicsDepth, 0u);
}
