// Undo then redo of each kind of edit of the topic tree gives the XML before and after the
// edit, byte for byte: additions, removals, moves, value changes and objects replaced in place.
#include "CktAttachmentGroupProperty.h"
#include "CktBookmarkProperty.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktCommentsProperty.h"
#include "CktCustomControlStripDataProperty.h"
#include "CktHyperlinkProperty.h"
#include "CktIconsGroupProperty.h"
#include "CktImageProperty.h"
#include "CktInkGroupProperty.h"
#include "CktInkSketchProperty.h"
#include "CktMap.h"
#include "CktNotesGroupProperty.h"
#include "CktOffsetProperty.h"
#include "CktSpellingOptionsProperty.h"
#include "CktSummaryTopicProperty.h"
#include "CktTaskProperty.h"
#include "CktTextLabelsProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicProperty.h"
#include "CktTopicReviewProperty.h"
#include "CktTopicTagProperty.h"
#include "CktXmlNodeList.h"
#include "MapModelTestSupport.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

class TopicUndoTest : public MapModelTest {
protected:
    // A document map: central topic, two main topics with a sub-topic each, a callout, a
    // free-floating topic, and a boundary with a summary topic on the first main topic.
    void SetUp() override
    {
        // The base class is set up first, because its helpers and m_pMapContext are used in the
        // lines below.
        MapModelTest::SetUp();
        m_pMap = MakeDocumentMap();
        m_pCentral = Central(m_pMap);
        m_pFirst = m_pCentral->AddSubTopic(nullptr);
        m_pSecond = m_pCentral->AddSubTopic(nullptr);
        // The name gives ChangingValues an old value to overwrite: undo has to bring back "Deep",
        // not merely drop the property.
        m_pFirst->AddSubTopic(nullptr)->GetBookmarkProperty()->m_name.SetValue(CString(u"Deep"));
        // This sub-topic is the insertion point in AddingTopics and the subject of both tests of
        // the rarer properties. It gets no properties here, because those tests first expect the
        // find calls to return null.
        m_pSecond->AddSubTopic(nullptr);
        // MovingABranchIntoACallout uses this callout as its target.
        m_pSecond->AddFloatingTopic(nullptr);
        m_pCentral->AddFloatingTopic(nullptr)->GetOffsetProperty()->m_cx.SetValue(-12.0f);
        CktBoundary* boundary = CktBoundary::New(m_pMapContext);
        // The boundary is put into the tree before its summary topic is made, so the summary is
        // added to a boundary that already belongs to the map.
        m_pFirst->GetBoundaryProperty()->AttachDataModelObject(boundary);
        m_pSummary = boundary->GetSummaryTopicProperty();
        m_pSummary->AddTopic(nullptr)->AddSubTopic(nullptr);
    }

    // This overload hides the base class functions of the same name, so the call has to be
    // qualified; unqualified, it would find only the one-argument version. A test that needs the
    // extra callback must name MapModelTest:: as well.
    void ExpectUndoAndRedo(const std::function<void()>& edit) { MapModelTest::ExpectUndoAndRedo(m_pMap, edit); }

    CktMap* m_pMap = nullptr;
    CktTopic* m_pCentral = nullptr;
    CktTopic* m_pFirst = nullptr;
    CktTopic* m_pSecond = nullptr;
    // The holder is kept rather than the topic in it, since ReplacingTheSummaryTopicInPlace puts
    // another topic into the same holder.
    CktSummaryTopicProperty* m_pSummary = nullptr;
};

TEST_F(TopicUndoTest, AddingTopics)
{
    ExpectUndoAndRedo([this] {
        // The new topic goes in front of an existing one and gets a child of its own, so redo has
        // to restore the position among the siblings as well as the nested topic.
        m_pSecond->AddSubTopicBefore(m_pSecond->GetFirstSubTopic(), nullptr)->AddSubTopic(nullptr);
        m_pFirst->AddFloatingTopic(nullptr);
    });
}

TEST_F(TopicUndoTest, RemovingATopicWithItsBranch)
{
    ExpectUndoAndRedo([this] {
        CktTopicCollection* topics = m_pCentral->GetSubTopics();
        // Find needs the topic to be still in the collection, so the removal comes before Delete.
        // The branch carries the named sub-topic, the boundary and the summary topic, and undo has
        // to bring all of them back.
        topics->RemoveAt(topics->Find(m_pFirst));
        m_pFirst->Delete();
    });
}

TEST_F(TopicUndoTest, MovingABranchIntoACallout)
{
    ExpectUndoAndRedo([this] {
        // The pointer is fetched before the removal, as GetFirstSubTopic would no longer return
        // this topic afterwards. There is no Delete here: the same object is taken out of one
        // collection and added to the tail of another.
        CktTopic* branch = m_pFirst->GetFirstSubTopic();
        m_pFirst->GetSubTopics()->RemoveAt(m_pFirst->GetSubTopics()->Find(branch));
        m_pSecond->GetFirstFloatingTopic()->GetSubTopics()->AddTail(branch);
    });
}

TEST_F(TopicUndoTest, ChangingValues)
{
    ExpectUndoAndRedo([this] {
        // Three cases are covered: a value that SetUp left alone, a value that it had set ("Deep"
        // becomes "Moved"), and an icon in a property that SetUp never asked for.
        m_pSecond->GetOffsetProperty()->m_cy.SetValue(7.5f);
        m_pFirst->GetFirstSubTopic()->GetBookmarkProperty()->m_name.SetValue(CString(u"Moved"));
        m_pCentral->GetCustomControlStripDataProperty()->AddIcon(CString(u"urn:icon"));
    });
}

TEST_F(TopicUndoTest, ReplacingTheSummaryTopicInPlace)
{
    // SetUp has already put a topic into this holder, so AddTopic meets an occupied place and the
    // edit is a replacement, not a first addition.
    ExpectUndoAndRedo([this] { m_pSummary->AddTopic(nullptr)->AddSubTopic(nullptr); });
}

TEST_F(TopicUndoTest, ReplacingTheCentralTopicInPlace)
{
    ExpectUndoAndRedo([this] {
        CktTopic* topic = CktTopic::New(m_pMapContext);
        // The new topic is attached before it gets its sub-topic, so that addition happens inside
        // the map and is part of what undo and redo must handle. m_pCentral still points to the
        // replaced topic afterwards; code that needs the current one must ask the map.
        CentralHolder(m_pMap)->AttachDataModelObject(topic);
        topic->AddSubTopic(nullptr);
    });
}

// The topic's rarer properties, made on request and found again however they came into the
// topic: made, removed, undone, redone, read.
struct SktTopicPart {
    // Used only to label failures through SCOPED_TRACE; no lookup depends on it.
    const char* name;
    // Makes the property when the topic has none, so calling it can change the tree. A check for
    // absence must go through find.
    std::function<CktXmlElement*(CktTopic*)> get;
    // The property when it is there, without making it; null where the topic has no such test.
    std::function<CktXmlElement*(CktTopic*)> find;
};

const std::vector<SktTopicPart>& TopicParts()
{
    // Built once, on the first call. A nullptr in the third place gives an empty std::function,
    // which tests as false and must not be called. TopicTag has no find method, so its entry asks
    // HasTopicTagProperty first and calls the getter only when that cannot make anything. The
    // expected totals come from size(), so a new entry needs no other change.
    static const std::vector<SktTopicPart> parts = {
        {"OneImage", [](CktTopic* t) { return t->GetImageProperty(); }, [](CktTopic* t) { return t->FindImageProperty(); }},
        {"OneInkSketch", [](CktTopic* t) { return t->GetInkSketchProperty(); }, nullptr},
        {"OneBoundary", [](CktTopic* t) { return t->GetBoundaryProperty(); }, [](CktTopic* t) { return t->FindBoundaryProperty(); }},
        {"Task", [](CktTopic* t) { return t->GetTaskProperty(); }, [](CktTopic* t) { return t->FindTaskProperty(); }},
        {"Hyperlink", [](CktTopic* t) { return t->GetHyperlinkProperty(); }, [](CktTopic* t) { return t->FindHyperlinkProperty(); }},
        {"NotesGroup", [](CktTopic* t) { return t->GetNotesGroupProperty(); }, [](CktTopic* t) { return t->FindNotesGroupProperty(); }},
        {"Bookmark", [](CktTopic* t) { return t->GetBookmarkProperty(); }, [](CktTopic* t) { return t->FindBookmarkProperty(); }},
        {"IconsGroup", [](CktTopic* t) { return t->GetIconsGroupProperty(); }, nullptr},
        {"Comments", [](CktTopic* t) { return t->GetCommentsProperty(); }, [](CktTopic* t) { return t->FindCommentsProperty(); }},
        {"SpellingOptions", [](CktTopic* t) { return t->GetSpellingOptionsProperty(); }, nullptr},
        {"InkGroup", [](CktTopic* t) { return t->GetInkGroupProperty(); }, nullptr},
        {"AttachmentGroup", [](CktTopic* t) { return t->GetAttachmentGroupProperty(); },
         [](CktTopic* t) { return t->FindAttachmentGroupProperty(); }},
        {"BusinessDataGroup", [](CktTopic* t) { return t->GetBusinessDataGroupProperty(); },
         [](CktTopic* t) { return t->FindBusinessDataGroupProperty(); }},
        {"TopicReview", [](CktTopic* t) { return t->GetTopicReviewProperty(); }, [](CktTopic* t) { return t->FindTopicReviewProperty(); }},
        {"TopicTag", [](CktTopic* t) { return t->GetTopicTagProperty(); },
         [](CktTopic* t) { return t->HasTopicTagProperty() ? t->GetTopicTagProperty() : nullptr; }},
        {"TextLabels", [](CktTopic* t) { return t->GetTextLabelsProperty(); }, [](CktTopic* t) { return t->FindTextLabelsProperty(); }},
        {"CustomControlStripData", [](CktTopic* t) { return t->GetCustomControlStripDataProperty(); }, nullptr},
    };
    return parts;
}

// Markers are left out, so the differences compared below reflect properties only.
size_t ChildCount(CktTopic* topic)
{
    return topic->GetNodeList().GetCountOtherThanMarkers();
}

TEST_F(TopicUndoTest, RarerPropertiesAreFoundWhereverTheyCameFrom)
{
    CktTopic* topic = m_pSecond->GetFirstSubTopic();
    // The topic may already have children, so the totals are checked against this starting count
    // and not against zero.
    const size_t start = ChildCount(topic);
    std::set<CktXmlElement*> made;
    // Made in reverse order: each is found again, in the topic, under its own name.
    for (auto part = TopicParts().rbegin(); part != TopicParts().rend(); ++part) {
        SCOPED_TRACE(part->name);
        if (part->find) {
            // This has to run before get, which would make the property and spoil the check.
            EXPECT_EQ(part->find(topic), nullptr);
        }
        const size_t before = ChildCount(topic);
        CktXmlElement* property = part->get(topic);
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->GetParentElement(), topic);
        EXPECT_EQ(ChildCount(topic), before + 1);
        // A second request must return the same object; the one-child growth was checked just
        // above.
        EXPECT_EQ(part->get(topic), property);
        if (part->find) {
            EXPECT_EQ(part->find(topic), property);
        }
        // insert reports false for a pointer already in the set, so two entries that returned the
        // same object would fail here.
        EXPECT_TRUE(made.insert(property).second);
    }
    for (const SktTopicPart& part : TopicParts()) {
        SCOPED_TRACE(part.name);
        // Asked again once all the properties exist, each getter must still return an object from
        // the first loop. A newly made one would give a count of 0.
        EXPECT_EQ(made.count(part.get(topic)), 1u);
    }
    EXPECT_EQ(ChildCount(topic), start + TopicParts().size());

    // Removed (the removal runs the owner's hooks alone): gone, and made again on request.
    for (const SktTopicPart& part : TopicParts()) {
        SCOPED_TRACE(part.name);
        // The first loop made every property, so this get only fetches. With 17 entries each pass
        // starts at start + 17, falls to start + 16 on Delete and returns to start + 17, which
        // leaves the next pass the same conditions.
        CktXmlElement* property = part.get(topic);
        const size_t before = ChildCount(topic);
        property->Delete();
        EXPECT_EQ(ChildCount(topic), before - 1);
        if (part.find) {
            EXPECT_EQ(part.find(topic), nullptr);
        }
        // The old pointer is not used after Delete; only the parent and the count are checked for
        // the new property, not its address.
        CktXmlElement* again = part.get(topic);
        EXPECT_EQ(again->GetParentElement(), topic);
        EXPECT_EQ(ChildCount(topic), before);
    }
}

TEST_F(TopicUndoTest, RarerPropertiesPutBackByUndoAndReadFromAFileAreFound)
{
    CktTopic* topic = m_pSecond->GetFirstSubTopic();
    // Properties with a value, so that they are written.
    const auto edit = [this] {
        // The topic is looked up through the tree when the edit runs, while the outer pointer
        // serves the checks.
        CktTopic* edited = m_pSecond->GetFirstSubTopic();
        edited->GetHyperlinkProperty()->m_url.SetValue(CString(u"https://example.org/"));
        edited->GetBookmarkProperty()->m_name.SetValue(CString(u"Here"));
        edited->GetTaskProperty()->m_durationHours.SetValue(3u);
        edited->GetCustomControlStripDataProperty()->AddIcon(CString(u"urn:icon"));
        edited->GetBoundaryProperty()->AttachDataModelObject(CktBoundary::New(m_pMapContext));
    };
    // These checks can hold only while the edit is not in effect. They use the find calls because
    // a getter would make the missing property. The control strip data has no find call and so is
    // not checked here.
    MapModelTest::ExpectUndoAndRedo(m_pMap, edit, [topic] {
        EXPECT_EQ(topic->FindHyperlinkProperty(), nullptr);
        EXPECT_EQ(topic->FindBookmarkProperty(), nullptr);
        EXPECT_EQ(topic->FindTaskProperty(), nullptr);
        EXPECT_EQ(topic->FindBoundaryProperty(), nullptr);
    });
    // The elements found are the ones put back or read, and asking for them makes nothing.
    const auto expectFound = [](CktTopic* found) {
        // Taken before any lookup: where a getter is used below, a property that was not found
        // would be made and would show up in the final count.
        const size_t count = ChildCount(found);
        // An ASSERT inside a lambda leaves only the lambda, so the test itself goes on after a
        // failure here.
        ASSERT_NE(found->FindHyperlinkProperty(), nullptr);
        EXPECT_EQ(found->FindHyperlinkProperty()->m_url.GetValue(), CString(u"https://example.org/"));
        EXPECT_EQ(found->GetBookmarkProperty()->m_name.GetValue(), CString(u"Here"));
        EXPECT_EQ(found->GetTaskProperty()->m_durationHours.GetValue(), 3u);
        EXPECT_NE(found->GetCustomControlStripDataProperty()->GetIconHeadPosition(), nullptr);
        ASSERT_NE(found->FindBoundaryProperty(), nullptr);
        EXPECT_NE(found->FindBoundaryProperty()->GetBoundary(), nullptr);
        EXPECT_EQ(ChildCount(found), count);
    };
    // This is the pointer fetched before the edit, so the topic must still be the same live object
    // after undo and redo.
    expectFound(topic);

    CktXmlContext* context = nullptr;
    CktMap* read = ReadBack(m_pMap, MakeMapHost(), context);
    // Checked before Track, so that a failed read ends the test without passing on a null map.
    ASSERT_NE(read, nullptr);
    TrackContext(context);
    Track(read);
    // The walk leads to the counterpart of the edited topic: the first main topic, its sibling,
    // then that one's first sub-topic. Pointers into the original map say nothing about the copy.
    CktTopic* readTopic = Central(read)->GetFirstSubTopic()->GetNextSibling()->GetFirstSubTopic();
    ASSERT_NE(readTopic, nullptr);
    expectFound(readTopic);
    // Compared after expectFound has run on both maps, so this also shows that the lookups left no
    // difference in the written XML.
    EXPECT_EQ(XmlText(read), XmlText(m_pMap));
}

}  // namespace
}  // namespace TlDataModelTest
