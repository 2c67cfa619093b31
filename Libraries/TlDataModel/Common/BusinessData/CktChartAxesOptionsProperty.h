// "ChartAxesOptions": the settings of one axis of a table's chart (the chart group holds one
// for each axis). Tick marks and the title format take their defaults when the property is
// made or read without them; a property that holds nothing else is empty and is not written.
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "EktAxesTitleFormatType.h"
#include "EktTickMarkType.h"

#include <cstdint>

class CktAxesTitleFormatAttribute;
class CktChartTickMarkTypeAttribute;
class CktXmlBooleanAttribute;
class CktXmlDoubleAttribute;
class CktXmlFloatAttribute;
class CktXmlStringAttribute;
class CktXmlUnsignedIntAttribute;

class CktChartAxesOptionsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktChartAxesOptionsProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktChartAxesOptionsProperty();
    ~CktChartAxesOptionsProperty() override;

    bool IsEmpty() override;
    // One change: every value goes, defaults included.
    void Empty();

    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_showLabels;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_showGridLines;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_showMinorUnit;
    CktDataModelDirectValueSimple<double, CktXmlDoubleAttribute> m_minorStep;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_showAngledLabels;
    CktDataModelDirectValueSimple<EktTickMarkType, CktChartTickMarkTypeAttribute> m_tickMarkType;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_title;
    CktDataModelDirectValueSimple<float, CktXmlFloatAttribute> m_minimumValue;
    CktDataModelDirectValueSimple<float, CktXmlFloatAttribute> m_maximumValue;
    CktDataModelDirectValueSimple<float, CktXmlFloatAttribute> m_scaleUnit;
    CktDataModelDirectValueSimple<EktAxesTitleFormatType, CktAxesTitleFormatAttribute> m_axesTitleFormat;
    CktDataModelDirectValueSimple<uint32_t, CktXmlUnsignedIntAttribute> m_decimalPlaces;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_zeroLine;

protected:
    // A copy takes the values of its source as they are: no default fills an absent one.
    void OnBeforeCloneFrom(CktXmlSimpleNode* source) override;
    void OnAfterInitialize() override;

private:
    bool m_cloning = false;
};
