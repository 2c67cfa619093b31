// "Boundary": the boundary drawn around a topic's branch. Only what the topic tree needs for
// now: it holds the summary topic of the branch in "OneSummaryTopic" and hands the
// notifications and identity operations on to it. Its shape, text and per-view state come
// with the boundary model.
#pragma once

#include "CktDataModelObject.h"
#include "CktXmlDirectElement.h"

#include <cstdint>

class CktSummaryTopicProperty;

class CktBoundary : public CktDataModelObject {
    DECLARE_XML_COMPLEX_CLASS(CktBoundary, CktDataModelObject)
    DECLARE_XML_DIRECT_NODES()
public:
    CktBoundary();
    ~CktBoundary() override;

    // "OneSummaryTopic", made on first request.
    CktSummaryTopicProperty* GetSummaryTopicProperty();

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

    CktXmlDirectElement<CktSummaryTopicProperty> m_summaryTopic;
};
