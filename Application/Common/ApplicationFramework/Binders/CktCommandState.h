// State that a command class keeps between uses in one document.
#pragma once

#include "CObject.h"

class CktDocument;

class CktCommandState : public CObject {
    DECLARE_CREATABLE_CLASS(CktCommandState)
public:
    CktCommandState();
    ~CktCommandState() override;

    virtual void Initialize();

    CktDocument* GetDocument() const { return m_pDocument; }
    void SetDocument(CktDocument* document) { m_pDocument = document; }

private:
    CktDocument* m_pDocument = nullptr;
};
