// Whether the notes window of a map is shown. View state, not content: no rollback delta, the
// document is not marked modified, and a document's storage writes it only when asked to.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "CktDataModelValuePropertyChildElement.h"

class CktXmlBooleanAttribute;

class CktNotesWindowProperty : public CktDataModelValueProperty, public CktDataModelValuePropertyChildElement {
    DECLARE_XML_COMPLEX_CLASS(CktNotesWindowProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktNotesWindowProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktNotesWindowProperty();
    ~CktNotesWindowProperty() override;

    // "Visible" as one change.
    void SetVisible(bool visible);
    bool IsEmittingChangeRollbackDeltas() override;

    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_visible;
};
