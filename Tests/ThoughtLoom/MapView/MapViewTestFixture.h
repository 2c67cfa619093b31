// A map document with the default style sheet and a map-view controller over it and the fixed-advance measurer, with helpers
// that give a topic exact margins, padding, width and content.
#pragma once

#include "ApplicationTestSupport.h"
#include "CktFixedAdvanceTextMeasurer.h"
#include "CktHostView.h"

#include <gtest/gtest.h>

#include <memory>

class CktDocument;
class CktMapViewController;
class CktMapViewTopicManager;
class CktTopic;
class CktTopicMapViewCache;

namespace ThoughtLoomTest {

// A host view at zoom 1 that scrolls and invalidates nothing, shows no tooltips and has the focus.
class CktInertHostView : public CktHostView {
public:
    CktFloatSize ConvertSizeFromWindow(const CktFloatSize& size) override { return size; }
    CktFloatSize ConvertSizeToWindow(const CktFloatSize& size) override { return size; }
    void ScrollRectToVisible(const CktFloatRect&) override {}
    void InvalidateRect(const CktFloatRect&) override {}
    void InvalidateAll() override {}
    CktTooltipManager* GetTooltipManager() override { return nullptr; }
    bool IsFocusView() override { return true; }
};

class MapViewTestFixture : public ::testing::Test {
protected:
    MapViewTestFixture();
    ~MapViewTestFixture() override;
    void SetUp() override;
    void TearDown() override;

    // Own margins left, top, right, bottom; padding; text width; text and image position.
    void Shape(CktTopic* topic, float left, float top, float right, float bottom, float padding = 1.0f, float width = 50.0f,
               int32_t position = 1);
    void AddImage(CktTopic* topic, float width, float height);
    void AddIcons(CktTopic* topic, int count);
    CktTopicMapViewCache* Record(CktTopic* topic);
    // Topic rectangle (100, 50, 40, 20), structure margins 1, a left area 2 and a right column 6
    // wide, shape margins 0.5: the content origin is (103, 69), the shape bounds
    // (102.5, 50.5, 31, 19).
    CktTopicMapViewCache* PlaceByHand(CktTopic* topic);
    CktMapViewTopicManager* Manager();

    CktTestHostDocument m_host;
    std::unique_ptr<CktDocument> m_document;
    std::unique_ptr<CktMapViewController> m_controller;
    CktFixedAdvanceTextMeasurer* m_measurer = nullptr;
    CktTopic* m_central = nullptr;
    CktTopic* m_main = nullptr;
};

}  // namespace ThoughtLoomTest
