// "Boundary": the outline drawn around a topic's branch, held by the topic's "OneBoundary". It
// has its own colour, line style and shape, may hold one summary topic ("OneSummaryTopic"),
// to which it hands the notifications and identity operations, and one view group per view.
// It can be selected and be the end of a relationship.
#pragma once

#include "CktDataModelObject.h"
#include "CktXmlDirectElement.h"
#include "CktXmlDirectElementArray.h"

#include <cstdint>

class CktBoundaryShapeProperty;
class CktBoundaryViewGroupProperty;
class CktColorProperty;
class CktId;
class CktLineStyleProperty;
class CktSummaryTopicProperty;
class CktTopic;

class CktBoundary : public CktDataModelObject {
    DECLARE_XML_COMPLEX_CLASS(CktBoundary, CktDataModelObject)
    DECLARE_XML_GLOBAL_ELEMENT(CktBoundary)
    DECLARE_XML_DIRECT_NODES()
public:
    CktBoundary();
    ~CktBoundary() override;

    // The topic whose "OneBoundary" holds the boundary, or null.
    CktTopic* GetContainingTopic();

    // Made on first request.
    CktColorProperty* GetColorProperty();
    CktLineStyleProperty* GetLineStyleProperty();
    CktBoundaryShapeProperty* GetBoundaryShapeProperty();
    CktSummaryTopicProperty* GetSummaryTopicProperty();

    // A new summary topic, with the id when one is given, in place of any held before.
    CktTopic* AddSummaryTopic(const CktId* id);
    void RemoveSummaryTopic();
    // The summary topic or null; the (empty) holder is made when missing.
    CktTopic* GetSummaryTopic();

    // A group made for a view starts as a copy of the first existing one.
    CktBoundaryViewGroupProperty* GetBoundaryViewGroupProperty(uint32_t viewIndex, bool create);

    CktDataModelProperty* GetViewGroupProperty(uint32_t viewIndex, bool create) override;
    bool HasViewGroupProperty(uint32_t viewIndex) override;
    uint32_t GetDataModelViewGroupPropertiesArraySize() override;

    void RenewObjectId(bool keepFreeId) override;
    void RenewObjectId(CktIdMap& oldToNew, bool keepBitsets) override;
    void RestoreObjectId(const CktIdMap& restore, CktIdMap& result) override;

protected:
    void OnObjectModified(CktDataModelValueProperty* property) override;
    void OnAncestorObjectModified(CktDataModelValueProperty* property) override;
    void OnObjectEntered() override;
    void OnAncestorObjectEntered() override;
    void OnObjectLeft() override;
    void OnAncestorObjectLeft() override;

    CktXmlDirectElement<CktColorProperty> m_color;
    CktXmlDirectElement<CktLineStyleProperty> m_lineStyle;
    CktXmlDirectElement<CktBoundaryShapeProperty> m_boundaryShape;
    CktXmlDirectElement<CktSummaryTopicProperty> m_summaryTopic;
    CktXmlDirectElementArray<CktBoundaryViewGroupProperty> m_boundaryViewGroups;
};
