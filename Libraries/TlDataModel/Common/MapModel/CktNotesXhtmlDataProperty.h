// "NotesXhtmlData": the rich text of notes as an XHTML fragment, with the notes as plain text
// for previews. A change records no rollback delta but still modifies the document.
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelXhtmlDataProperty.h"

class CktXmlStringAttribute;

class CktNotesXhtmlDataProperty : public CktDataModelXhtmlDataProperty {
    DECLARE_XML_COMPLEX_CLASS(CktNotesXhtmlDataProperty, CktDataModelXhtmlDataProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktNotesXhtmlDataProperty();
    ~CktNotesXhtmlDataProperty() override;

    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;
    // Both drop the preview text first.
    void Empty() override;
    void ReadXhtmlFromFile(CFile* file) override;

    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_previewPlainText;
};
