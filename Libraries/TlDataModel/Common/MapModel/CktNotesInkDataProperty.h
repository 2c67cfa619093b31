// "NotesInkData": the ink drawn in the notes; behaves as any ink data.
#pragma once

#include "CktInkDataProperty.h"

class CktNotesInkDataProperty : public CktInkDataProperty {
    DECLARE_XML_COMPLEX_CLASS(CktNotesInkDataProperty, CktInkDataProperty)
public:
    CktNotesInkDataProperty();
    ~CktNotesInkDataProperty() override;
};
