// "OneTopic": the holder of the central topic of a map (and of the topic of a map part). It
// always ends up holding a topic: the first GetTopic or relay makes one.
#pragma once

#include "CktDataModelObjectProperty.h"
#include "CktTopicPropertyInternal.h"
#include "CktXmlDirectElement.h"

class CktTopic;

class CktTopicProperty : public CktDataModelObjectProperty, public CktTopicPropertyInternal {
    DECLARE_XML_COMPLEX_CLASS(CktTopicProperty, CktDataModelObjectProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTopicProperty();
    ~CktTopicProperty() override;

    // The held topic, made when there is none; never null.
    CktTopic* GetTopic();
    // The held topic or null; makes nothing.
    CktTopic* FindTopic() const { return m_topic.GetTypedElement(); }

    // Deletes the held topic and holds the object when it is a topic. The topic already held
    // stays; anything else than a topic is refused and leaves the holder as it was.
    void AttachDataModelObject(CktDataModelObject* object) override;
    // Takes the held topic out without deleting it; null when empty.
    CktDataModelObject* DetachDataModelObject() override;

    // Handed to the held topic, which is made when missing.
    void AncestorObjectModified(CktDataModelValueProperty* property) override;
    void AncestorObjectEntered() override;
    void AncestorObjectLeft() override;

protected:
    // The topic tree is skipped while the host reads a reduced data model.
    void OnBeforeReadElement(const CktXmlName& name, bool& skip) override;

    CktXmlDirectElement<CktTopic> m_topic;
};
