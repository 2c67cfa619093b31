// The root object of a map document and of a map template ("Map", and "MapTemplate" when read):
// the central topic's holder, the style sheet, the marker legend, the relationships, one view
// group per view, the document settings, the review data, the baselines, the presence and lock
// records and the notes-window state. The application's document brackets the moments it
// takes and drops the map with the four document hooks.
#pragma once

#include "CktDataModelObject.h"
#include "CktMapInternal.h"
#include "CktMapViewGroupProperty.h"
#include "CktXmlDirectElement.h"
#include "CktXmlDirectElementArray.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktDataModelBaselinesProperty;
class CktDocumentGroupProperty;
class CktId;
class CktLockedProperty;
class CktMarkersSetGroupProperty;
class CktNotesWindowProperty;
class CktPresenceGroupProperty;
class CktRelationship;
class CktRelationshipsProperty;
class CktReviewGroupProperty;
class CktStyleGroupProperty;
class CktMapPart;
class CktMarkersSet;
class CktStyle;
class CktTopicProperty;

class CktMap : public CktDataModelObject, public CktMapInternal {
    DECLARE_XML_COMPLEX_CLASS(CktMap, CktDataModelObject)
    DECLARE_XML_GLOBAL_ELEMENT(CktMap)
    DECLARE_XML_SECOND_GLOBAL_ELEMENT(CktMap)
    DECLARE_XML_DIRECT_NODES()
public:
    CktMap();
    ~CktMap() override;

    // A new map that takes over the style sheet when one is given.
    static CktMap* New(CktXmlContext* context, CktStyleGroupProperty* styleGroup);
    // Conversions that consume the given document.
    static CktMap* New(CktXmlContext* context, CktStyle* style);
    static CktMap* New(CktXmlContext* context, CktMarkersSet* markersSet);
    static CktMap* New(CktXmlContext* context, CktMapPart* mapPart);

    // The central topic's holder, present from creation; never made here.
    CktTopicProperty* GetTopicProperty() const;
    // Each made on the host's context when absent.
    CktStyleGroupProperty* GetStyleGroupProperty();
    CktMarkersSetGroupProperty* GetMarkersSetGroupProperty();
    CktRelationshipsProperty* GetRelationshipsProperty();
    CktDocumentGroupProperty* GetDocumentGroupProperty();
    CktReviewGroupProperty* GetReviewGroupProperty();
    CktDataModelBaselinesProperty* GetBaselinesProperty();
    CktPresenceGroupProperty* GetPresenceGroupProperty();
    CktLockedProperty* GetLockedProperty();
    CktNotesWindowProperty* GetNotesWindowProperty();
    bool HasStyleGroupProperty() const { return !m_styleGroup.IsNull(); }
    bool HasMarkersSetGroupProperty() const { return !m_markersSetGroup.IsNull(); }
    bool HasRelationshipsProperty() const { return !m_relationships.IsNull(); }
    bool HasDocumentGroupProperty() const { return !m_documentGroup.IsNull(); }
    bool HasBaselinesProperty() const { return !m_baselines.IsNull(); }
    bool HasNotesWindowProperty() const { return !m_notesWindow.IsNull(); }

    // Each deletes the child held before and keeps the given one (null leaves the place
    // empty); given the child it holds, nothing changes. The host hears StyleModified with no
    // property, MarkersSetGroupModified and DocumentGroupModified after the change.
    void SetStyleGroupProperty(CktStyleGroupProperty* styleGroup);
    void SetMarkersSetGroupProperty(CktMarkersSetGroupProperty* markersSetGroup);
    void SetDocumentGroupProperty(CktDocumentGroupProperty* documentGroup);
    // A new relationship between the two objects, with the given id when one is given,
    // appended to the relationships (made when absent); it connects when it enters the document.
    CktRelationship* AddRelationship(CktDataModelObject* from, CktDataModelObject* to, CktId* id);
    // No notification.
    void SetRelationshipsProperty(CktRelationshipsProperty* relationships);
    // Does nothing: the notes-window state is reached only through its getter.
    void SetNotesWindowProperty(CktNotesWindowProperty* notesWindow);

    // The view group of a view; with the flag a missing one is made as a copy of the group of
    // the lowest view that has one, else new.
    CktMapViewGroupProperty* GetViewGroupProperty(uint32_t viewIndex, bool create) override;
    bool HasViewGroupProperty(uint32_t viewIndex) override;
    uint32_t GetDataModelViewGroupPropertiesArraySize() override;
    // Empties the selection of every view group.
    void RemoveAllDataModelObjectsFromSelection();

    bool IsSelectable() override;

    // After the map itself, the central topic's tree, the markers and the relationships; then
    // every selection is emptied.
    void RenewObjectId(bool keepFreeId) override;
    void RenewObjectId(CktIdMap& oldToNew, bool keepBitsets) override;
    void RestoreObjectId(const CktIdMap& restore, CktIdMap& result) override;

    // CktMapInternal
    void BeforeDocumentInitialize() override;
    void AfterDocumentInitialize() override;
    void BeforeDocumentUninitialize() override;
    void AfterDocumentUninitialize() override;

protected:
    virtual void OnBeforeDocumentInitialize();
    virtual void OnAfterDocumentInitialize();
    virtual void OnBeforeDocumentUninitialize();
    virtual void OnAfterDocumentUninitialize();

    // Every valid view gets its group and offers it to the host, then the object's clean-up.
    void OnBeforeWrite(CktXmlNodeWritingContext* context) override;
    void OnObjectModified(CktDataModelValueProperty* property) override;
    void OnAncestorObjectModified(CktDataModelValueProperty* property) override;
    void OnObjectEntered() override;
    void OnAncestorObjectEntered() override;
    void OnObjectLeft() override;
    void OnAncestorObjectLeft() override;

    CktXmlDirectElement<CktTopicProperty> m_topic;
    CktXmlDirectElement<CktStyleGroupProperty> m_styleGroup;
    CktXmlDirectElement<CktMarkersSetGroupProperty> m_markersSetGroup;
    CktXmlDirectElement<CktRelationshipsProperty> m_relationships;
    CktXmlDirectElementArray<CktMapViewGroupProperty> m_viewGroups;
    CktXmlDirectElement<CktDocumentGroupProperty> m_documentGroup;
    CktXmlDirectElement<CktReviewGroupProperty> m_reviewGroup;
    CktXmlDirectElement<CktDataModelBaselinesProperty> m_baselines;
    CktXmlDirectElement<CktPresenceGroupProperty> m_presenceGroup;
    CktXmlDirectElement<CktLockedProperty> m_locked;
    CktXmlDirectElement<CktNotesWindowProperty> m_notesWindow;

private:
    // The central topic's holder and the relationships, when present.
    template <class Operation>
    void ForEachObjectHolder(Operation operation);
};
