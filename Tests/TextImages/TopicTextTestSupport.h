// A map whose central topic has one sub-topic with text in a pinned font, for the text tests.
#pragma once

#include "AppKit/TlTextEngine.h"
#include "CktFont.h"
#include "CktMap.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "MapModelTestSupport.h"
#include "PinnedFonts.h"

#include <string>

namespace TextImagesTest {

class TopicTextTest : public TlDataModelTest::MapModelTest {
protected:
    void SetUp() override
    {
        TestSupport::PinTestFonts();
        MapModelTest::SetUp();
        m_pMap = MakeDocumentMap();
        AddTopic();
    }

    // A new sub-topic of the central topic becomes the topic whose text the test uses, in the
    // pinned font.
    void AddTopic()
    {
        m_pTopic = Central(m_pMap)->AddSubTopic(nullptr);
        m_pText = m_pTopic->GetTextProperty();
        CktFont* font = m_pText->GetFont();
        font->m_name.SetValue(CString(u"Arial"));
        font->m_size.SetValue(12.0f);
        font->m_bold.SetValue(false);
        font->m_italic.SetValue(false);
        font->m_underline.SetValue(false);
        font->m_strikethrough.SetValue(false);
        font->m_color.SetValue(0xFF102030u);
    }

    void SetText(const char16_t* text) { m_pText->SetPlainText(CString(text)); }

    CktMap* m_pMap = nullptr;
    CktTopic* m_pTopic = nullptr;
    CktTextProperty* m_pText = nullptr;
};

}  // namespace TextImagesTest
