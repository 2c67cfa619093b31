// A generated map that holds every kind of object the map view draws, laid out by a controller
// with the program's own text measurer (fonts pinned by the test program):
// - a central topic with five main topics on the right and five on the left, up to three levels
//   below, one main topic collapsed;
// - topic shapes of every closed kind, a line and no shape; every connection style on a main
//   topic with sub-topics;
// - boundaries of every shape, nested ones, and the four summary brackets with summary topics;
// - callouts of three balloon shapes, two free-floating label topics;
// - relationships with every end shape and every line shape, one crossing the central topic and
//   one with a callout of its own;
// - stock icons, task information (priority, percentage, dates), text labels and numbers;
// - a background fill and a tiled background image drawn partly transparent.
// Every topic with a closed shape has a fill colour of its own.
#pragma once

#include "ApplicationTestSupport.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CktBoundary;
class CktDocument;
class CktGraphicsImage;
class CktMapViewController;
class CktRelationship;
class CktTopic;

namespace ThoughtLoomTest {

class CktWholeTestMap {
public:
    CktWholeTestMap();
    ~CktWholeTestMap();
    CktWholeTestMap(const CktWholeTestMap&) = delete;
    CktWholeTestMap& operator=(const CktWholeTestMap&) = delete;

    CktTopic* Topic(const std::string& name) const { return m_topics.at(name); }
    std::string Name(CktTopic* topic) const;
    // Lays the map out and hands the background to the view's renderer.
    void Layout();
    // Whether Layout hands the renderer the background image.
    bool m_showBackgroundImage = true;
    void Collapse(const std::string& name, bool collapsed);
    // The document's switch that hides relationships.
    void HideRelationships(bool hidden);

    CktTestHostDocument m_host;
    std::unique_ptr<CktDocument> m_document;
    std::unique_ptr<CktMapViewController> m_controller;
    std::unique_ptr<CktGraphicsImage> m_backgroundImage;
    // Every topic by name, and in the order they were made.
    std::map<std::string, CktTopic*> m_topics;
    std::vector<CktTopic*> m_order;
    // The fill colour (0xAARRGGBB) of every topic with a closed, filled shape.
    std::map<CktTopic*, uint32_t> m_fills;
    std::vector<CktBoundary*> m_boundaries;
    std::vector<CktRelationship*> m_relationships;
    // The straight relationship laid out across the central topic.
    CktRelationship* m_pCrossing = nullptr;
    static constexpr uint32_t kBackgroundFill = 0xFFF4F1E8u;
    static constexpr uint32_t kBackgroundTransparency = 70;
};

}  // namespace ThoughtLoomTest
