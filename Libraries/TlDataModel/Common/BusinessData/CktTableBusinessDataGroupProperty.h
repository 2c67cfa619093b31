// "TableBusinessDataGroup": a topic's table with its view data and its chart, made, emptied and
// written as one unit. Each child is made on first request.
#pragma once

#include "CktDataModelGroupProperty.h"
#include "CktXmlDirectElement.h"

class CktChartBusinessDataGroupProperty;
class CktTableBusinessDataProperty;
class CktTableBusinessViewDataProperty;

class CktTableBusinessDataGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTableBusinessDataGroupProperty, CktDataModelGroupProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTableBusinessDataGroupProperty();
    ~CktTableBusinessDataGroupProperty() override;

    CktTableBusinessDataProperty* GetTableBusinessDataProperty();
    CktTableBusinessViewDataProperty* GetTableBusinessViewDataProperty();
    CktChartBusinessDataGroupProperty* GetChartBusinessDataGroupProperty();
    bool HasTableBusinessDataProperty() const { return !m_tableBusinessData.IsNull(); }
    // The children that exist, without making any (null when absent).
    CktTableBusinessDataProperty* FindTableBusinessDataProperty() const;
    CktTableBusinessViewDataProperty* FindTableBusinessViewDataProperty() const;
    CktChartBusinessDataGroupProperty* FindChartBusinessDataGroupProperty() const;

    // Always true, like the other business-data groups.
    virtual bool IsMandatory();
    // Empties the table and the chart that exist; the view data stays.
    virtual void Empty();

protected:
    CktXmlDirectElement<CktTableBusinessDataProperty> m_tableBusinessData;
    CktXmlDirectElement<CktTableBusinessViewDataProperty> m_tableBusinessViewData;
    CktXmlDirectElement<CktChartBusinessDataGroupProperty> m_chartBusinessDataGroup;
};
