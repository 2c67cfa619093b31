// Laying out and drawing a map reads its document and never changes it: the map's XML stays byte
// for byte what it was, and none of a topic's parts (content, style values read through their
// defaults, lists of sub-topics) is made by being read.
#include "MapViewTestFixture.h"

#include "CMemFile.h"
#include "CktDocument.h"
#include "CktFloatRect.h"
#include "CktGraphicsContext.h"
#include "CktMap.h"
#include "CktMacMapViewController.h"
#include "CktMapViewRenderer.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktOffscreenBitmapCanvas.h"
#include "CktTopic.h"
#include "CktTopicCache.h"
#include "CktTopicCollection.h"
#include "CktTopicStandInPool.h"
#include "CktXmlElement.h"
#include "CktXmlName.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace ThoughtLoomTest {
namespace MapViewReadOnlyLayoutTests {

// The local names of every element in the tree below the given one, itself included, with how
// often each occurs.
void CountElements(CktXmlElement* element, std::map<std::string, int>& counts)
{
    ++counts[Utf8(element->GetName().GetLocalName())];
    for (POSITION position = element->GetFirstChildPosition(); position != nullptr;) {
        if (auto* child = dynamic_cast<CktXmlElement*>(element->GetNextChild(position)))
            CountElements(child, counts);
    }
}

class CktMapViewReadOnlyLayoutTest : public MapViewTestFixture {
protected:
    // Main topics on both sides with sub-topics, one topic with notes and one with icons, and a
    // relationship: the parts a first layout reads.
    void Build()
    {
        SetText(m_central, u"Centre");
        SetText(m_main, u"First main");
        for (int i = 0; i < 3; ++i) {
            CktTopic* main = i == 0 ? m_main : m_central->AddSubTopic(nullptr);
            if (i > 0)
                SetText(main, i == 1 ? u"Second" : u"Third main topic");
            for (int j = 0; j < 3; ++j) {
                CktTopic* sub = main->AddSubTopic(nullptr);
                SetText(sub, j == 1 ? u"A sub-topic\non two lines" : u"Sub");
                SetText(sub->AddSubTopic(nullptr), u"Leaf");
            }
        }
        const char xhtml[] = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>Note</p></body></html>";
        CMemFile file;
        file.Write(xhtml, static_cast<unsigned>(std::strlen(xhtml)));
        file.SeekToBegin();
        m_main->GetFirstSubTopic()->GetNotesGroupProperty()->GetNotesXhtmlDataProperty()->ReadXhtmlFromFile(&file);
        AddIcons(m_main->GetLastSubTopic(), 2);
        m_document->GetMap()->AddRelationship(m_main->GetFirstSubTopic(), m_central->GetLastSubTopic(), nullptr);
    }
    // The content parts made since the counts were taken, by name.
    std::map<std::string, int> ContentMadeSince(const std::map<std::string, int>& before)
    {
        static const char* const parts[] = {"Task",       "Hyperlink",     "NotesGroup",        "Bookmark",
                                            "Comments",   "AttachmentGroup", "BusinessDataGroup", "TextLabels",
                                            "Image",      "IconsGroup",    "Icons",             "Boundary"};
        std::map<std::string, int> after = Elements();
        std::map<std::string, int> made;
        for (const char* part : parts) {
            const auto was = before.find(part);
            const int difference = after[part] - (was != before.end() ? was->second : 0);
            if (difference != 0)
                made[part] = difference;
        }
        return made;
    }
    // Every element made or removed since the counts were taken, by name.
    std::map<std::string, int> ElementsMadeSince(const std::map<std::string, int>& before)
    {
        std::map<std::string, int> after = Elements();
        std::map<std::string, int> made;
        for (const auto& [name, count] : after) {
            const auto was = before.find(name);
            const int difference = count - (was != before.end() ? was->second : 0);
            if (difference != 0)
                made[name] = difference;
        }
        for (const auto& [name, count] : before) {
            if (after.find(name) == after.end())
                made[name] = -count;
        }
        return made;
    }
    // Draws the map into a bitmap of the given size.
    static void Draw(CktMacMapViewController* view, int width, int height)
    {
        CktFloatRect bounds;
        view->GetMapBounds(bounds);
        std::unique_ptr<CktOffscreenBitmapCanvas> canvas(
            CktOffscreenBitmapCanvas::Create(width, height, 0, 0, width, height, bounds, CktGraphicsContext::kExport));
        canvas->BeginDrawing();
        view->GetMapViewRenderer()->Draw(canvas->GetGraphicsContext(), true);
        canvas->EndDrawing();
    }
    std::string Xml() { return Utf8(m_document->GetMap()->WriteToXmlString(false, nullptr)); }
    std::map<std::string, int> Elements()
    {
        std::map<std::string, int> counts;
        CountElements(m_document->GetMap(), counts);
        return counts;
    }
};

// A new view lays out the whole map (with the program's own measurer and with the fixed one),
// draws it, and lays it out again after an edit elsewhere: nothing in the document changes.
TEST_F(CktMapViewReadOnlyLayoutTest, FirstLayoutAndDrawMakeNoContentPartAndKeepTheXml)
{
    m_controller.reset();
    Build();
    for (const bool programMeasurer : {true, false}) {
        SCOPED_TRACE(programMeasurer ? "program measurer" : "fixed measurer");
        // Writing drops empty parts made before, so the counts are taken after it.
        const std::string xml = Xml();
        const std::map<std::string, int> elements = Elements();
        auto view = std::make_unique<CktMacMapViewController>(m_document.get(), nullptr, 0, false);
        if (!programMeasurer)
            view->SetTextMeasurer(new CktFixedAdvanceTextMeasurer());
        view->Initialize();
        EXPECT_EQ(ContentMadeSince(elements), (std::map<std::string, int>{}));
        Draw(view.get(), 300, 200);
        EXPECT_EQ(ContentMadeSince(elements), (std::map<std::string, int>{}));
        // No topic part is made by being read: what a new view still makes is its own state
        // (its map, topic and relationship view groups, which hold the view's caches), the
        // document's groups and the one relationship's line parts.
        EXPECT_EQ(ElementsMadeSince(elements), (std::map<std::string, int>{{"BackgroundImageData", 1},
                                                                           {"Color", 1},
                                                                           {"ConnectionStyle", 2},
                                                                           {"DateTimeStamps", 1},
                                                                           {"DocumentGroup", 1},
                                                                           {"DocumentSpellingOptions", 1},
                                                                           {"LineStyle", 1},
                                                                           {"MapViewGroup", 1},
                                                                           {"RelationshipLineShape", 1},
                                                                           {"RelationshipViewGroup", 1},
                                                                           {"Selection", 1},
                                                                           {"TopicViewGroup", 22},
                                                                           {"Version", 1},
                                                                           {"VisibilityStyle", 1}}));
        EXPECT_EQ(Xml(), xml);
    }
}

// A first layout makes no list of relationships for a topic without them.
TEST_F(CktMapViewReadOnlyLayoutTest, FirstLayoutMakesNoRelationshipListPerTopic)
{
    m_controller.reset();
    Build();
    auto view = std::make_unique<CktMacMapViewController>(m_document.get(), nullptr, 0, false);
    view->SetTextMeasurer(new CktFixedAdvanceTextMeasurer());
    view->Initialize();
    int topics = 0;
    int withRelationships = 0;
    const auto check = [&](auto&& self, CktTopic* topic) -> void {
        ++topics;
        if (topic->HasRelationships())
            ++withRelationships;
        else
            EXPECT_EQ(topic->GetRelationships(), nullptr);
        CktTopicCollection* children = topic->GetSubTopicsToRead();
        for (POSITION position = children != nullptr ? children->GetHeadPosition() : nullptr; position != nullptr;)
            self(self, children->GetNext(position));
    };
    check(check, m_central);
    EXPECT_EQ(topics, 22);
    EXPECT_EQ(withRelationships, 2);
}

// A first layout and draw of a larger map make no element of the document, and the stand-ins
// read for absent style parts are made at most once per topic and kind and are shared: what is
// kept does not grow with the topics.
TEST_F(CktMapViewReadOnlyLayoutTest, FirstLayoutAndDrawOfALargerMapMakeNothingKeptPerTopic)
{
    m_controller.reset();
    SetText(m_central, u"Centre");
    int topics = 1;
    for (int i = 0; i < 12; ++i) {
        CktTopic* main = i == 0 ? m_main : m_central->AddSubTopic(nullptr);
        SetText(main, u"Main topic");
        ++topics;
        for (int j = 0; j < 6; ++j) {
            CktTopic* sub = main->AddSubTopic(nullptr);
            SetText(sub, j % 2 == 0 ? u"Sub" : u"A longer sub-topic\non two lines");
            ++topics;
            for (int k = 0; k < 3; ++k) {
                SetText(sub->AddSubTopic(nullptr), u"Leaf");
                ++topics;
            }
        }
    }
    const std::string xml = Xml();
    const std::map<std::string, int> elements = Elements();
    const size_t standInsMade = CktTopicStandInPool::GetMadeCount();
    const size_t standInsHeld = CktTopicStandInPool::GetCount();
    auto view = std::make_unique<CktMacMapViewController>(m_document.get(), nullptr, 0, false);
    view->Initialize();
    Draw(view.get(), 1200, 800);
    // The view's own state: a view group per topic (it holds the layout record), the map's few.
    std::map<std::string, int> made = ElementsMadeSince(elements);
    EXPECT_EQ(made["TopicViewGroup"], topics);
    made.erase("TopicViewGroup");
    int others = 0;
    for (const auto& [name, count] : made)
        others += count;
    EXPECT_LE(others, 12);
    EXPECT_EQ(ContentMadeSince(elements), (std::map<std::string, int>{}));
    // Colour, topic layout, topic shape and sub-topics shape, once each per topic; an absent
    // offset reads alike for all, and one made serves the topics below.
    EXPECT_LE(CktTopicStandInPool::GetMadeCount() - standInsMade, 4u * topics + 1u);
    // Shared by kind and level: the map has four levels below the central topic.
    EXPECT_LE(CktTopicStandInPool::GetCount() - standInsHeld, 5u * 5u);
    // Nor a topic cache: the reminder states are asked without one.
    int cached = 0;
    const auto count = [&](auto&& self, CktTopic* topic) -> void {
        cached += CktTopicCache::Find(topic) != nullptr ? 1 : 0;
        CktTopicCollection* children = topic->GetSubTopicsToRead();
        for (POSITION position = children != nullptr ? children->GetHeadPosition() : nullptr; position != nullptr;)
            self(self, children->GetNext(position));
    };
    count(count, m_central);
    EXPECT_EQ(cached, 0);
    EXPECT_EQ(Xml(), xml);
}

}  // namespace MapViewReadOnlyLayoutTests
}  // namespace ThoughtLoomTest
