// "PreviewImageData": the preview picture of a document. Directly in a document group of an
// archive that is not encrypted it is the root entry "Preview.png". Replacing it records no
// undo and leaves the document's edited state alone, so refreshing it before a save changes
// nothing else.
#pragma once

#include "CktImageDataProperty.h"

class CktPreviewImageDataProperty : public CktImageDataProperty {
    DECLARE_XML_COMPLEX_CLASS(CktPreviewImageDataProperty, CktImageDataProperty)
    DECLARE_XML_ELEMENT_NAME(CktPreviewImageDataProperty)
public:
    static const char16_t DocumentPreviewFileName[];  // "Preview.png"

    CktPreviewImageDataProperty();
    ~CktPreviewImageDataProperty() override;

    bool IsEmittingChangeRollbackDeltas() override;
    CString CreateUniqueFileName(bool encrypted) override;
    // "Preview.png" besides the generated part names.
    bool IsReadablePartFileName(const CString& name) override;
};
