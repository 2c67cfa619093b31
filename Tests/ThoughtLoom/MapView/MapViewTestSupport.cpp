/*
 * Builds a small document whose topics are known by short names, so that a test can hide, collapse
 * or identify them by string. The constructor records each topic under its name as it is made;
 * Hide and Collapse look the name up and set a property of that topic's view group 0, while Name
 * goes the other way.
 */
#include "MapViewTestSupport.h"

#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktCollapsedProperty.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktMap.h"
#include "CktRelationship.h"
#include "CktSummaryTopicProperty.h"
#include "CktTopic.h"
#include "CktTopicViewGroupProperty.h"
#include "CktVisibilityProperty.h"
#include "CktVisibilityStyleProperty.h"

namespace ThoughtLoomTest {

CktMapViewTestMap::CktMapViewTestMap() : m_document(MakeMapDocument(&m_host))
{
    CktTopic* central = CentralTopic(m_document.get());
    m_topics["C"] = central;
    CktTopic* label = central->AddFloatingTopic(nullptr);
    m_topics["L"] = label;
    m_topics["Lc"] = label->AddFloatingTopic(nullptr);
    m_topics["L1"] = label->AddSubTopic(nullptr);
    CktTopic* a = central->AddSubTopic(nullptr);
    m_topics["A"] = a;
    m_topics["Ac"] = a->AddFloatingTopic(nullptr);
    m_topics["A1"] = a->AddSubTopic(nullptr);
    m_topics["A2"] = a->AddSubTopic(nullptr);
    m_pBoundary = a->GetBoundaryProperty()->AddBoundary(nullptr);
    CktTopic* summary = m_pBoundary->GetSummaryTopicProperty()->AddTopic(nullptr);
    m_topics["S"] = summary;
    m_topics["S1"] = summary->AddSubTopic(nullptr);
    CktTopic* b = central->AddSubTopic(nullptr);
    m_topics["B"] = b;
    m_topics["B1"] = b->AddSubTopic(nullptr);
    // Both ends must be in the map by now: operator[] would quietly add a null entry for a missing
    // name, where Topic throws.
    m_pRelationship = m_document->GetMap()->AddRelationship(m_topics["A1"], m_topics["B1"], nullptr);
    m_topics["Rc"] = m_pRelationship->AddFloatingTopic(nullptr);
}

CktMapViewTestMap::~CktMapViewTestMap() = default;

std::string CktMapViewTestMap::Name(CktTopic* topic) const
{
    // Compares pointers one by one, so a topic of another document is not found even if its text
    // is the same.
    for (const auto& [name, known] : m_topics) {
        if (known == topic)
            return name;
    }
    return "?";
}

void CktMapViewTestMap::Hide(const std::string& name, bool hidden)
{
    Topic(name)->GetTopicViewGroupProperty(0, true)->GetVisibilityProperty()->m_hidden.SetValue(hidden);
}

void CktMapViewTestMap::Collapse(const std::string& name, bool collapsed)
{
    Topic(name)->GetTopicViewGroupProperty(0, true)->GetCollapsedProperty()->m_collapsed.SetValue(collapsed);
}

void CktMapViewTestMap::SetStyleSwitch(bool hideRelationships, bool hideCallouts, bool hideLabels)
{
    // Writes all three switches at each call, so a call that sets one must also pass the wanted
    // values of the other two.
    CktVisibilityStyleProperty* style = m_document->GetMap()->GetDocumentGroupProperty()->GetVisibilityStyleProperty();
    style->m_hideRelationships.SetValue(hideRelationships);
    style->m_hideCalloutFloatingTopics.SetValue(hideCallouts);
    style->m_hideLabelFloatingTopics.SetValue(hideLabels);
}

}  // namespace ThoughtLoomTest
