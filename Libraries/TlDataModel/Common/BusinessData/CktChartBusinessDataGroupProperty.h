// "ChartBusinessDataGroup": the chart of a table: its general, axes and series options and a
// stored picture of it. Each child is made on first request.
#pragma once

#include "CktDataModelGroupProperty.h"
#include "CktXmlDirectElement.h"

class CktChartAxesOptionsProperty;
class CktChartPreviewImageProperty;
class CktChartSeriesShapesOptionsProperty;
class CktGeneralChartOptionsProperty;

class CktChartBusinessDataGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktChartBusinessDataGroupProperty, CktDataModelGroupProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktChartBusinessDataGroupProperty();
    ~CktChartBusinessDataGroupProperty() override;

    CktGeneralChartOptionsProperty* GetGeneralChartOptionsProperty();
    CktChartAxesOptionsProperty* GetChartXAxesOptionsProperty();
    CktChartAxesOptionsProperty* GetChartYAxesOptionsProperty();
    CktChartSeriesShapesOptionsProperty* GetChartSeriesShapesOptionsProperty();
    CktChartPreviewImageProperty* GetChartPreviewImageProperty();
    // The picture when it exists, without making it.
    CktChartPreviewImageProperty* FindChartPreviewImageProperty() const;

    // Kept even when empty of content.
    virtual bool IsMandatory();
    // Empties the options that exist; makes none and keeps the picture.
    virtual void Empty();

protected:
    CktXmlDirectElement<CktGeneralChartOptionsProperty> m_generalChartOptions;
    CktXmlDirectElement<CktChartAxesOptionsProperty> m_chartXAxesOptions;
    CktXmlDirectElement<CktChartAxesOptionsProperty> m_chartYAxesOptions;
    CktXmlDirectElement<CktChartSeriesShapesOptionsProperty> m_chartSeriesShapesOptions;
    CktXmlDirectElement<CktChartPreviewImageProperty> m_chartPreviewImage;
};
