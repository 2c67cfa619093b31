// "ChartSeriesShapesOptions": how the series of a table's chart are grouped and drawn.
// Grouping, series style, bar style and point shape take their defaults when the property is
// made or read without them; a property that holds nothing else is empty and is not written.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "EktBarStyleType.h"
#include "EktGroupByType.h"
#include "EktPointShapeType.h"
#include "EktSeriesStyleType.h"

class CktBarStyleAttribute;
class CktGroupByAttribute;
class CktPointShapeAttribute;
class CktSeriesStyleAttribute;
class CktXmlBooleanAttribute;
class CktXmlFloatAttribute;

class CktChartSeriesShapesOptionsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktChartSeriesShapesOptionsProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktChartSeriesShapesOptionsProperty();
    ~CktChartSeriesShapesOptionsProperty() override;

    bool IsEmpty() override;
    // One change: every value goes, defaults included.
    void Empty();

    CktDataModelDirectValueSimple<EktGroupByType, CktGroupByAttribute> m_groupBy;
    CktDataModelDirectValueSimple<EktSeriesStyleType, CktSeriesStyleAttribute> m_seriesStyle;
    CktDataModelDirectValueSimple<EktBarStyleType, CktBarStyleAttribute> m_barStyle;
    CktDataModelDirectValueSimple<EktPointShapeType, CktPointShapeAttribute> m_pointShape;
    CktDataModelDirectValueSimple<float, CktXmlFloatAttribute> m_gapWidth;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_showPointLabels;

protected:
    // A copy takes the values of its source as they are: no default fills an absent one.
    void OnBeforeCloneFrom(CktXmlSimpleNode* source) override;
    void OnAfterInitialize() override;

private:
    bool m_cloning = false;
};
