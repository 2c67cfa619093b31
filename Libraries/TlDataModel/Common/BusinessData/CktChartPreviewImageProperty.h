// "ChartPreviewImage": the stored picture of a table's chart, drawn in place of the chart.
#pragma once

#include "CktImageDataProperty.h"

class CktChartPreviewImageProperty : public CktImageDataProperty {
    DECLARE_XML_COMPLEX_CLASS(CktChartPreviewImageProperty, CktImageDataProperty)
public:
    CktChartPreviewImageProperty();
    ~CktChartPreviewImageProperty() override;
};
