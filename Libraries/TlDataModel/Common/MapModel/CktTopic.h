// The node of a map's tree: the central topic, every sub-topic, free-floating topic, callout
// and summary topic. It owns its content as properties made on first request and its child
// topics through "SubTopics" and "FloatingTopics". It keeps what kind of topic it is, its
// level, its main topic and its direction-defining topic, recomputed each time it is attached
// below a new ancestor, so the kind tests read the cache only.
#pragma once

#include "CktDataModelObject.h"
#include "CktTopicInternal.h"
#include "CktTopicStandInSlots.h"
#include "CktXmlDirectElement.h"
#include "CktXmlDirectElementArray.h"
#include "CktXmlDirectSparseElement.h"
#include "EktTopicGrowth.h"
#include "EktTopicKind.h"
#include "EktTopicSide.h"
#include "TlXmlClassStatics.h"
#include "TlXmlConstants.h"

#include <cstdint>

class CktAttachmentGroupProperty;
class CktBookmarkProperty;
class CktBoundary;
class CktBoundaryProperty;
class CktBusinessDataGroupProperty;
class CktCalloutFloatingTopicShapeProperty;
class CktColorProperty;
class CktCommentsProperty;
class CktCustomControlStripDataProperty;
class CktDataModelHost;
class CktDataModelProperty;
class CktDataModelValueProperty;
class CktFloatingTopicsProperty;
class CktHyperlinkProperty;
class CktIconsGroupProperty;
class CktIconsProperty;
class CktImageProperty;
class CktInkGroupProperty;
class CktInkSketchProperty;
class CktLabelFloatingTopicShapeProperty;
class CktMap;
class CktNotesGroupProperty;
class CktOffsetProperty;
class CktSpellingOptionsProperty;
class CktSubTopicShapeProperty;
class CktSubTopicsProperty;
class CktSubTopicsShapeProperty;
class CktTaskProperty;
class CktTextLabelsProperty;
class CktTopicShapeProperty;
class CktTextProperty;
class CktTopicCollection;
class CktTopicLayoutProperty;
class CktTopicReviewProperty;
class CktTopicTagProperty;
class CktRelationship;
class CktTopicViewGroupProperty;
struct CktStandInKey;
class CktXmlElement;

class CktTopic : public CktDataModelObject, public CktTopicInternal {
    DECLARE_XML_COMPLEX_CLASS(CktTopic, CktDataModelObject)
    DECLARE_XML_GLOBAL_ELEMENT(CktTopic)
    DECLARE_XML_DIRECT_NODES()
public:
    static constexpr uint32_t NoLevel = 0xFFFFFFFF;
    // The deepest element level editing may place a topic at: below it, the topic's own
    // content keeps room within the nesting every reader accepts, so that an edited map opens
    // again once saved. A topic placed deeper is noted to the host (NoteObjectNestedTooDeep).
    static constexpr uint32_t MaximumElementDepth = XmlMaximumNestingDepth - 64;

    CktTopic();
    ~CktTopic() override;

    // Child properties, made on first request.
    CktTextProperty* GetTextProperty();
    CktColorProperty* GetColorProperty();
    CktOffsetProperty* GetOffsetProperty();
    CktImageProperty* GetImageProperty();
    CktInkSketchProperty* GetInkSketchProperty();
    CktSubTopicShapeProperty* GetSubTopicShapeProperty();
    CktLabelFloatingTopicShapeProperty* GetLabelFloatingTopicShapeProperty();
    CktCalloutFloatingTopicShapeProperty* GetCalloutFloatingTopicShapeProperty();
    CktTopicLayoutProperty* GetTopicLayoutProperty();
    CktSubTopicsShapeProperty* GetSubTopicsShapeProperty();
    CktSubTopicsProperty* GetSubTopicsProperty();
    CktFloatingTopicsProperty* GetFloatingTopicsProperty();
    CktBoundaryProperty* GetBoundaryProperty();
    CktTaskProperty* GetTaskProperty();
    CktHyperlinkProperty* GetHyperlinkProperty();
    CktNotesGroupProperty* GetNotesGroupProperty();
    CktBookmarkProperty* GetBookmarkProperty();
    CktIconsGroupProperty* GetIconsGroupProperty();
    CktCommentsProperty* GetCommentsProperty();
    CktSpellingOptionsProperty* GetSpellingOptionsProperty();
    CktInkGroupProperty* GetInkGroupProperty();
    CktAttachmentGroupProperty* GetAttachmentGroupProperty();
    CktBusinessDataGroupProperty* GetBusinessDataGroupProperty();
    CktTopicReviewProperty* GetTopicReviewProperty();
    CktTopicTagProperty* GetTopicTagProperty();
    CktTextLabelsProperty* GetTextLabelsProperty();
    CktCustomControlStripDataProperty* GetCustomControlStripDataProperty();
    // The icon list of the topic's icons group (both made on first request).
    CktIconsProperty* GetIconsProperty();
    // Whether the member is there; nothing is made.
    bool HasTopicTagProperty() const;
    bool HasBookmarkProperty() const;
    bool HasCommentsProperty() const;
    bool HasImageProperty() const;
    bool HasNotesGroupProperty() const;
    bool HasBusinessDataGroupProperty() const;
    // True when the tag is there and set; nothing is made.
    bool HasTopicTag() const;
    // True when a topic of the host other than except has its tag set; looks at the live tag
    // elements only, not at the map.
    static bool HostHasTaggedTopic(const CktDataModelHost* host, const CktTopic* except = nullptr);
    // The member when it is there, else null; nothing is made. For reading only: an absent
    // member reads as an empty one.
    CktTaskProperty* FindTaskProperty() const;
    CktHyperlinkProperty* FindHyperlinkProperty() const;
    CktNotesGroupProperty* FindNotesGroupProperty() const;
    CktBookmarkProperty* FindBookmarkProperty() const;
    CktCommentsProperty* FindCommentsProperty() const;
    CktAttachmentGroupProperty* FindAttachmentGroupProperty() const;
    CktBusinessDataGroupProperty* FindBusinessDataGroupProperty() const;
    CktTextLabelsProperty* FindTextLabelsProperty() const;
    CktImageProperty* FindImageProperty() const;
    CktInkSketchProperty* FindInkSketchProperty() const;
    CktBoundaryProperty* FindBoundaryProperty() const;
    CktTopicReviewProperty* FindTopicReviewProperty() const;
    // The icon list when the icons group and its list are there, else null.
    CktIconsProperty* FindIconsProperty() const;
    // The shape property for the topic's kind (sub-topic, free-floating, callout or summary
    // shape), made on first request; null for a topic outside a map.
    CktTopicShapeProperty* GetTopicShapeProperty();
    // The member when it is there, else a stand-in kept outside the document that reads as the
    // absent member does (every value its default); nothing is made in the document. For
    // reading only: what is written to a stand-in is lost.
    CktColorProperty* GetColorPropertyToRead();
    CktOffsetProperty* GetOffsetPropertyToRead();
    CktSubTopicShapeProperty* GetSubTopicShapePropertyToRead();
    CktLabelFloatingTopicShapeProperty* GetLabelFloatingTopicShapePropertyToRead();
    CktCalloutFloatingTopicShapeProperty* GetCalloutFloatingTopicShapePropertyToRead();
    CktTopicLayoutProperty* GetTopicLayoutPropertyToRead();
    CktSubTopicsShapeProperty* GetSubTopicsShapePropertyToRead();
    CktDataModelProperty* GetTopicShapePropertyToRead();

    // The ordered views of the two lists (each list is made on first request).
    CktTopicCollection* GetSubTopics();
    CktTopicCollection* GetFloatingTopics();
    // The same when the list is there, else an empty collection shared by all; nothing is
    // made. For reading only.
    CktTopicCollection* GetSubTopicsToRead();
    CktTopicCollection* GetFloatingTopicsToRead();
    // An empty collection never to be filled: what an absent list reads as.
    static CktTopicCollection* GetEmptyTopicCollection();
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
    CktMap* GetParentMap();
    CktBoundary* GetParentBoundary();
    CktRelationship* GetParentRelationship();

    // The kind cache.
    void UpdateCache();
    // Lets the stand-ins go, as the topic's deletion does: for a topic kept whole after it left.
    void ReleaseStandIns() { DeleteStandIns(); }
    CktTopic* GetNonCachedMainTopic();
    CktTopic* GetNonCachedDirectionDefiningTopic();
    bool IsDirectionDefiningTopic() const;
    uint16_t GetTopicKind() const { return m_wKind; }
    // The level of the topic's element in its tree of elements (the top element at level 1).
    uint32_t GetElementDepth() const { return m_wElementDepth; }
    uint32_t GetLevel() const { return m_level != LevelBitsNone ? m_level : NoLevel; }
    CktTopic* GetMainTopic() const { return m_pMainTopic; }
    CktTopic* GetDirectionDefiningTopic() const { return m_pDirectionDefiningTopic; }
    // Where the active CktTopicAncestryScope keeps what it found for the topic; it checks the
    // place is the topic's, so a place left from an earlier pass is harmless.
    uint32_t GetAncestryPlace() const { return m_ancestryPlace; }
    void SetAncestryPlace(uint32_t place) { m_ancestryPlace = place; }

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
    bool IsMainTopic() const { return m_level == 0 && (m_wKind & TopicKindsSubTopic) != 0 && !IsSubTopicOutsideCentralTree(); }
    bool IsOutsideCentralTree() const { return IsFloatingTopic() || IsSubTopicOutsideCentralTree(); }
    bool IsInCallout() const { return m_wKind >= 0x1000 || (m_wKind & TopicKindCalloutSubTopic) != 0; }
    bool IsInFloatingLabel() const { return (m_wKind & (TopicKindLabel | TopicKindLabelSubTopic)) != 0; }

    // Sides (EktTopicSide), growths (EktTopicGrowth) and org charts, from the kind cache, the
    // signs of the offsets and the sub-topics shapes; a layout or drawing pass keeps sides and
    // growths once found.
    uint32_t GetTopicSide();
    uint32_t GetTopicSideInternal();
    uint32_t GetTopicSideHorizontal();
    uint32_t GetTopicSideVertical();
    uint32_t GetTopicGrowth();
    bool IsTopicHorizontal() { return GetTopicGrowth() <= TopicGrowthLeftAndRight; }
    bool IsTopicVertical() { return !IsTopicHorizontal(); }
    uint32_t GetSummaryTopicSide();
    uint32_t GetCollapseSignSide();
    bool IsTopicGrowthTree();
    bool IsOrgChartTopic();
    bool IsOrgChartIntegralTopic();
    bool IsOrgChartSubTopic();
    bool IsOrgChartIntegralSubTopic();
    bool IsInOrgChart() { return IsOrgChartTopic() || IsOrgChartSubTopic(); }
    uint32_t GetOrgChartLevel();
    CktTopic* GetContainingOrgChartTopic();
    bool IsContainedWithinOrgChartParentDepth();
    bool IsSubTopicsAttributesHorizontal();
    bool IsNonSubTopicsAttributesHorizontal();

    // Per-view state: one "TopicViewGroup" per view index. A group made for a view starts as a
    // copy of the first group the topic has, else empty.
    CktTopicViewGroupProperty* GetTopicViewGroupProperty(uint32_t viewIndex, bool create);
    CktDataModelProperty* GetViewGroupProperty(uint32_t viewIndex, bool create) override;
    bool HasViewGroupProperty(uint32_t viewIndex) override;
    uint32_t GetDataModelViewGroupPropertiesArraySize() override;

    // Handed on to the objects the topic holds.
    void RenewObjectId(bool keepFreeId) override;
    void RenewObjectId(CktIdMap& oldToNew, bool keepBitsets) override;
    void RestoreObjectId(const CktIdMap& restore, CktIdMap& result) override;

    // CktTopicInternal.
    uint16_t GetTopicKindInternal() const override { return m_wKind; }
    uint32_t GetLevelInternal() const override { return GetLevel(); }
    CktDataModelProperty* GetBoundaryPropertyInternal() override;

protected:
    void OnBeforeInitialize() override;
    void OnBeforeDelete() override;
    void OnAfterAttachedToAncestor(CktXmlElement* ancestor) override;
    void OnAfterDetachedFromAncestor(CktXmlElement* ancestor) override;
    void OnObjectModified(CktDataModelValueProperty* property) override;
    void OnAncestorObjectModified(CktDataModelValueProperty* property) override;
    void OnObjectEntered() override;
    void OnAncestorObjectEntered() override;
    void OnObjectLeft() override;
    void OnAncestorObjectLeft() override;

    CktXmlDirectElement<CktTextProperty> m_text;
    CktXmlDirectSparseElement<CktColorProperty> m_color;
    CktXmlDirectSparseElement<CktOffsetProperty> m_offset;
    CktXmlDirectSparseElement<CktSubTopicShapeProperty> m_subTopicShape;
    CktXmlDirectSparseElement<CktTopicLayoutProperty> m_topicLayout;
    CktXmlDirectSparseElement<CktSubTopicsShapeProperty> m_subTopicsShape;
    CktXmlDirectElement<CktSubTopicsProperty> m_subTopics;
    CktXmlDirectSparseElement<CktFloatingTopicsProperty> m_floatingTopics;
    CktXmlDirectSparseElement<CktBoundaryProperty> m_boundary;
    CktXmlDirectElementArray<CktTopicViewGroupProperty> m_topicViewGroups;
    // The rarer properties (image, ink sketch, the floating topics' shapes, task, hyperlink,
    // notes, icons, ...) have no member: each is found behind its particle's marker when asked.
    // The boundary keeps one: every layout asks each topic for it several times. Members of
    // properties most topics lack keep only whether theirs is there.

private:
    template <class Operation>
    void ForEachObjectHolder(Operation operation);
    CktTopic* SiblingOf(bool next);
    void UpdateElementDepth();
    // Tells the host when the topic lies deeper than MaximumElementDepth.
    void NoteIfNestedTooDeep();
    // Whether the parent object lies in a map, judged from the nearest topic above.
    static bool IsBelowTopicOfMap(CktDataModelObject* parent);
    // The side of the topic by the sign of its own offset: horizontal (0 or 1) or vertical
    // (2 or 3); a coordinate that is not a number counts as below 0.
    uint32_t GetOwnHorizontalSide();
    uint32_t GetOwnVerticalSide();
    bool IsCentral() const { return (m_wKind & TopicKindRoot) != 0; }
    bool IsFreeFloating() const { return (m_wKind & TopicKindLabel) != 0; }
    template <class TMember>
    typename TMember::ElementClass* GetOrMake(TMember& member);
    // A property kept without a member: the element of its name and class behind its marker,
    // else null; made there on first request.
    template <class TProperty>
    TProperty* FindChild() const;
    template <class TProperty>
    TProperty* GetOrMakeChild();
    // The slots of the stand-ins read in place of absent members.
    enum EktStandIn : uint8_t {
        kStandInColor,
        kStandInOffset,
        kStandInSubTopicShape,
        kStandInLabelFloatingTopicShape,
        kStandInCalloutFloatingTopicShape,
        kStandInTopicLayout,
        kStandInSubTopicsShape,
        kStandInCount
    };
    // Where each slot's stand-in is held: the three shapes share one place, since a topic reads
    // the shape of its kind only.
    static constexpr uint8_t kStandInPlaceCount = kStandInCount - 2;
    static constexpr uint8_t PlaceOf(EktStandIn slot)
    {
        if (slot <= kStandInSubTopicShape)
            return slot;
        return slot <= kStandInCalloutFloatingTopicShape ? uint8_t{kStandInSubTopicShape} : static_cast<uint8_t>(slot - 2);
    }
    static constexpr uint8_t AllStandInsStale = (1u << kStandInPlaceCount) - 1;
    static_assert(kStandInPlaceCount <= 7, "m_staleStandIns holds one bit per place");
    static_assert(kStandInPlaceCount == CktTopicStandInSlots::PlaceCount, "a slot per place");
    template <class TMember>
    typename TMember::ElementClass* GetToRead(TMember& member, EktStandIn slot);
    // The property when present, else the slot's stand-in, named by name() when made.
    template <class TProperty, class Name>
    TProperty* ReadOrStandIn(TProperty* present, const Name& name, EktStandIn slot);
    // The same for a property kept without a member.
    template <class TProperty>
    TProperty* GetChildToRead(EktStandIn slot);
    // A property kept without a member that has a stand-in slot, made on first request.
    template <class TProperty>
    TProperty* GetOrMakeChildWithStandIn();
    // The stand-in the slot is to hold from now on: one kept for the topic's key, else one made
    // and resolved for the topic; the one held before is let go.
    template <class TProperty, class Name>
    CktDataModelValueProperty* RenewStandIn(const Name& name, EktStandIn slot);
    // What the topic and its ancestors hold of their own that their stand-ins read beyond kind
    // and level (CktTopic.cpp's bits).
    uint8_t GetStandInAncestry();
    uint32_t FindTopicSide();
    uint32_t FindTopicGrowth();
    uint32_t FindCollapseSignSide();
    // The key under which a stand-in of the slot, once resolved, serves every topic of the
    // same key; false when the topic's stand-in is to be resolved for it alone.
    bool MakeStandInKey(EktStandIn slot, CktStandInKey& key);
    template <class TProperty>
    void DropStandIn();
    void DeleteStandIns();
    // Marks the stand-ins whose defaults may have changed, as the object's own properties'
    // default caches are invalidated: the next read makes them again.
    void InvalidateStandIns(CktDataModelValueProperty* property);

    // NoLevel is kept as LevelBitsNone; a level never comes near it (the element depth a
    // document may have is far below).
    static constexpr uint32_t LevelBitsNone = 0xFFFFFF;
    void SetLevel(uint32_t level) { m_level = level < LevelBitsNone ? level : LevelBitsNone; }

    uint32_t m_level : 24 = 0;
    // One bit per stand-in place whose defaults may have changed.
    uint32_t m_staleStandIns : 7 = 0;
    uint32_t m_attaching : 1 = 0;
    uint16_t m_wKind = 0;
    uint16_t m_wElementDepth = 0;
    CktTopic* m_pMainTopic = nullptr;
    CktTopic* m_pDirectionDefiningTopic = nullptr;
    uint32_t m_ancestryPlace = UINT32_MAX;
    // One per place, set on the first read of an absent member. The stand-ins are shared with
    // other topics (CktTopicStandInPool).
    CktTopicStandInSlots m_standIns;
};
