// The base of the other binders of a document (map view, clipboard, comments, review).
#pragma once

#include "CktCommandBinder.h"

class CktDocument;

class CktDocumentCommandBinderBase : public CktCommandBinder {
    DECLARE_RUNTIME_CLASS(CktDocumentCommandBinderBase)
public:
    explicit CktDocumentCommandBinderBase(CktDocument* document);
    ~CktDocumentCommandBinderBase() override;

    CktDocument* GetDocument() const { return m_pDocument; }

protected:
    CktDocument* m_pDocument;
};
