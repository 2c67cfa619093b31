// The node of a map's tree: the central topic, every sub-topic, free-floating topic, callout
// and summary topic. It owns its content as properties made on first request and its child
// topics through "SubTopics" and "FloatingTopics". It keeps what kind of topic it is, its
// level, its main topic and its direction-defining topic, recomputed each time it is attached
// below a new ancestor, so the kind tests read the cache only.
#pragma once

#include "CktDataModelObject.h"
#include "CktTopicInternal.h"
#include "CktXmlDirectElement.h"
#include "EktTopicKind.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktDataModelProperty;
class CktFloatingTopicsProperty;
class CktSubTopicsProperty;
class CktTopicCollection;
class CktXmlContext;
class CktXmlElement;

class CktTopic : public CktDataModelObject, public CktTopicInternal {
    DECLARE_XML_COMPLEX_CLASS(CktTopic, CktDataModelObject)
    DECLARE_XML_GLOBAL_ELEMENT(CktTopic)
    DECLARE_XML_DIRECT_NODES()
public:
    static constexpr uint32_t NoLevel = 0xFFFFFFFF;

    CktTopic();
    ~CktTopic() override;

    // Child properties, made on first request.
    CktSubTopicsProperty* GetSubTopicsProperty();
    CktFloatingTopicsProperty* GetFloatingTopicsProperty();

    // The ordered views of the two lists (each list is made on first request).
    CktTopicCollection* GetSubTopics();
    CktTopicCollection* GetFloatingTopics();
    CktTopic* GetFirstSubTopic();
    CktTopic* GetLastSubTopic();
    CktTopic* GetFirstFloatingTopic();
    CktTopic* GetLastFloatingTopic();
    // Delete the list held, with its topics, and hold the given one.
    void AttachSubTopicsProperty(CktSubTopicsProperty* property);
    void AttachFloatingTopicsProperty(CktFloatingTopicsProperty* property);

    // A new topic (with the id when one is given) appended to, or inserted before the sibling
    // in, "SubTopics" or "FloatingTopics".
    CktTopic* AddSubTopic(const CktId* id);
    CktTopic* AddSubTopicBefore(CktTopic* sibling, const CktId* id);
    CktTopic* AddFloatingTopic(const CktId* id);
    CktTopic* AddFloatingTopicBefore(CktTopic* sibling, const CktId* id);

    // The neighbour in the list that holds the topic; null at either end, for the central
    // topic, a summary topic and a topic outside a map.
    CktTopic* GetNextSibling();
    CktTopic* GetPreviousSibling();

    // The parent object when it is the map (central topic), the boundary (summary topic) or
    // the relationship (relationship callout); else null.
    CktDataModelObject* GetParentMap();
    CktDataModelObject* GetParentBoundary();
    CktDataModelObject* GetParentRelationship();

    // The kind cache.
    void UpdateCache();
    CktTopic* GetNonCachedMainTopic();
    CktTopic* GetNonCachedDirectionDefiningTopic();
    bool IsDirectionDefiningTopic() const;
    uint16_t GetTopicKind() const { return m_wKind; }
    uint32_t GetLevel() const { return m_nLevel; }
    CktTopic* GetMainTopic() const { return m_pMainTopic; }
    CktTopic* GetDirectionDefiningTopic() const { return m_pDirectionDefiningTopic; }

    // Kind tests: the cached kind and level only.
    CktTopic* GetParentTopic()
    {
        return (m_wKind & TopicKindsWithParentTopic) != 0 ? static_cast<CktTopic*>(GetParentDataModelObject()) : nullptr;
    }
    bool IsFloatingTopic() const { return m_wKind >= 0x1000 || (m_wKind & (TopicKindLabel | TopicKindSummary)) != 0; }
    bool IsCentralOrSubTopic() const { return (m_wKind & (TopicKindRoot | TopicKindsSubTopic)) != 0; }
    bool IsSubTopicOutsideCentralTree() const
    {
        return (m_wKind & (TopicKindLabelSubTopic | TopicKindCalloutSubTopic | TopicKindSummarySubTopic)) != 0;
    }
    bool IsMainTopic() const { return m_nLevel == 0 && (m_wKind & TopicKindsSubTopic) != 0 && !IsSubTopicOutsideCentralTree(); }
    bool IsOutsideCentralTree() const { return IsFloatingTopic() || IsSubTopicOutsideCentralTree(); }
    bool IsInCallout() const { return m_wKind >= 0x1000 || (m_wKind & TopicKindCalloutSubTopic) != 0; }
    bool IsInFloatingLabel() const { return (m_wKind & (TopicKindLabel | TopicKindLabelSubTopic)) != 0; }

    // Per-view state: not kept yet (no view slots).
    CktDataModelProperty* GetViewGroupProperty(uint32_t viewIndex, bool create) override;
    bool HasViewGroupProperty(uint32_t viewIndex) override;
    uint32_t GetDataModelViewGroupPropertiesArraySize() override;

    // Handed on to the objects the topic holds.
    void RenewObjectId(bool keepFreeId) override;
    void RenewObjectId(CktIdMap& oldToNew, bool keepBitsets) override;
    void RestoreObjectId(const CktIdMap& restore, CktIdMap& result) override;

    // CktTopicInternal.
    uint16_t GetTopicKindInternal() const override { return m_wKind; }
    uint32_t GetLevelInternal() const override { return m_nLevel; }
    CktDataModelProperty* GetBoundaryPropertyInternal() override;

    // The context in which an element's new children are made: its host's, else its own.
    static CktXmlContext* ContextForNewNodes(CktXmlElement* element);
    // Puts the topic (or nothing) in the member's place. A topic held before leaves through an
    // ordinary removal, which tells the document and records it, and is then deleted; the topic
    // already held stays as it is.
    static void ReplaceHeldTopic(CktXmlDirectElement<CktTopic>& member, CktTopic* topic);
    // The same for an object of the holders' attach operations: anything else than a topic is
    // refused and leaves the member as it was.
    static void AttachHeldTopic(CktXmlDirectElement<CktTopic>& member, CktDataModelObject* object);
    // Takes the held topic out of the member without deleting it; null when empty.
    static CktTopic* DetachHeldTopic(CktXmlDirectElement<CktTopic>& member);

protected:
    void OnBeforeInitialize() override;
    void OnAfterAttachedToAncestor(CktXmlElement* ancestor) override;
    void OnObjectModified(CktDataModelValueProperty* property) override;
    void OnAncestorObjectModified(CktDataModelValueProperty* property) override;
    void OnObjectEntered() override;
    void OnAncestorObjectEntered() override;
    void OnObjectLeft() override;
    void OnAncestorObjectLeft() override;

    CktXmlDirectElement<CktSubTopicsProperty> m_subTopics;
    CktXmlDirectElement<CktFloatingTopicsProperty> m_floatingTopics;

private:
    template <class Operation>
    void ForEachObjectHolder(Operation operation);
    CktTopic* SiblingOf(bool next);
    template <class TProperty>
    TProperty* GetOrMake(CktXmlDirectElement<TProperty>& member);

    uint32_t m_nLevel = 0;
    uint16_t m_wKind = 0;
    CktTopic* m_pMainTopic = nullptr;
    CktTopic* m_pDirectionDefiningTopic = nullptr;
    bool m_attaching = false;
};
