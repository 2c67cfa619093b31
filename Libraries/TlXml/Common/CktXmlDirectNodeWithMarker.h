// A direct member that stands for child elements: it also finds the owner's run of its name
// (behind the particle's marker, or the open marker when the model does not declare the name),
// where its elements stand. A declared particle's run comes with its first element, with a
// marker unless it stands at the head of the list. The run is looked up in the owner each time
// it is asked for, not kept: the owner's deployed markers are few and stay while the owner lives.
#pragma once

#include "CktXmlDirectNode.h"
#include "CktXmlElement.h"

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
    // The run of the member's elements in the owner's child list (not held without a content
    // model, or while the member's particle has no run).
    CktXmlElement::CktChildRun GetRun() const;

protected:
    // Whether the owner keeps its children behind markers.
    bool OwnerHoldsMarkers() const;
    // The node is a typed element of the member's name and declared class.
    bool IsMemberElement(const CktXmlNode* node) const;
    // For a member of one element: puts the element in the member's place, replacing the one
    // there (it leaves the owner and is not deleted); null removes it. The member's element
    // is the first node of its run when that is one of its elements; without a content model
    // it is the one given, when still a child of the owner.
    void PlaceSingleElement(CktXmlTypedElement* element, CktXmlTypedElement* unmarked);
    // The run, made in the owner's child list first when it is not there; not held without a
    // content model.
    CktXmlElement::CktChildRun MakeRun();
};
