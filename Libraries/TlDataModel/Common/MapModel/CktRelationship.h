// "Relationship": a connector line between two objects of a map (topics, boundaries, other
// relationships), held in a "Relationships" list. Its two ends ("ConnectionGroup" 0 and 1)
// refer to their objects by id. While it is in the document and both ends resolve to suitable
// objects it is connected: listed by both end objects, so that it is deleted when either of
// them leaves the document. It carries its own formatting, callout topics and view groups.
#pragma once

#include "CktDataModelObject.h"
#include "CktRelationshipInternal.h"
#include "CktXmlDirectElement.h"
#include "CktXmlDirectElementArray.h"

#include <cstdint>

class CktAutoRouteProperty;
class CktColorProperty;
class CktConnectionGroupProperty;
class CktFloatingTopicsProperty;
class CktLineStyleProperty;
class CktRelationshipLineShapeProperty;
class CktRelationshipViewGroupProperty;
class CktTopic;
class CktTopicCollection;

class CktRelationship : public CktDataModelObject, public CktRelationshipInternal {
    DECLARE_XML_COMPLEX_CLASS(CktRelationship, CktDataModelObject)
    DECLARE_XML_GLOBAL_ELEMENT(CktRelationship)
    DECLARE_XML_DIRECT_NODES()
public:
    CktRelationship();
    ~CktRelationship() override;

    using CktDataModelObject::RenewObjectId;
    // A relationship from one object to another, routed automatically, in no list yet.
    static CktRelationship* New(CktXmlContext* context, CktDataModelObject* from, CktDataModelObject* to);

    // The ends at index 0 and 1; null for an end missing from a document that was read.
    CktConnectionGroupProperty* GetFirstConnectionGroupProperty() const;
    CktConnectionGroupProperty* GetSecondConnectionGroupProperty() const;
    CktConnectionGroupProperty* GetConnectionGroupProperty(uint32_t index) const;
    // The object an end resolves to in the document, or null.
    CktDataModelObject* GetConnectionObject(uint32_t index) const;

    // Made on first request.
    CktColorProperty* GetColorProperty();
    CktLineStyleProperty* GetLineStyleProperty();
    CktRelationshipLineShapeProperty* GetRelationshipLineShapeProperty();
    CktAutoRouteProperty* GetAutoRouteProperty();
    CktFloatingTopicsProperty* GetFloatingTopicsProperty();

    bool GetAutoRoute();
    // A change of the document (undoable, told to the host).
    void SetAutoRoute(bool autoRoute);

    // The callouts on the line.
    CktTopicCollection* GetFloatingTopics();
    // The same when the list is there, else an empty collection; nothing is made. For
    // reading only.
    CktTopicCollection* GetFloatingTopicsToRead();
    CktTopic* GetFirstFloatingTopic();
    CktTopic* GetLastFloatingTopic();
    // A new callout, with the id when one is given, appended.
    CktTopic* AddFloatingTopic(const CktId* id);
    // Before the position, or appended without one; false when the topic was not placed.
    bool InsertFloatingTopicBeforePosition(CktTopic* topic, POSITION position);
    // Before the callout at the index, or appended when there is none.
    bool InsertFloatingTopicBeforeIndex(CktTopic* topic, uint32_t index);

    // Re-points an end (or both ends, 0 then 1) through the map of old to new ids; an end whose
    // id the map lacks is left alone. Neither connects nor disconnects.
    void ReplaceConnectionObjectReference(CktConnectionGroupProperty* end, const CktIdMap& oldToNew);
    void ReplaceConnectionObjectReferences(const CktIdMap& oldToNew);

    // Both ends must lie in the object with the flag, one is enough without it.
    bool IsDescendantOf(CktDataModelObject* object, bool bothEnds) override;
    // A group made for a view starts as a copy of the first existing one.
    CktRelationshipViewGroupProperty* GetRelationshipViewGroupProperty(uint32_t viewIndex, bool create);
    CktDataModelProperty* GetViewGroupProperty(uint32_t viewIndex, bool create) override;
    bool HasViewGroupProperty(uint32_t viewIndex) override;
    uint32_t GetDataModelViewGroupPropertiesArraySize() override;

    void RenewObjectId(bool keepFreeId) override;
    void RenewObjectId(CktIdMap& oldToNew, bool keepBitsets) override;
    void RestoreObjectId(const CktIdMap& restore, CktIdMap& result) override;

    // Both ends resolve, to two different objects other than the relationship itself, each a
    // topic, a boundary or a relationship.
    bool IsValidToConnect() override;
    // Lists the relationship with both end objects. A connected relationship is disconnected
    // first; an end that does not resolve leaves it unconnected.
    void Connect() override;
    // Takes the relationship off the lists of the objects it was connected to; nothing happens
    // when it is not connected.
    void Disconnect() override;
    bool IsConnected() override { return m_connected; }

protected:
    void OnObjectModified(CktDataModelValueProperty* property) override;
    void OnAncestorObjectModified(CktDataModelValueProperty* property) override;
    void OnObjectEntered() override;
    void OnObjectLeft() override;
    void OnAfterCreate() override;
    void OnBeforeDelete() override;

    CktXmlDirectElementArray<CktConnectionGroupProperty> m_connectionGroups;
    CktXmlDirectElement<CktColorProperty> m_color;
    CktXmlDirectElement<CktFloatingTopicsProperty> m_floatingTopics;
    CktXmlDirectElement<CktLineStyleProperty> m_lineStyle;
    CktXmlDirectElement<CktRelationshipLineShapeProperty> m_relationshipLineShape;
    CktXmlDirectElement<CktAutoRouteProperty> m_autoRoute;
    CktXmlDirectElementArray<CktRelationshipViewGroupProperty> m_relationshipViewGroups;

private:
    bool m_connected = false;
    // The objects the relationship is listed by while it is connected.
    CktDataModelObject* m_pConnectedEnds[2] = {nullptr, nullptr};
};
