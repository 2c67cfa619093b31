// The lock record of a map; never written unless the storage asks for it. Its values come with the
// settings model.
#pragma once

#include "CktDataModelValueProperty.h"

class CktLockedProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktLockedProperty, CktDataModelValueProperty)
public:
    CktLockedProperty();
    ~CktLockedProperty() override;
};
