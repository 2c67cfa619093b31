// The context of a document's transformation; it adds nothing on this platform.
#pragma once

#include "CObject.h"

class CktDocumentTransformationContext : public CObject {
    DECLARE_RUNTIME_CLASS(CktDocumentTransformationContext)
public:
    CktDocumentTransformationContext();
    ~CktDocumentTransformationContext() override;
};
