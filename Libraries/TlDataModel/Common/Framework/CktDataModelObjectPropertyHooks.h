// What the properties that hold document objects (one object, or a list of them) do when
// their nodes change: an object added or removed tells the host before and after, tells the
// object that it entered or left, and records the undo and redo deltas; attaching or
// detaching the whole property tells the host of each object without deltas.
#pragma once

#include <cstdint>

class CktDataModelHost;
class CktDataModelObject;
class CktDataModelProperty;
class CktDelta;
class CktXmlNode;

class CktDataModelObjectPropertyHooks {
public:
    // The object's place in the property that holds it, for the delta that puts it back; false
    // when the property is not of the holding kind or the object has no place in it.
    using CktPlaceOf = bool (*)(CktDataModelProperty* property, CktDataModelObject* object, uint32_t& index);

    CktDataModelObjectPropertyHooks(CktDataModelProperty& property, CktPlaceOf placeOf)
        : m_property(property), m_placeOf(placeOf)
    {
    }

    // The node as a data-model object, or null.
    static CktDataModelObject* NodeObject(CktXmlNode* node);

    void BeforeAddNode(CktXmlNode* node) const;
    void AfterAddNode(CktXmlNode* node) const;
    void BeforeRemoveNode(CktXmlNode* node) const;
    void AfterRemoveNode(CktXmlNode* node) const;
    // One object of the property attached to or detached from the document (no deltas).
    static void ObjectAttached(CktDataModelHost* host, CktDataModelObject* object);
    static void ObjectDetached(CktDataModelHost* host, CktDataModelObject* object);

    // While one lives, the AncestorObjectEntered and AncestorObjectLeft an object relays reach
    // its held objects only (shallow), or every object below it (not shallow). An object told
    // by the walk of a subtree being attached or detached has every object below it told by
    // that walk too, each relaying to its own held objects: shallow relays keep the walk
    // linear in the depth of the subtree.
    class CktRelayScope {
    public:
        explicit CktRelayScope(bool shallow);
        ~CktRelayScope();
        CktRelayScope(const CktRelayScope&) = delete;
        CktRelayScope& operator=(const CktRelayScope&) = delete;

    private:
        bool m_previousShallow;
        uint32_t m_previousDepth;
    };
    // Runs the object's ancestor hook, unless a shallow relay is past its first level.
    static void TellAncestorChange(CktDataModelObject* object, void (CktDataModelObject::*hook)());

    // The undo and redo deltas of an addition and of a removal; each does nothing while the
    // host's matching switch is off.
    void EmitAddRollbackDelta(CktDataModelObject* object) const;
    void EmitAddRollforwardDelta(CktDataModelObject* object) const;
    void EmitDeleteRollbackDelta(CktDataModelObject* object) const;
    void EmitDeleteRollforwardDelta(CktDataModelObject* object) const;

private:
    // The delta that puts a copy of the object back at its present place; null when it does
    // not stand in a holding property under a parent object.
    CktDelta* AddObjectDelta(CktDataModelHost* host, CktDataModelObject* object, bool copied = true) const;
    // The delta that removes the object.
    static CktDelta* RemoveObjectDelta(CktDataModelHost* host, CktDataModelObject* object);

    CktDataModelProperty& m_property;
    CktPlaceOf m_placeOf;
};
