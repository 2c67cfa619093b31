#include "MapViewTestFixture.h"

#include "CktDocument.h"
#include "CktIconsProperty.h"
#include "CktImage.h"
#include "CktImageProperty.h"
#include "CktImageSizeProperty.h"
#include "CktMapViewController.h"
#include "CktTopic.h"
#include "CktTopicLayoutProperty.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicShapeProperty.h"

namespace ThoughtLoomTest {

void MapViewTestFixture::SetUp()
{
    m_document.reset(MakeMapDocument(&m_host));
    m_controller = std::make_unique<CktMapViewController>(m_document.get(), nullptr, 0, false);
    m_controller->Initialize();
    m_measurer = new CktFixedAdvanceTextMeasurer();
    m_controller->SetTextMeasurer(m_measurer);
    m_central = CentralTopic(m_document.get());
    m_main = m_central->AddSubTopic(nullptr);
}

void MapViewTestFixture::TearDown()
{
    m_controller.reset();
    m_document.reset();
}

void MapViewTestFixture::Shape(CktTopic* topic, float left, float top, float right, float bottom, float padding, float width,
                               int32_t position)
{
    auto* shape = static_cast<CktTopicShapeProperty*>(topic->GetTopicShapeProperty());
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
    for (int i = 0; i < count; ++i)
        topic->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(i + 1), false, 0);
}

CktTopicMapViewCache* MapViewTestFixture::Record(CktTopic* topic)
{
    return m_controller->GetTopicViewCache(topic);
}

CktMapViewTopicManager* MapViewTestFixture::Manager()
{
    return m_controller->GetTopicManager();
}

}  // namespace ThoughtLoomTest
