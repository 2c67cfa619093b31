// "Structure": the map-wide settings of the structure (automatic layout, main-topic height and
// line widths, spacing, drawing quality, organic lines, collapse sign, growth from the central
// topic). No default lookup: the style's own values are the effective ones. A created element
// holds nothing; one read from a file is completed.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "CktStructureGrowthDirectionAttribute.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlFloatAttribute.h"

class CktStructureProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktStructureProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktStructureProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktStructureProperty();
    ~CktStructureProperty() override;

    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_useAutoLayout;
    CktDataModelDirectValueSimple<float, CktXmlFloatAttribute> m_minimumMainTopicsHeight;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_fadeNotSelectedObjects;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_useCurveAntialiasing;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_useTextAntialiasing;
    CktDataModelDirectValueSimple<float, CktXmlFloatAttribute> m_mainTopicLineWidth;
    CktDataModelDirectValueSimple<float, CktXmlFloatAttribute> m_verticalMainTopicLineWidth;
    CktDataModelDirectValueSimple<float, CktXmlFloatAttribute> m_siblingSpacing;
    CktDataModelDirectValueSimple<float, CktXmlFloatAttribute> m_parentChildSpacing;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_useOrganicLines;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_hideCollapseSign;
    CktDataModelDirectValueSimple<EktStructureGrowthDirection, CktStructureGrowthDirectionAttribute> m_structureGrowthDirection;

protected:
    // Completes the values a file left out.
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
};
