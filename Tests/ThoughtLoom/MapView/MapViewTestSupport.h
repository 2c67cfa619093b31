// A map with one topic of every kind the view walks, a controller over it, and helpers that
// hide, collapse and name topics.
//
//   C (central)
//   |- floating: L (label topic) with callout Lc and sub-topic L1
//   |- A with callout Ac, sub-topics A1 and A2, and a boundary whose summary topic S has S1
//   |- B with sub-topic B1
//   relationship R from A1 to B1, with callout Rc
#pragma once

#include "ApplicationTestSupport.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CktBoundary;
class CktDocument;
class CktMapViewController;
class CktRelationship;
class CktTopic;

namespace ThoughtLoomTest {

class CktMapViewTestMap {
public:
    CktMapViewTestMap();
    ~CktMapViewTestMap();
    CktMapViewTestMap(const CktMapViewTestMap&) = delete;
    CktMapViewTestMap& operator=(const CktMapViewTestMap&) = delete;

    CktTopic* Topic(const std::string& name) const { return m_topics.at(name); }
    // The name of a topic of this map, "?" for any other.
    std::string Name(CktTopic* topic) const;
    void Hide(const std::string& name, bool hidden = true);
    void Collapse(const std::string& name, bool collapsed = true);
    // Sets one switch of the document's visibility style.
    void SetStyleSwitch(bool hideRelationships, bool hideCallouts, bool hideLabels);

    CktTestHostDocument m_host;
    std::unique_ptr<CktDocument> m_document;
    std::map<std::string, CktTopic*> m_topics;
    CktRelationship* m_pRelationship = nullptr;
    CktBoundary* m_pBoundary = nullptr;
};

}  // namespace ThoughtLoomTest
