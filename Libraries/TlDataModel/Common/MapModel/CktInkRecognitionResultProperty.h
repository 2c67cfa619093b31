// "InkRecognitionResult": the text recognised from a topic's handwriting.
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

class CktXmlStringAttribute;

class CktInkRecognitionResultProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktInkRecognitionResultProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktInkRecognitionResultProperty();
    ~CktInkRecognitionResultProperty() override;

    // Can be null, as when the element carries no such attribute, so test IsNull before reading,
    // as CktImageSizeProperty does with its two sides.
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_plainText;
};
