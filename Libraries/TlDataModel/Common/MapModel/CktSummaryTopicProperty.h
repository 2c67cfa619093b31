// "OneSummaryTopic": the holder of the summary topic of a boundary. Relays reach the held
// topic only; nothing is made for them.
#pragma once

#include "CktDataModelObjectProperty.h"
#include "CktSummaryTopicPropertyInternal.h"
#include "CktXmlDirectElement.h"

class CktId;
class CktTopic;

class CktSummaryTopicProperty : public CktDataModelObjectProperty, public CktSummaryTopicPropertyInternal {
    DECLARE_XML_COMPLEX_CLASS(CktSummaryTopicProperty, CktDataModelObjectProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktSummaryTopicProperty();
    ~CktSummaryTopicProperty() override;

    // The held topic or null.
    CktTopic* GetTopic() const { return m_topic.GetTypedElement(); }
    // A new topic, with the id when one is given, in place of the topic held before (whose
    // removal is recorded as such before it is deleted).
    CktTopic* AddTopic(const CktId* id);
    // Deletes the held topic.
    void RemoveTopic();

    // Deletes the held topic and holds the object when it is a topic; the topic already held
    // stays, and anything else than a topic is refused and leaves the holder as it was.
    void AttachDataModelObject(CktDataModelObject* object) override;
    // Takes the held topic out without deleting it; null when empty.
    CktDataModelObject* DetachDataModelObject() override;

    void AncestorObjectModified(CktDataModelValueProperty* property) override;
    void AncestorObjectEntered() override;
    void AncestorObjectLeft() override;

protected:
    CktXmlDirectElement<CktTopic> m_topic;
};
