// "NotesPermissions": whether the notes of a topic are read-only.
#pragma once

#include "CktDataModelDirectValueWithDefault.h"
#include "CktDataModelValueProperty.h"

class CktXmlBooleanAttribute;

class CktNotesPermissionsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktNotesPermissionsProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktNotesPermissionsProperty();
    ~CktNotesPermissionsProperty() override;

    // The source of the default is a template argument, so choosing another means changing this
    // declaration. The node table in the .cpp binds the member to its attribute.
    CktDataModelDirectValueWithDefault<bool, kDefaultSourceStyle, CktXmlBooleanAttribute> m_readOnly;
};
