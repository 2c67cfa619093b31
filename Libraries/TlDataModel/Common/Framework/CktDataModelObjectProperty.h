// A property that holds at most one document object (a topic's image, boundary or ink
// sketch, the map's central topic). Objects enter and leave the document through it: adding
// and removing its object tells the host before and after, tells the object that it entered
// or left, and records the undo and redo deltas; attaching or detaching the whole property
// tells the host of its object without deltas. The identity and dirty-tracking operations of
// the document go on to the object. Each subclass binds the class of object it takes.
#pragma once

#include "CAtlMap.h"
#include "CktDataModelObjectPropertyInternal.h"
#include "CktDataModelProperty.h"
#include "CktId.h"
#include "TlDataModelClassStatics.h"

#include <cstdint>

class CktDataModelObject;
class CktDataModelValueProperty;
class CktXmlDirectElementBase;

class CktDataModelObjectProperty : public CktDataModelProperty, public CktDataModelObjectPropertyInternal {
    DECLARE_XML_ABSTRACT_COMPLEX_CLASS(CktDataModelObjectProperty, CktDataModelProperty)
public:
    using CktIdMap = CAtlMap<CktId, CktId>;

    CktDataModelObjectProperty();
    ~CktDataModelObjectProperty() override;

    // The first child node when it is a data-model object, else null.
    CktDataModelObject* GetDataModelObject() const;

    // Hand an ancestor notification to the held object, when there is one.
    void RelayAncestorObjectModified(CktDataModelValueProperty* property);
    void RelayAncestorObjectEntered();
    void RelayAncestorObjectLeft();

    // True when the property has no child node at all.
    bool IsEmpty() override;
    void AddBaseline() override;
    void ResetDirtyAndGenBitsets() override;
    void Verify(EktDataModelVerification kind) override;

    // The identity operations of the object (see CktDataModelObject).
    virtual void RenewObjectId(bool keepFreeId);
    virtual void RenewObjectId(CktIdMap& oldToNew, bool keepDirtyState);
    virtual void RestoreObjectId(const CktIdMap& oldToNew, CktIdMap& restored);

protected:
    // For the subclasses' AttachDataModelObject: puts the object in the member's place and
    // deletes the object held before; the object already held is kept as it is, and one of
    // another class than the member's is refused (nothing changes). Null deletes the object.
    void ReplaceDataModelObject(CktXmlDirectElementBase& member, CktDataModelObject* object);
    // For the subclasses' DetachDataModelObject: takes the member's object out (a removal, told
    // and recorded) without deleting it; null when empty.
    CktDataModelObject* TakeDataModelObject(CktXmlDirectElementBase& member);

    void OnBeforeAddNode(CktXmlNode* node, CktXmlMarker* marker) override;
    void OnAfterAddNode(CktXmlNode* node, CktXmlMarker* marker) override;
    void OnBeforeRemoveNode(CktXmlNode* node) override;
    void OnAfterRemoveNode(CktXmlNode* node) override;
    void OnAfterAttachedToAncestor(CktXmlElement* ancestor) override;
    void OnBeforeDetachedFromAncestor(CktXmlElement* ancestor) override;

    // The undo and redo deltas of an addition and of a removal; each does nothing while the
    // host's matching switch is off.
    void EmitAddRollbackDelta(CktDataModelObject* object);
    void EmitAddRollforwardDelta(CktDataModelObject* object);
    void EmitDeleteRollbackDelta(CktDataModelObject* object);
    void EmitDeleteRollforwardDelta(CktDataModelObject* object);
};
