// The root object of a map-part document ("MapPart"): one branch of a map kept for reuse, with
// the relationships and document settings copied along.
#pragma once

#include "CktDataModelObject.h"
#include "CktXmlDirectElement.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktDocumentGroupProperty;
class CktMap;
class CktRelationshipsProperty;
class CktTopicProperty;

class CktMapPart : public CktDataModelObject {
    DECLARE_XML_COMPLEX_CLASS(CktMapPart, CktDataModelObject)
    DECLARE_XML_GLOBAL_ELEMENT(CktMapPart)
    DECLARE_XML_DIRECT_NODES()
public:
    CktMapPart();
    ~CktMapPart() override;

    // A copy of the map's first main topic (the central topic when it has none), of its
    // relationships and of its document settings; the map is unchanged.
    static CktMapPart* New(CktXmlContext* context, CktMap* map);

    // Each made on the host's context when absent.
    CktTopicProperty* GetTopicProperty();
    CktRelationshipsProperty* GetRelationshipsProperty();
    CktDocumentGroupProperty* GetDocumentGroupProperty();
    bool HasRelationshipsProperty() const { return !m_relationships.IsNull(); }
    bool HasDocumentGroupProperty() const { return !m_documentGroup.IsNull(); }
    // Delete the child held before and keep the given one; nothing when given the one held.
    void SetRelationshipsProperty(CktRelationshipsProperty* relationships);
    void SetDocumentGroupProperty(CktDocumentGroupProperty* documentGroup);
    // Take the child (made first when absent) out; the caller owns it.
    CktRelationshipsProperty* DetachRelationshipsProperty();
    CktDocumentGroupProperty* DetachDocumentGroupProperty();
    // The top topic taken out of its holder, which stays; null when there is none.
    CktDataModelObject* DetachTopic();

    // A document root is never selected and keeps no per-view state.
    bool IsSelectable() override;
    CktDataModelProperty* GetViewGroupProperty(uint32_t viewIndex, bool create) override;
    bool HasViewGroupProperty(uint32_t viewIndex) override;
    uint32_t GetDataModelViewGroupPropertiesArraySize() override;

protected:
    CktXmlDirectElement<CktTopicProperty> m_topic;
    CktXmlDirectElement<CktRelationshipsProperty> m_relationships;
    CktXmlDirectElement<CktDocumentGroupProperty> m_documentGroup;
};
