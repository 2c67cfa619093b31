// A direct member that stands for child elements: it also keeps the owner's content-model
// marker of its name (or the open marker when the model does not declare the name), behind
// which its elements stand.
#pragma once

#include "CktXmlDirectNode.h"

class CktXmlMarker;

class CktXmlDirectNodeWithMarker : public CktXmlDirectNode {
public:
    CktXmlDirectNodeWithMarker() = default;
    ~CktXmlDirectNodeWithMarker() override;

    // Initialize (entry, null).
    void Initialize(const CktXmlSchemaDirectNodeMap* entry) override;
    virtual void Initialize(const CktXmlSchemaDirectNodeMap* entry, CktXmlMarker* marker);

    // Null when the owner's type has no content model of markers.
    CktXmlMarker* GetMarker() const { return m_pMarker; }

protected:
    CktXmlMarker* m_pMarker = nullptr;
};
