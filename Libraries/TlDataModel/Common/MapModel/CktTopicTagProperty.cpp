/*
 * Gives the tag element its default after reading and keeps a process-wide set of the tag objects
 * alive. The constructor enters each object and the destructor takes it out under one mutex, which
 * GetLiveTags also holds while it copies the set.
 */
#include "CktTopicTagProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

#include <mutex>
#include <unordered_set>

IMPLEMENT_XML_COMPLEX_CLASS(CktTopicTagProperty, ThoughtLoomApplicationNamespaceUri, TopicTagTypeName)

BEGIN_XML_DIRECT_NODES(CktTopicTagProperty)
    XML_DIRECT_NODE(m_topicBookmark, ThoughtLoomApplicationNamespaceUri, TopicTagAttributeName)
END_XML_DIRECT_NODES()

namespace CktTopicTagPropertyLive {

std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

std::unordered_set<CktTopicTagProperty*>& Tags()
{
    // Allocated once and never freed, so a tag destroyed while the process ends still finds the
    // set.
    static auto* tags = new std::unordered_set<CktTopicTagProperty*>;
    return *tags;
}

}  // namespace CktTopicTagPropertyLive

CktTopicTagProperty::CktTopicTagProperty()
{
    std::lock_guard<std::mutex> hold(CktTopicTagPropertyLive::Lock());
    CktTopicTagPropertyLive::Tags().insert(this);
}

CktTopicTagProperty::~CktTopicTagProperty()
{
    std::lock_guard<std::mutex> hold(CktTopicTagPropertyLive::Lock());
    CktTopicTagPropertyLive::Tags().erase(this);
}

std::vector<CktTopicTagProperty*> CktTopicTagProperty::GetLiveTags()
{
    std::lock_guard<std::mutex> hold(CktTopicTagPropertyLive::Lock());
    // The copy comes in no particular order and does not keep the tags alive once the lock is
    // released.
    return {CktTopicTagPropertyLive::Tags().begin(), CktTopicTagPropertyLive::Tags().end()};
}

void CktTopicTagProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    // Only a missing value is filled in; one that was read stays, whether true or false.
    if (m_topicBookmark.IsNull())
        m_topicBookmark.SetValue(false);
    CktDataModelValueProperty::OnAfterRead(context);
}
