// A topic's content members: placed in schema order whatever order they are made in, dropped
// while empty, written and read back with the bundled schemas, and the kinds of a tree read
// from a file.
#include "CktBookmarkProperty.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktCalloutFloatingTopicShapeProperty.h"
#include "CktCustomControlStripDataProperty.h"
#include "CktIconsGroupProperty.h"
#include "CktLabelFloatingTopicShapeProperty.h"
#include "CktMap.h"
#include "CktMapPart.h"
#include "CktSubTopicsProperty.h"
#include "CktTopicCollection.h"
#include "CktOffsetProperty.h"
#include "CktSubTopicShapeProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktSummaryTopicProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicProperty.h"
#include "CktTopicTagProperty.h"
#include "MapModelTestSupport.h"

namespace TlDataModelTest {
namespace {

using TopicContentTest = MapModelTest;

CktSubTopicsShapeProperty* Shape(CktTopic* topic)
{
    return topic->GetSubTopicsShapeProperty();
}

// Looks only at the direct children and stops at the first topic holder. Null means that there is
// no such holder; an empty holder still gives a topic, because GetTopic makes one.
CktTopic* FirstTopicIn(CktXmlElement* element)
{
    for (POSITION pos = element->GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = element->GetNextChild(pos);
        if (node->IsKindOf(&CktTopicProperty::classCktTopicProperty))
            return static_cast<CktTopicProperty*>(node)->GetTopic();
    }
    return nullptr;
}

TEST_F(TopicContentTest, MembersTakeTheirSchemaPlaceAndEmptyOnesAreNotWritten)
{
    CktMap* map = MakeMap();
    CktTopic* central = Central(map);
    // The members are made in the reverse of their schema order: strip, bookmark, offset. Written
    // in the order of making, the text would fail both comparisons below.
    central->GetCustomControlStripDataProperty()->AddIcon(CString(u"urn:test:icon"));
    central->GetBookmarkProperty()->m_name.SetValue(CString(u"Start"));
    central->GetOffsetProperty()->m_cx.SetValue(12.5f);
    // Asking for a member is enough to make it. The text, the sub-topic list and the icons are
    // made here but stay empty, so none of them may show up in the text.
    central->GetTextProperty();
    central->GetSubTopics();
    ASSERT_NE(nullptr, central->GetIconsProperty());
    // The direct getter and the way through the group must reach the same object, or icons added
    // one way would be missed by the other.
    EXPECT_EQ(central->GetIconsProperty(), central->GetIconsGroupProperty()->GetIconsProperty());
    const std::string xml = XmlText(map);
    const size_t offset = xml.find("<ap:Offset");
    const size_t bookmark = xml.find("<ap:Bookmark");
    const size_t strip = xml.find("<ap:CustomControlStripData");
    ASSERT_NE(std::string::npos, offset) << xml;
    EXPECT_LT(offset, bookmark);
    EXPECT_LT(bookmark, strip);
    EXPECT_EQ(std::string::npos, xml.find("<ap:Text")) << xml;
    EXPECT_EQ(std::string::npos, xml.find("<ap:SubTopics")) << xml;
    // The search has no element prefix, so any name containing "Icons" would be found. It is
    // case-sensitive, so the "urn:test:icon" set above doesn't match.
    EXPECT_EQ(std::string::npos, xml.find("Icons")) << xml;
}

TEST_F(TopicContentTest, ATreeIsReadBackEqualWithItsKinds)
{
    // The tree has one branch for each way of getting a kind: central, main, child, a callout on
    // the child and a floating topic on that callout; a label on the central topic with a
    // sub-topic; and a summary topic on main's boundary with a sub-topic.
    CktMap* map = MakeMap();
    CktTopic* central = Central(map);
    CktTopic* main = central->AddSubTopic(nullptr);
    main->GetOffsetProperty()->m_cx.SetValue(-40.0f);
    main->GetSubTopicsShapeProperty()->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
    CktTopic* child = main->AddSubTopic(nullptr);
    child->GetTopicTagProperty()->m_topicBookmark.SetValue(true);
    CktTopic* callout = child->AddFloatingTopic(nullptr);
    callout->AddFloatingTopic(nullptr);
    CktTopic* label = central->AddFloatingTopic(nullptr);
    label->AddSubTopic(nullptr);
    central->GetBookmarkProperty()->m_name.SetValue(CString(u"Start"));
    central->GetCustomControlStripDataProperty()->AddIcon(CString(u"urn:test:first"));
    central->GetCustomControlStripDataProperty()->AddIcon(CString(u"urn:test:second"));
    label->GetOffsetProperty()->m_offsetPriority.SetValue(3);
    Shape(label)->m_subTopicsDepth.SetValue(4);
    Shape(label)->m_subTopicsAlignmentDualVertical.SetValue(kSubTopicsAlignmentTop);
    CktBoundary* boundary = CktBoundary::New(m_pMapContext);
    main->GetBoundaryProperty()->AttachDataModelObject(boundary);
    CktTopic* summary = boundary->GetSummaryTopicProperty()->AddTopic(nullptr);
    summary->AddSubTopic(nullptr);
    EXPECT_EQ(0x0200, summary->GetTopicKind());
    EXPECT_EQ(boundary, summary->GetParentBoundary());
    // A boundary holds a single summary topic, so there is no sibling to go to.
    EXPECT_EQ(nullptr, summary->GetNextSibling());

    CktXmlContext* context = nullptr;
    CktFileFormatHost* host = MakeHost();
    CktMap* read = ReadBack(map, host, context);
    // Tracked before the null check, because a failing ASSERT leaves the test at once and the
    // context would then not be handed over.
    TrackContext(context);
    ASSERT_NE(nullptr, read);
    Track(read);
    // Equal text covers only what is written. The checks that follow ask the read objects
    // themselves, above all for the kinds, which depend on where a topic stands.
    EXPECT_EQ(XmlText(map), XmlText(read));

    CktTopic* readCentral = FirstTopicIn(read);
    ASSERT_NE(nullptr, readCentral);
    EXPECT_EQ(0x0001, readCentral->GetTopicKind());
    CktTopic* readMain = readCentral->GetFirstSubTopic();
    CktTopic* readChild = readMain->GetFirstSubTopic();
    CktTopic* readCallout = readChild->GetFirstFloatingTopic();
    CktTopic* readLabel = readCentral->GetFirstFloatingTopic();
    EXPECT_EQ(0x0010, readMain->GetTopicKind());
    // Levels don't count from the central topic: the child lies two steps below it and has level
    // 1.
    EXPECT_EQ(1u, readChild->GetLevel());
    EXPECT_TRUE(readChild->HasTopicTag());
    // The same AddFloatingTopic call gives different kinds depending on the parent: 0x1000 on a
    // sub-topic, and 0x4000 on a topic that is itself a callout.
    EXPECT_EQ(0x1000, readCallout->GetTopicKind());
    EXPECT_EQ(0x4000, readCallout->GetFirstFloatingTopic()->GetTopicKind());
    EXPECT_EQ(0x0020, readLabel->GetFirstSubTopic()->GetTopicKind());
    CktBoundary* readBoundary = readMain->GetBoundaryProperty()->GetBoundary();
    ASSERT_NE(nullptr, readBoundary);
    CktTopic* readSummary = readBoundary->GetSummaryTopicProperty()->GetTopic();
    ASSERT_NE(nullptr, readSummary);
    EXPECT_EQ(0x0200, readSummary->GetTopicKind());
    EXPECT_EQ(0x0080, readSummary->GetFirstSubTopic()->GetTopicKind());
    // The summary topic starts a branch of its own. Its sub-topic names it as main topic and as
    // the one defining the direction, not the main topic whose boundary holds it.
    EXPECT_EQ(readSummary, readSummary->GetFirstSubTopic()->GetMainTopic());
    EXPECT_EQ(readSummary, readSummary->GetFirstSubTopic()->GetDirectionDefiningTopic());
    // Comparing floats for equality works here because -40 has an exact binary form and loses
    // nothing on the way through the text.
    EXPECT_EQ(-40.0f, readMain->GetOffsetProperty()->GetCX());
    EXPECT_TRUE(readMain->GetSubTopicsShapeProperty()->HasOwnSubTopicsGrowth());
    EXPECT_EQ(CString(u"Start"), readCentral->GetBookmarkProperty()->m_name.GetValue());
    EXPECT_NE(nullptr, readCentral->GetCustomControlStripDataProperty()->GetIcon(CString(u"urn:test:second")));
    EXPECT_EQ(4u, Shape(readLabel)->GetSubTopicsDepth());
}

TEST_F(TopicContentTest, TheShapePropertyFollowsTheKind)
{
    CktMap* map = MakeMap();
    CktTopic* central = Central(map);
    CktTopic* label = central->AddFloatingTopic(nullptr);
    // Made with the same call as the label, but on a sub-topic of the central topic instead of the
    // central topic itself; that alone makes it a callout.
    CktTopic* callout = central->AddSubTopic(nullptr)->AddFloatingTopic(nullptr);
    // The casts bring both sides to the common base pointer, so the check compares the identity of
    // the object whatever its shape class.
    EXPECT_EQ(static_cast<CktDataModelProperty*>(central->GetSubTopicShapeProperty()), central->GetTopicShapeProperty());
    EXPECT_EQ(static_cast<CktDataModelProperty*>(label->GetLabelFloatingTopicShapeProperty()), label->GetTopicShapeProperty());
    EXPECT_EQ(static_cast<CktDataModelProperty*>(callout->GetCalloutFloatingTopicShapeProperty()), callout->GetTopicShapeProperty());
    CktTopic* loose = CktTopic::New(m_pMapContext);
    Track(loose);
    // A topic outside any map has no place to take a kind from, and so no shape property to
    // choose.
    EXPECT_EQ(nullptr, loose->GetTopicShapeProperty());
}

TEST_F(TopicContentTest, EveryObjectOfASubtreeEntersAndLeavesTheDocument)
{
    CktMap* map = MakeDocumentMap();
    CktTopic* central = Central(map);
    // The whole subtree is built before it joins the map, so that a single AddTail has to bring in
    // the child, the callout, the boundary and the summary topic as well.
    CktTopic* main = CktTopic::New(m_pMapContext);
    CktTopic* child = main->AddSubTopic(nullptr);
    CktTopic* callout = child->AddFloatingTopic(nullptr);
    CktBoundary* boundary = CktBoundary::New(m_pMapContext);
    child->GetBoundaryProperty()->AttachDataModelObject(boundary);
    CktTopic* summary = boundary->GetSummaryTopicProperty()->AddTopic(nullptr);
    // Finding nothing yet shows that the later hits come from entering the document, not from the
    // making of the object.
    EXPECT_EQ(nullptr, m_pMapHost->FindDataModelObjectById(child->GetObjectId()));

    central->GetSubTopics()->AddTail(main);
    for (CktDataModelObject* object : std::initializer_list<CktDataModelObject*>{main, child, callout, boundary, summary})
        EXPECT_EQ(object, m_pMapHost->FindDataModelObjectById(object->GetObjectId()));
    EXPECT_EQ(0x0200, summary->GetTopicKind());

    const CktId summaryId = summary->GetObjectId();
    // The removal takes main out without deleting it: the callout is still asked for its id below,
    // and main, now held by no list, goes to Track.
    central->GetSubTopics()->RemoveAt(central->GetSubTopics()->Find(main));
    EXPECT_EQ(nullptr, m_pMapHost->FindDataModelObjectById(summaryId));
    EXPECT_EQ(nullptr, m_pMapHost->FindDataModelObjectById(callout->GetObjectId()));
    Track(main);
}

TEST_F(TopicContentTest, ATopicKeepsForeignXmlInItsCustomProperties)
{
    CktMap* map = MakeMap();
    CktTopic* topic = Central(map)->AddSubTopic(nullptr);
    AddPicture(topic, 10, 3);
    topic->GetOffsetProperty()->m_cx.SetValue(1.0f);
    EXPECT_TRUE(topic->HasCustomProperty(CString(PictureNamespaceUri)));
    // The picture lies in a namespace of its own, whose schema is added to the context before the
    // text is made.
    AddFixtureSchema(m_pMapContext, PictureNamespaceUri, "Documents/TestPicture.xsd");
    const std::string xml = XmlText(map);
    // A missing "Custom" would give npos, the largest size_t, and fail the comparison, so this
    // checks that it's there as well as its place.
    EXPECT_LT(xml.find("Custom"), xml.find("<ap:Offset")) << xml;
}

TEST_F(TopicContentTest, AReducedReadSkipsTheTopicTree)
{
    CktMap* map = MakeMap();
    Central(map)->AddSubTopic(nullptr)->AddSubTopic(nullptr);
    CktMap* read = ReadBackReduced(map);
    ASSERT_NE(nullptr, read);
    CktTopicProperty* holder = read->GetTopicProperty();
    // This has to come before GetTopic, which would put a new topic into the holder. The topic
    // made on the next line is empty, so nothing of the skipped tree has reached it.
    EXPECT_EQ(nullptr, holder->FindTopic());
    EXPECT_TRUE(holder->GetTopic()->GetSubTopics()->IsEmpty());
}

TEST_F(TopicContentTest, AttachingAListReplacesTheOneHeldAndRefreshesTheKinds)
{
    CktTopic* central = Central(MakeMap());
    CktTopic* old = central->AddSubTopic(nullptr);
    CktSubTopicsProperty* list = CktSubTopicsProperty::New(m_pMapContext);
    CktTopic* moved = CktTopic::New(m_pMapContext);
    // The topic is added while the list has no owner, so its kind is still 0. Attaching the list
    // must therefore refresh the topics already in it, which takes this one to 0x0010.
    list->GetTopicCollection()->AddTail(moved);
    EXPECT_EQ(0, moved->GetTopicKind());
    central->AttachSubTopicsProperty(list);
    // The replaced list goes together with its topics, so pointers to them must not be used after
    // an attach.
    EXPECT_TRUE(old->IsDeleted());
    // The list passed in is itself taken over, not copied, so the caller's pointer still refers to
    // the list in use.
    EXPECT_EQ(list, central->GetSubTopicsProperty());
    EXPECT_EQ(0x0010, moved->GetTopicKind());
    EXPECT_EQ(moved, central->GetFirstSubTopic());
}

TEST_F(TopicContentTest, TopicsOfAMapPartHaveNoKind)
{
    // The same calls under a map would give the kinds 0x0001 and 0x0010. Under a map part both
    // stay 0, and with no kind there is neither a level nor a shape property.
    CktMapPart* part = CktMapPart::New(m_pMapContext);
    Track(part);
    CktTopic* top = part->GetTopicProperty()->GetTopic();
    CktTopic* sub = top->AddSubTopic(nullptr);
    EXPECT_EQ(0, top->GetTopicKind());
    EXPECT_EQ(0, sub->GetTopicKind());
    EXPECT_EQ(CktTopic::NoLevel, sub->GetLevel());
    EXPECT_EQ(nullptr, sub->GetTopicShapeProperty());
    EXPECT_EQ(nullptr, sub->GetNextSibling());
}

}  // namespace
}  // namespace TlDataModelTest
