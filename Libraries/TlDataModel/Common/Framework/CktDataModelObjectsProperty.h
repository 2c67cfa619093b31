// A property that holds an ordered list of document objects (sub-topics, floating topics,
// relationships, the markers of the legend). Objects enter and leave the document through it:
// adding and removing an object tells the host before and after, tells the object that it
// entered or left, and records the undo and redo deltas with the object's place in the list;
// attaching or detaching the whole property tells the host of every object without deltas.
// The identity and dirty-tracking operations of the document go on to every object. Each
// subclass binds the class of objects it takes.
#pragma once

#include "CAtlMap.h"
#include "CktDataModelObjectsPropertyInternal.h"
#include "CktDataModelProperty.h"
#include "CktId.h"
#include "TlDataModelClassStatics.h"

#include <cstdint>

class CktDataModelObject;

class CktDataModelObjectsProperty : public CktDataModelProperty, public CktDataModelObjectsPropertyInternal {
    DECLARE_XML_ABSTRACT_COMPLEX_CLASS(CktDataModelObjectsProperty, CktDataModelProperty)
public:
    using CktIdMap = CAtlMap<CktId, CktId>;
    static constexpr uint32_t NotFound = 0xFFFFFFFF;
    // Set for good once a child node that is neither a marker nor an object came in.
    static constexpr uint32_t HoldsOtherNodesFlag = 0x800;

    CktDataModelObjectsProperty();
    ~CktDataModelObjectsProperty() override;

    // The object's position among the child nodes that are data-model objects, from 0;
    // NotFound when it is not there.
    uint32_t FindIndexOf(CktDataModelObject* object) const;

    // True when the property has no child node at all.
    bool IsEmpty() override;
    void AddBaseline() override;
    void ResetDirtyAndGenBitsets() override;
    void Verify(EktDataModelVerification kind) override;

    // The identity operations of every object (see CktDataModelObject).
    virtual void RenewObjectId(bool keepFreeId);
    virtual void RenewObjectId(CktIdMap& oldToNew, bool keepDirtyState);
    virtual void RestoreObjectId(const CktIdMap& oldToNew, CktIdMap& restored);

protected:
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

private:
    template <class Operation>
    void ForEachObject(Operation operation) const;
    // An object replaced in place: a copy is kept when it leaves, and its undo delta emitted
    // with the place of the object that came in.
    void KeepReplacedObject(CktDataModelObject* object);
    void EmitReplacedRollbackDelta(CktDataModelObject* replacement);

    CktDataModelObject* m_pReplacedCopy = nullptr;
};
