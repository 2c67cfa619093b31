/*
 * Builds a fresh document, controller and fixed-advance measurer for each test, and takes them
 * down again in the reverse of the order in which they depend on each other. The helpers write
 * straight into topic properties or into the controller's view record of a topic; none of them
 * calls for a layout.
 */
#include "MapViewTestFixture.h"

#include "CktDocument.h"
#include "CktIconsProperty.h"
#include "CktImage.h"
#include "CktImageProperty.h"
#include "CktImageSizeProperty.h"
#include "CktMacMapViewController.h"
#include "CktStyleGroupProperty.h"
#include "CktTopic.h"
#include "CktTopicLayoutProperty.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicShapeProperty.h"

namespace ThoughtLoomTest {

MapViewTestFixture::MapViewTestFixture() = default;

// Defined here because the header only forward-declares the document and the controller, and
// unique_ptr needs the complete types to delete them.
MapViewTestFixture::~MapViewTestFixture() = default;

void MapViewTestFixture::SetUp()
{
    m_document.reset(MakeMapDocument(&m_host));
    // The program's default style sheet, with its growth and level defaults.
    m_document->SetStyleGroupProperty(static_cast<CktStyleGroupProperty*>(m_document->GetDefaultStyleGroupProperty()->Clone()));
    m_controller = std::make_unique<CktMacMapViewController>(m_document.get(), nullptr, 0, false);
    m_controller->Initialize();
    m_measurer = new CktFixedAdvanceTextMeasurer();
    m_controller->SetTextMeasurer(m_measurer);
    m_central = CentralTopic(m_document.get());
    m_main = m_central->AddSubTopic(nullptr);
}

void MapViewTestFixture::TearDown()
{
    // The controller was made over a plain pointer to the document, so it goes first.
    m_controller.reset();
    m_document.reset();
}

void MapViewTestFixture::Shape(CktTopic* topic, float left, float top, float right, float bottom, float padding, float width,
                               int32_t position)
{
    auto* shape = topic->GetTopicShapeProperty();
    shape->m_leftMargin.SetValue(left);
    shape->m_topMargin.SetValue(top);
    shape->m_rightMargin.SetValue(right);
    shape->m_bottomMargin.SetValue(bottom);
    CktTopicLayoutProperty* layout = topic->GetTopicLayoutProperty();
    layout->m_padding.SetValue(padding);
    layout->m_width.SetValue(width);
    layout->m_topicTextAndImagePosition.SetValue(static_cast<EktTopicTextAndImagePosition>(position));
}

void MapViewTestFixture::AddImage(CktTopic* topic, float width, float height)
{
    CktImage* image = topic->GetImageProperty()->AddImage(nullptr);
    image->GetImageSizeProperty()->SetSize(width, height);
}

void MapViewTestFixture::AddIcons(CktTopic* topic, int count)
{
    // Icon types count up from 1: a count of 3 adds types 1, 2 and 3, and 0 adds none.
    for (int i = 0; i < count; ++i)
        topic->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(i + 1), false, 0);
}

CktTopicMapViewCache* MapViewTestFixture::Record(CktTopic* topic)
{
    return m_controller->GetTopicViewCache(topic);
}

CktTopicMapViewCache* MapViewTestFixture::PlaceByHand(CktTopic* topic)
{
    CktTopicMapViewCache* record = Record(topic);
    // The content starts at x 100 + 1 + 2 = 103 and ends at 140 - 1 - 6 = 133. The shape margins
    // reach outwards from there, to 102.5 and 133.5, which gives the width 31.
    record->m_topicRect = CktFloatRect(100, 50, 40, 20);
    record->m_structureMargins = CktFloatMargin(1, 1, 1, 1);
    record->SetSecondSideExtension({2, 0});
    record->SetFirstSideExtension({6, 0});
    record->m_shapeMargins = CktFloatMargin(0.5f, 0.5f, 0.5f, 0.5f);
    return record;
}

CktMapViewTopicManager* MapViewTestFixture::Manager()
{
    return m_controller->GetTopicManager();
}

}  // namespace ThoughtLoomTest
