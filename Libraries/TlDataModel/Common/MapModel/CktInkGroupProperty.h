// "InkGroup": the handwritten form of a topic's text and the text recognised from it.
#pragma once

#include "CktDataModelGroupProperty.h"
#include "CktXmlDirectElement.h"

class CktInkDataProperty;
class CktInkRecognitionResultProperty;

class CktInkGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktInkGroupProperty, CktDataModelGroupProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktInkGroupProperty();
    ~CktInkGroupProperty() override;

    CktInkDataProperty* GetInkDataProperty();
    CktInkRecognitionResultProperty* GetInkRecognitionResultProperty();

protected:
    CktXmlDirectElement<CktInkDataProperty> m_inkData;
    CktXmlDirectElement<CktInkRecognitionResultProperty> m_inkRecognitionResult;
};
