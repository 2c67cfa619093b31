// "TopicBookmark": the tag of a topic, a single flag. A tag element read without its value
// holds false afterwards, so a written tag always carries its value.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "CktXmlBooleanAttribute.h"

#include <vector>

class CktTopicTagProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTopicTagProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTopicTagProperty();
    ~CktTopicTagProperty() override;

    // True when the topic is tagged.
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_topicBookmark;

    // Every tag element alive in the process, in any document or undo record: few, so the
    // tagged topics of a map are found without a walk of it.
    static std::vector<CktTopicTagProperty*> GetLiveTags();

protected:
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
};
