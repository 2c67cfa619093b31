// "NotesGroup": the notes of a topic. Only the element for now.
#pragma once

#include "CktDataModelGroupProperty.h"

class CktNotesGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktNotesGroupProperty, CktDataModelGroupProperty)
public:
    CktNotesGroupProperty();
    ~CktNotesGroupProperty() override;
};
