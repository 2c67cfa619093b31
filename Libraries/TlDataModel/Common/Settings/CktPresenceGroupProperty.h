// Who has a map open; never written unless the storage asks for it. Its content comes with the
// settings model.
#pragma once

#include "CktDataModelGroupProperty.h"

class CktPresenceGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktPresenceGroupProperty, CktDataModelGroupProperty)
public:
    CktPresenceGroupProperty();
    ~CktPresenceGroupProperty() override;
};
