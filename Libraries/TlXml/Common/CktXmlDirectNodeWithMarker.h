// A direct member that stands for child elements: it also finds the owner's content-model
// marker of its name (or the open marker when the model does not declare the name), behind
// which its elements stand. A declared particle's marker comes with its first element. The
// marker is looked up in the owner each time it is asked for, not kept: the owner's deployed
// markers are few and stay while the owner lives.
#pragma once

#include "CktXmlDirectNode.h"

class CktXmlMarker;

class CktXmlDirectNodeWithMarker : public CktXmlDirectNode {
public:
    CktXmlDirectNodeWithMarker() = default;
    ~CktXmlDirectNodeWithMarker() override;

    // Initialize (entry, null).
    void Initialize(const CktXmlSchemaDirectNodeMap* entry) override;
    // The marker, when the caller has found it, spares a lookup of the template.
    virtual void Initialize(const CktXmlSchemaDirectNodeMap* entry, CktXmlMarker* marker);

    // Null when the owner's type has no content model of markers, or while the member's
    // particle has no marker (it then holds no element).
    CktXmlMarker* GetMarker() const;

protected:
    // Whether the owner keeps its children behind markers.
    bool OwnerHoldsMarkers() const;
    // The marker, put in the owner's child list first when it is not there; null without a
    // content model.
    CktXmlMarker* DeployMarker();
};
