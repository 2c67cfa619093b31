// Deleting a branch that holds, or is an end of, other objects: undo gives back the bytes and
// the view it had, redo the bytes after, and a second undo the same again; the shown view lays
// out every topic as a view shown afresh does.
#include "CommandTestFixture.h"

#include "CMemFile.h"
#include "CktApplication.h"
#include "CktAttachmentDataProperty.h"
#include "CktAttachmentGroupProperty.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktBusinessDataProperty.h"
#include "CktCell.h"
#include "CktCellValue.h"
#include "CktDataModelObjectCollection.h"
#include "CktDeleteCommand.h"
#include "CktDocument.h"
#include "CktEvent.h"
#include "CktEventPublisher.h"
#include "CktGraphicsImage.h"
#include "CktId.h"
#include "CktImage.h"
#include "CktImageProperty.h"
#include "CktImageSizeProperty.h"
#include "CktMacMapViewController.h"
#include "CktMap.h"
#include "CktMapViewGroupProperty.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktRelationship.h"
#include "CktRow.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTextProperty.h"
#include "CktTextStyleCommand.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicStandInPool.h"
#include "CktXmlByteArray.h"
#include "CktZoomFactorProperty.h"
#include "RecordingHostView.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace {

// The branch B (B1, B2) between A and C, each below the central topic.
struct Branch {
    CktTopic* a;
    CktTopic* b;
    CktTopic* b1;
    CktTopic* b2;
    CktTopic* c;
};

class CktDeleteBranchUndoTest : public CommandTestFixture {
protected:
    void SetUp() override { SetUpDocument(nullptr); }

    CktTopic* Named(CktTopic* topic, const char16_t* text)
    {
        topic->GetTextProperty()->SetPlainText(CString(text));
        return topic;
    }

    using Decoration = std::function<void(CktMap*, const Branch&)>;

    // A fresh document: the central topic with A, B (B1 with B11, and B2) and C below it,
    // decorated, then shown in a view.
    Branch ShowBranchInFreshDocument(const Decoration& decorate)
    {
        TearDown();
        SetUpDocument(nullptr);
        RemoveMapView();
        m_central->GetTextProperty()->SetPlainText(CString(u"Central"));
        Branch branch{};
        branch.a = Add(m_central, u"A");
        branch.b = Add(m_central, u"B");
        branch.b1 = Add(branch.b, u"B1");
        branch.b2 = Add(branch.b, u"B2");
        Add(branch.b1, u"B11");
        branch.c = Add(m_central, u"C");
        decorate(m_document->GetMap(), branch);
        ShowInMapView(&m_hostView);
        return branch;
    }

    // Every topic's place in the view, sub-topics and floating topics (callouts, summaries
    // with their boundaries' owners) alike, parents before their children.
    std::vector<std::string> TopicRects()
    {
        m_controller->Layout();
        std::vector<std::string> rects;
        CollectRects(m_central, rects);
        return rects;
    }

    void CollectRects(CktTopic* topic, std::vector<std::string>& rects)
    {
        const CktFloatRect rect = m_controller->GetTopicViewCache(topic)->m_topicRect;
        rects.push_back(Text(topic) + " " + std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
                        std::to_string(rect.width) + "x" + std::to_string(rect.height));
        for (CktTopicCollection* children : {topic->GetSubTopics(), topic->GetFloatingTopics()}) {
            for (POSITION position = children->GetHeadPosition(); position != nullptr;)
                CollectRects(children->GetNext(position), rects);
        }
        CktBoundary* boundary = topic->GetBoundaryProperty()->GetBoundary();
        if (boundary != nullptr && boundary->GetSummaryTopic() != nullptr)
            CollectRects(boundary->GetSummaryTopic(), rects);
    }

    // Every topic's layout record as the view reads it, to the bit: places, sizes, measure.
    std::vector<std::string> TopicRecords()
    {
        m_controller->Layout();
        std::vector<std::string> records;
        CollectRecords(m_central, records);
        return records;
    }

    void CollectRecords(CktTopic* topic, std::vector<std::string>& records)
    {
        const CktTopicMapViewCache* r = m_controller->GetTopicViewCache(topic);
        std::string line = Text(topic);
        const auto add = [&line](std::initializer_list<float> values) {
            for (const float value : values) {
                char bits[32];
                std::snprintf(bits, sizeof(bits), " %a", static_cast<double>(value));
                line += bits;
            }
            line += " |";
        };
        add({r->m_topicRect.x, r->m_topicRect.y, r->m_topicRect.width, r->m_topicRect.height});
        add({r->m_outerRect.x, r->m_outerRect.y, r->m_outerRect.width, r->m_outerRect.height});
        add({r->m_subtreeRect.x, r->m_subtreeRect.y, r->m_subtreeRect.width, r->m_subtreeRect.height});
        add({r->m_anchorPoint.x, r->m_anchorPoint.y, r->m_childConnectionPoint.x, r->m_childConnectionPoint.y});
        add({r->m_measuredSize.width, r->m_measuredSize.height, r->m_contentSize.width, r->m_contentSize.height});
        add({r->m_textPosition.x, r->m_textPosition.y, r->m_textSize.width, r->m_textSize.height, r->m_wrapWidth});
        records.push_back(line);
        for (CktTopicCollection* children : {topic->GetSubTopics(), topic->GetFloatingTopics()}) {
            for (POSITION position = children->GetHeadPosition(); position != nullptr;)
                CollectRecords(children->GetNext(position), records);
        }
    }

    void AddPicture(CktTopic* topic)
    {
        const std::vector<uint8_t> png = TestSupport::MakePng(10, 5, std::vector<uint32_t>(50, 0x00FF00FF), 72.0);
        std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromBytes(png.data(), png.size()));
        CktId id;
        id.MakeUnique();
        CktImage* image = topic->GetImageProperty()->AddImage(&id);
        image->GetImageSizeProperty()->SetSize(12, 6);
        image->SetImageObject(kImageTypePngImage, picture.get());
    }

    void AddAttachment(CktTopic* topic)
    {
        CktAttachmentDataProperty* attachment = topic->GetAttachmentGroupProperty()->CreateNewAttachment();
        CktXmlByteArray bytes;
        for (const char letter : std::string("attached bytes"))
            bytes.Add(static_cast<unsigned char>(letter));
        attachment->SetData(bytes);
        attachment->m_fileName.SetValue(CString(u"kept.txt"));
    }

    void AddNotes(CktTopic* topic)
    {
        const std::string xhtml = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>A <b>note</b></p></body></html>";
        CMemFile file;
        file.Write(xhtml.data(), static_cast<unsigned>(xhtml.size()));
        file.SeekToBegin();
        topic->GetNotesGroupProperty()->GetNotesXhtmlDataProperty()->ReadXhtmlFromFile(&file);
    }

    // A one-cell table holding a number.
    void AddTable(CktTopic* topic)
    {
        CktTableBusinessDataProperty* table = topic->GetBusinessDataGroupProperty()->GetTableBusinessDataProperty();
        table->AddColumn(CString(u"urn:c:0"), 0);
        CktCellValue* cell = table->AddRow(CString(u"urn:r:0"), 0)->AddCell(CString(u"urn:c:0"))->GetCellValue();
        cell->SetType(kTableDataValueTypeNumber);
        cell->SetNumber(42);
        table->m_numberOfRows.SetValue(1);
        table->m_numberOfColumns.SetValue(1);
        topic->GetBusinessDataGroupProperty()->GetBusinessDataProperty()->m_businessDataType.SetValue(kBusinessDataTypeTable);
    }

    // The texts of the branch's topics, its callouts' and summaries' too.
    std::vector<std::string> BranchTexts(CktTopic* root)
    {
        std::vector<std::string> texts{Text(root)};
        for (CktTopicCollection* children : {root->GetSubTopics(), root->GetFloatingTopics()}) {
            for (POSITION position = children->GetHeadPosition(); position != nullptr;) {
                const std::vector<std::string> below = BranchTexts(children->GetNext(position));
                texts.insert(texts.end(), below.begin(), below.end());
            }
        }
        CktBoundary* boundary = root->GetBoundaryProperty()->GetBoundary();
        if (boundary != nullptr && boundary->GetSummaryTopic() != nullptr)
            texts.push_back(Text(boundary->GetSummaryTopic()));
        return texts;
    }

    // What the document answers about each topic, relationship and boundary it holds: found by
    // its id, its parent, its kind, level and main topic, and the font size its text resolves
    // to through the styles of its place; a relationship's ends. Sorted, as lines.
    std::vector<std::string> Answers()
    {
        std::vector<std::string> answers;
        std::unique_ptr<CktDataModelObjectCollection> objects(m_document->CreateDataModelObjectCollection());
        const auto name = [this](CktDataModelObject* object) {
            auto* topic = dynamic_cast<CktTopic*>(object);
            return topic != nullptr ? Text(topic) : std::string(object != nullptr ? "other" : "none");
        };
        for (POSITION position = objects->GetHeadPosition(); position != nullptr;) {
            CktDataModelObject* object = objects->GetNext(position);
            std::string line = name(object) + (m_document->FindDataModelObjectById(object->GetObjectId()) == object ? " found" : " lost") +
                               " in " + name(object->GetParentDataModelObject());
            if (auto* topic = dynamic_cast<CktTopic*>(object)) {
                CktTextProperty* text = topic->GetTextProperty();
                line += " kind " + std::to_string(topic->GetTopicKind()) + " level " + std::to_string(topic->GetLevel()) + " main " +
                        name(topic->GetMainTopic()) + " size " + std::to_string(text->GetFontSize(0, static_cast<uint32_t>(text->GetPlainText().GetLength())));
            } else if (auto* relationship = dynamic_cast<CktRelationship*>(object)) {
                line += " relationship " + name(relationship->GetConnectionObject(0)) + "-" + name(relationship->GetConnectionObject(1));
            } else if (dynamic_cast<CktBoundary*>(object) != nullptr) {
                line += " boundary";
            } else {
                continue;
            }
            answers.push_back(line);
        }
        std::sort(answers.begin(), answers.end());
        return answers;
    }

    CktRecordingHostView m_hostView;
};

TEST_F(CktDeleteBranchUndoTest, UndoRedoAndUndoAgainGiveTheSameBytesAndView)
{
    const struct {
        const char* name;
        Decoration decorate;
    } cases[] = {
        {"plain branch", [](CktMap*, const Branch&) {}},
        {"relationship ends on both sides",
         [](CktMap* map, const Branch& t) {
             map->AddRelationship(t.a, t.b1, nullptr);
             map->AddRelationship(t.b2, t.c, nullptr);
         }},
        {"relationship inside the branch",
         [](CktMap* map, const Branch& t) { map->AddRelationship(t.b1, t.b2, nullptr); }},
        {"relationship ended on a callout",
         [this](CktMap* map, const Branch& t) {
             map->AddRelationship(t.a, Named(t.b1->AddFloatingTopic(nullptr), u"Callout"), nullptr);
         }},
        {"boundary with a summary",
         [this](CktMap*, const Branch& t) {
             Named(t.b->GetBoundaryProperty()->AddBoundary(nullptr)->AddSummaryTopic(nullptr), u"Summary");
         }},
        {"boundary inside and a relationship to its summary",
         [this](CktMap* map, const Branch& t) {
             t.b1->GetBoundaryProperty()->AddBoundary(nullptr);
             CktTopic* summary = t.b2->GetBoundaryProperty()->AddBoundary(nullptr)->AddSummaryTopic(nullptr);
             map->AddRelationship(Named(summary, u"Summary"), t.a, nullptr);
         }},
        {"callout with a sub-topic",
         [this](CktMap*, const Branch& t) {
             Add(Named(t.b1->AddFloatingTopic(nullptr), u"Callout"), u"Below the callout");
         }},
        {"picture", [this](CktMap*, const Branch& t) { AddPicture(t.b1); }},
        {"attachment", [this](CktMap*, const Branch& t) { AddAttachment(t.b2); }},
        {"notes", [this](CktMap*, const Branch& t) { AddNotes(t.b); }},
        {"table", [this](CktMap*, const Branch& t) { AddTable(t.b1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Branch branch = ShowBranchInFreshDocument(c.decorate);
        const std::string before = Xml();
        const std::vector<std::string> shownBefore = TopicRects();

        Select({branch.b});
        CktDeleteCommand command(m_document.get(), true);
        ASSERT_TRUE(Run(&command));
        const std::string after = Xml();
        const std::vector<std::string> shownAfter = TopicRects();
        ASSERT_NE(before, after);

        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            Undo();
            EXPECT_EQ("", Difference(before, Xml()));
            EXPECT_EQ(shownBefore, TopicRects());
            Redo();
            EXPECT_EQ("", Difference(after, Xml()));
            EXPECT_EQ(shownAfter, TopicRects());
        }
        Undo();
        EXPECT_EQ("", Difference(before, Xml()));
        RemoveMapView();
        ShowInMapView(&m_hostView);
        EXPECT_EQ(shownBefore, TopicRects());
    }
}

// A plain branch waits in the undo record as the objects that left, without the views' caches
// and the stand-ins they read: a view closed and another shown meanwhile lays the restored branch
// out as a fresh view does.
TEST_F(CktDeleteBranchUndoTest, ABranchWaitingInTheUndoRecordOutlivesTheViewThatShowedIt)
{
    m_central->GetTextProperty()->SetPlainText(CString(u"Central"));
    Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    CktTopic* b1 = Add(b, u"B1");
    Add(Named(b1->AddFloatingTopic(nullptr), u"Callout"), u"Below the callout");
    Add(b, u"B2");
    RemoveMapView();
    ShowInMapView(&m_hostView);
    const std::string before = Xml();
    const std::vector<std::string> shownBefore = TopicRects();
    const CktId id = b->GetObjectId();

    // Only the branch has topics two and three levels down: their stand-ins are its own.
    const size_t standIns = CktTopicStandInPool::GetCount();
    Select({b});
    CktDeleteCommand command(m_document.get(), true);
    ASSERT_TRUE(Run(&command));
    EXPECT_LT(CktTopicStandInPool::GetCount(), standIns);
    RemoveMapView();
    ShowInMapView(&m_hostView);
    Undo();
    EXPECT_EQ(b, FindTopic(id));
    EXPECT_EQ("", Difference(before, Xml()));
    EXPECT_EQ(shownBefore, TopicRects());
    Redo();
    Undo();
    EXPECT_EQ("", Difference(before, Xml()));
    EXPECT_EQ(shownBefore, TopicRects());
}

// Whatever changes between a branch's deletion and its undo, inside or outside the undo record,
// the restored branch's layout records equal, to the bit, those of a view shown afresh.
TEST_F(CktDeleteBranchUndoTest, ARestoredBranchIsLaidOutAsAFreshViewLaysItOut)
{
    const struct {
        const char* name;
        std::function<void(const Branch&)> meanwhile;
        int undos;
        // Nothing of it stays after the undos: the bytes and records are those before.
        bool asBefore;
    } cases[] = {
        {"nothing", [](const Branch&) {}, 1, true},
        {"the sub-topics' default font, outside the undo record",
         [this](const Branch&) {
             CktTextStyleCommand style(m_document.get(), kStyleDefaultsRootSubTopic, 2);
             style.SetFontSize(23.0f);
             style.Execute();
         },
         1, false},
        {"a neighbour's text, outside the undo record",
         [](const Branch& t) { t.a->GetTextProperty()->SetPlainText(CString(u"A longer text")); }, 1, false},
        {"the zoom", [this](const Branch&) { m_controller->GetMapViewGroupProperty()->GetZoomFactorProperty()->SetZoomFactor(2.0f); },
         1, false},
        {"the application's options",
         [](const Branch&) {
             CktEvent modified(kEventApplicationOptionsModified, nullptr);
             CktApplication::GetApplication()->GetEventPublisher()->Publish(&modified);
         },
         1, false},
        {"a command done, then undone",
         [this](const Branch&) {
             CktTextStyleCommand style(m_document.get(), kStyleDefaultsRootSubTopic, 2);
             style.SetFontSize(23.0f);
             ASSERT_TRUE(Run(&style));
         },
         2, true},
        {"the view closed and another shown",
         [this](const Branch&) {
             RemoveMapView();
             ShowInMapView(&m_hostView);
         },
         1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Branch branch = ShowBranchInFreshDocument([this](CktMap*, const Branch& t) {
            Named(t.b2->AddFloatingTopic(nullptr), u"Callout");
            Add(t.b2, u"Below B2 with a text long enough to wrap at the width topics wrap at");
        });
        const std::string before = Xml();
        const CktId id = branch.b->GetObjectId();
        const std::vector<std::string> shownBefore = TopicRecords();

        Select({branch.b});
        CktDeleteCommand command(m_document.get(), true);
        ASSERT_TRUE(Run(&command));
        ASSERT_EQ(nullptr, FindTopic(id));
        c.meanwhile(branch);
        for (int undo = 0; undo < c.undos; ++undo)
            Undo();
        EXPECT_EQ(branch.b, FindTopic(id));
        const std::string restored = Xml();
        const std::vector<std::string> records = TopicRecords();
        RemoveMapView();
        ShowInMapView(&m_hostView);
        EXPECT_EQ(records, TopicRecords());
        if (c.asBefore) {
            EXPECT_EQ("", Difference(before, restored));
            EXPECT_EQ(shownBefore, records);
        }
    }
}

// Only a branch that a copy would equal goes to the undo record itself (undo then gives back the
// very topic); a text with runs or ignore-spelling ranges, or a relationship end, leaves
// through a copy. Either way undo gives back the bytes.
TEST_F(CktDeleteBranchUndoTest, ABranchGoesToTheUndoRecordItselfOnlyWhereACopyWouldEqualIt)
{
    const struct {
        const char* name;
        Decoration decorate;
        bool itself;
    } cases[] = {
        {"plain texts", [](CktMap*, const Branch&) {}, true},
        {"a callout", [this](CktMap*, const Branch& t) { Named(t.b2->AddFloatingTopic(nullptr), u"Callout"); }, true},
        {"a bold run in a sub-topic's text",
         [](CktMap*, const Branch& t) {
             t.b1->GetTextProperty()->SetFontBold(0, 0, true);
             EXPECT_FALSE(t.b1->GetTextProperty()->GetKeptFontRanges().empty());
         },
         false},
        {"an ignore-spelling range in the top's text",
         [](CktMap*, const Branch& t) {
             t.b->GetTextProperty()->SetIgnoreSpelling(0, 0);
             EXPECT_FALSE(t.b->GetTextProperty()->GetIgnoreSpellingRanges().empty());
         },
         false},
        {"a relationship end", [](CktMap* map, const Branch& t) { map->AddRelationship(t.a, t.b2, nullptr); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Branch branch = ShowBranchInFreshDocument(c.decorate);
        const std::string before = Xml();
        const CktId id = branch.b->GetObjectId();

        Select({branch.b});
        CktDeleteCommand command(m_document.get(), true);
        ASSERT_TRUE(Run(&command));
        Undo();
        EXPECT_EQ(c.itself, FindTopic(id) == branch.b);
        EXPECT_EQ("", Difference(before, Xml()));
    }
}

// Deleted branches come back, by undo and again after a redo, answering as before: every object
// found by its id under its parent, topics with their kinds, levels, main topics and the fonts
// their places give them, relationships with their ends. Branches that go to the undo record
// themselves and those that go as copies alike.
TEST_F(CktDeleteBranchUndoTest, RestoredBranchesAnswerAsBeforeTheDelete)
{
    enum Deleted { kB, kBAndC, kFloating };
    const struct {
        const char* name;
        Decoration decorate;
        Deleted deleted;
    } cases[] = {
        {"plain branch", [](CktMap*, const Branch&) {}, kB},
        {"two branches", [](CktMap*, const Branch&) {}, kBAndC},
        {"relationships inside and to both sides",
         [](CktMap* map, const Branch& t) {
             map->AddRelationship(t.a, t.b1, nullptr);
             map->AddRelationship(t.b1, t.b2, nullptr);
         },
         kBAndC},
        {"boundary with a summary",
         [this](CktMap*, const Branch& t) {
             Named(t.b->GetBoundaryProperty()->AddBoundary(nullptr)->AddSummaryTopic(nullptr), u"Summary");
         },
         kB},
        {"callout with a sub-topic",
         [this](CktMap*, const Branch& t) { Add(Named(t.b1->AddFloatingTopic(nullptr), u"Callout"), u"Below the callout"); },
         kB},
        {"a bold run", [](CktMap*, const Branch& t) { t.b1->GetTextProperty()->SetFontBold(0, 1, true); }, kB},
        {"floating topic with a sub-topic",
         [this](CktMap*, const Branch&) { Add(Named(m_central->AddFloatingTopic(nullptr), u"Floating"), u"Below the floating"); },
         kFloating},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Branch branch = ShowBranchInFreshDocument(c.decorate);
        const std::string before = Xml();
        const std::vector<std::string> answersBefore = Answers();
        ASSERT_GT(answersBefore.size(), 6u);

        if (c.deleted == kB)
            Select({branch.b});
        else if (c.deleted == kBAndC)
            Select({branch.b, branch.c});
        else
            Select({m_central->GetFloatingTopics()->GetHead()});
        const std::vector<std::string> gone = BranchTexts(c.deleted == kFloating ? m_central->GetFloatingTopics()->GetHead() : branch.b);
        CktDeleteCommand command(m_document.get(), true);
        ASSERT_TRUE(Run(&command));
        const std::vector<std::string> answersAfter = Answers();
        // No topic of a deleted branch is found any more.
        for (const std::string& line : answersAfter) {
            for (const std::string& text : gone)
                EXPECT_NE(0u, line.rfind(text + " found", 0)) << line;
        }

        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            Undo();
            EXPECT_EQ("", Difference(before, Xml()));
            EXPECT_EQ(answersBefore, Answers());
            Redo();
            EXPECT_EQ(answersAfter, Answers());
        }
    }
}

// What the comparisons of maps before and after leave out as view state, and what they keep.
struct ViewStateCleaner : CommandTestFixture {
    using CommandTestFixture::WithoutViewState;
};

TEST(CommandTestFixtureTest, WithoutViewStateRemovesViewStateAndShortensWhatItEmptied)
{
    const struct {
        const char* xml;
        const char* expected;
    } cases[] = {
        // Self-closing view state, with or without attributes; the emptied parent is shortened.
        {"<ap:Topic><ap:Selection Kind=\"x\"/></ap:Topic>", "<ap:Topic/>"},
        {"<ap:Map><ap:ZoomFactor><ap:Value V=\"2\"/></ap:ZoomFactor><ap:ScrollPosition X=\"1\" Y=\"2\"/><ap:Selection/></ap:Map>",
         "<ap:Map/>"},
        // Content over more than one line is kept, as are elements whose names only begin alike.
        {"<ap:Selection>a\nb</ap:Selection>", "<ap:Selection>a\nb</ap:Selection>"},
        {"<ap:SelectionStyle/><ap:Selectionx></ap:Selectionx>", "<ap:SelectionStyle/><ap:Selectionx/>"},
        // Empty view groups go; one without an index stays.
        {"<ap:Topic a=\"1\"><ap:TopicViewGroup ViewIndex=\"12\"/></ap:Topic><ap:BoundaryViewGroup ViewIndex=\"\"/>",
         "<ap:Topic a=\"1\"/><ap:BoundaryViewGroup ViewIndex=\"\"/>"},
        // Each step shortens one level; a self-closing tag before a closing one is left alone.
        {"<ap:A><ap:B></ap:B></ap:A>", "<ap:A><ap:B/></ap:A>"},
        {"<ap:A b/></ap:A><ap:C d=\"1\" ></ap:C>", "<ap:A b/></ap:A><ap:C d=\"1\" />"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.expected, ViewStateCleaner::WithoutViewState(test.xml)) << test.xml;
}

}  // namespace
}  // namespace ThoughtLoomTest
