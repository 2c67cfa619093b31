// When the document was created, last saved and printed.
#pragma once

#include "CTime.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

// Converts the times to and from attributes; only the .cpp needs its definition.
class CktXmlDateTimeAttribute;

class CktDateTimeStampsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktDateTimeStampsProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktDateTimeStampsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktDateTimeStampsProperty();
    ~CktDateTimeStampsProperty() override;

    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;

    // Independent of the other two stamps: no order between the times is checked here.
    CktDataModelDirectValueSimple<CTime, CktXmlDateTimeAttribute> m_printed;
    CktDataModelDirectValueSimple<CTime, CktXmlDateTimeAttribute> m_created;
    // Not updated by this class when another property changes; the code that saves has to set it.
    CktDataModelDirectValueSimple<CTime, CktXmlDateTimeAttribute> m_lastModified;
};
