// Drags over a map view driven headless through the controller's drag entry points, as the
// window's drag loop calls them: a topic dragged with the mouse and dropped into another, a drop
// beside itself, callouts re-attached after resting, copies with Option, drags from elsewhere,
// leaving the view, and the feedback each move shows.
#include "Commands/CommandTestFixture.h"
#include "RecordingHostView.h"

#include "CktAppDataModelUtilities.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktDataSource.h"
#include "CktDesktopPasteboard.h"
#include "CktDocument.h"
#include "CktDragView.h"
#include "CktTopicMapViewCache.h"
#include "CktHitTestDropZoneResult.h"
#include "CktHitTestResult.h"
#include "CktIconsProperty.h"
#include "CktHyperlink.h"
#include "CktHyperlinkProperty.h"
#include "CktImage.h"
#include "CktLaunchSafety.h"
#include "CktImageDataProperty.h"
#include "CktXmlByteArray.h"
#include "CktImageProperty.h"
#include "CktMacMapViewController.h"
#include "CktMapViewDndManager.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewStateIds.h"
#include "CktMemoryPasteboard.h"
#include "CktOffsetProperty.h"
#include "CktStartDragCommand.h"
#include "CktTaskProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicLayoutCommand.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ThoughtLoomTest {
namespace StateDragAndDropTests {

namespace States = CktMapViewStates;
namespace Keys = CktMapViewKeys;

// The desktop's drag loop: the dragged items go onto the drag pasteboard, then the test's
// gesture runs over a view before the loop returns what the drop did.
class LoopDragView : public CktDragView {
public:
    uint32_t RunDrag(const std::vector<CktPasteboardItem>& items, const std::vector<unsigned char>&, const float[4]) override
    {
        pasteboard.Write(items);
        ++drags;
        return gesture ? gesture() : 0;
    }

    CktMemoryPasteboard pasteboard;
    std::function<uint32_t()> gesture;
    int drags = 0;
};

class CktStateDragAndDropTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        RemoveMapView();
        m_aId = Add(m_central, u"Alpha")->GetObjectId();
        m_bId = Add(m_central, u"Bravo")->GetObjectId();
        m_cId = Add(m_central, u"Charlie")->GetObjectId();
        Add(FindTopic(m_aId), u"A1");
        ShowInMapView(&m_host);
        m_controller->Refresh();
        m_host.m_visible = CktFloatRect(-400.0f, -300.0f, 800.0f, 600.0f);
        m_host.ClearRecords();
        CktDataSource::SetDragView(&m_loop);
        m_info.SetPasteboard(&m_loop.pasteboard);
    }
    void TearDown() override
    {
        CktDataSource::SetDragView(nullptr);
        CommandTestFixture::TearDown();
    }

    int32_t State() { return m_controller->GetCurrentStateId(); }
    CktMapViewDndManager* Dnd() { return m_controller->GetInteractionManagers()->GetDndManager(); }
    CktFloatRect Bounds(const CktId& id) { return m_controller->GetObjectBounds(FindTopic(id)); }
    CktFloatPoint Centre(const CktId& id) { return CktFloatPoint{Bounds(id).GetMidX(), Bounds(id).GetMidY()}; }
    CktFloatPoint At(const CktId& id, float fx, float fy)
    {
        const CktFloatRect r = Bounds(id);
        return CktFloatPoint{r.x + fx * r.width, r.y + fy * r.height};
    }
    // A point of the topic's content area, where its drop zones lie.
    CktFloatPoint InContent(const CktId& id, float fx, float fy)
    {
        const CktFloatRect r = CktAppDataModelUtilities::GetTopicInnerRect(*m_controller->GetTopicViewCache(FindTopic(id)));
        return CktFloatPoint{r.x + fx * r.width, r.y + fy * r.height};
    }
    // A small PNG as the topic's picture.
    CktImage* AddPicture(const CktId& id)
    {
        const std::vector<uint8_t> png = TestSupport::MakePng(4, 3, std::vector<uint32_t>(12, 0x0000FFFF), 72.0);
        CktImage* image = FindTopic(id)->GetImageProperty()->AddImage(nullptr);
        CktXmlByteArray bytes;
        bytes.SetCount(png.size());
        std::copy(png.begin(), png.end(), bytes.GetData());
        image->GetImageDataProperty()->SetData(bytes);
        image->GetImageDataProperty()->m_imageType.SetValue(kImageTypePngImage);
        return image;
    }
    int32_t Over(const CktFloatPoint& p, uint32_t modifiers = 0)
    {
        m_host.m_modifiers = modifiers;
        return m_controller->OnDragOver(&m_info, 1, p.x, p.y);
    }
    bool Drop(const CktFloatPoint& p, uint32_t modifiers = 0)
    {
        m_host.m_modifiers = modifiers;
        return m_controller->OnDrop(&m_info, 1, p.x, p.y);
    }
    // Presses on the topic and moves away: the drag starts once the move has been handled.
    void DragWithMouse(const CktId& id)
    {
        const CktFloatPoint p = Centre(id);
        m_controller->OnMouseMove(0, p.x, p.y);
        m_host.m_leftButtonDown = true;
        m_controller->OnLButtonDown(0, p.x, p.y);
        m_controller->OnMouseMove(0, p.x + 8.0f, p.y + 8.0f);
        m_host.m_leftButtonDown = false;
    }
    // The same drag started by the command, on the topic.
    uint32_t DragTopic(const CktId& id)
    {
        CktStartDragCommand drag(m_document.get(), FindTopic(id));
        Run(&drag);
        return drag.GetDropEffect();
    }

    // A point of the topic where the hit test finds an element of the class with the part.
    template <class Element>
    bool FindHit(const CktId& id, uint32_t part, CktFloatPoint& found)
    {
        const CktFloatRect r = Bounds(id);
        for (float y = r.y; y <= r.GetMaxY(); y += 0.25f)
            for (float x = r.x; x <= r.GetMaxX(); x += 0.25f) {
                CktHitTestResult hit;
                const CktFloatPoint p{x, y};
                if (m_controller->HitTest(&p, hit) && dynamic_cast<Element*>(hit.m_pElement) != nullptr && hit.m_partCode == part) {
                    found = p;
                    return true;
                }
            }
        return false;
    }
    // Presses at the point and moves away.
    void DragWithMouseFrom(const CktFloatPoint& p)
    {
        m_controller->OnMouseMove(0, p.x, p.y);
        m_host.m_leftButtonDown = true;
        m_controller->OnLButtonDown(0, p.x, p.y);
        m_controller->OnMouseMove(0, p.x + 3.0f, p.y + 3.0f);
        m_host.m_leftButtonDown = false;
    }

    CktRecordingHostView m_host;
    LoopDragView m_loop;
    CktDataSource m_info;
    CktId m_aId, m_bId, m_cId;
};

// Press on Alpha, move, and the drag loop carries it over Bravo: the state follows the drag,
// shows Bravo as the parent with the insertion bar beside it, and the drop moves the branch
// under Bravo in one undo step.
TEST_F(CktStateDragAndDropTest, ATopicDraggedWithTheMouseMovesIntoAnotherTopic)
{
    const std::string before = Xml();
    int32_t answer = -1;
    bool dropped = false;
    int32_t stateDuring = -1;
    CktFloatRect marker;
    CktDataModelObject* target = nullptr;
    m_loop.gesture = [&]() -> uint32_t {
        const CktFloatPoint start = Centre(m_aId);
        m_controller->OnDragEnter(&m_info, 1, start.x, start.y);
        stateDuring = State();
        answer = Over(At(m_bId, 0.9f, 0.5f));
        target = Dnd()->GetDropTarget();
        marker = Dnd()->GetInsertionRect();
        dropped = Drop(At(m_bId, 0.9f, 0.5f));
        return dropped ? uint32_t{CktDragView::kDropEffectMove} : 0u;
    };
    DragWithMouse(m_aId);
    EXPECT_EQ(1, m_loop.drags);
    EXPECT_EQ(States::kDragAndDrop, stateDuring);
    EXPECT_EQ(1, answer);
    EXPECT_EQ(FindTopic(m_bId), target);
    // A 25 x 4 bar to the right of Bravo.
    EXPECT_FLOAT_EQ(25.0f, marker.width);
    EXPECT_FLOAT_EQ(4.0f, marker.height);
    EXPECT_GT(marker.x, Bounds(m_bId).GetMaxX());
    EXPECT_TRUE(dropped);
    EXPECT_EQ("(Bravo(Alpha(A1)),Charlie)", Tree(m_central));
    EXPECT_EQ(nullptr, FindTopic(m_aId));
    EXPECT_FALSE(Dnd()->IsDragInProgress());
    EXPECT_NE(States::kDragAndDrop, State());
    EXPECT_EQ(1u, UndoCount());
    Undo();
    EXPECT_EQ("", Difference(before, Xml()));
}

// An icon or a task value pressed on a topic and dragged onto another topic puts the same value
// on it: the drag carries a marker of its own, is a copy (the topic it came from keeps its
// icon), and the drop is one undo step.
TEST_F(CktStateDragAndDropTest, AnIconOrATaskValueDraggedOffATopicLandsOnAnother)
{
    CktTopic* alpha = FindTopic(m_aId);
    alpha->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(7), false, 0);
    alpha->GetTaskProperty()->m_taskPriority.SetValue(static_cast<EktTaskPriority>(2));
    m_controller->Layout();
    CktFloatPoint icon;
    CktFloatPoint priority;
    ASSERT_TRUE(FindHit<CktIconsProperty>(m_aId, 0, icon));
    ASSERT_TRUE(FindHit<CktTaskProperty>(m_aId, 0, priority));
    const struct {
        const char* name;
        CktFloatPoint from;
        std::function<bool(CktTopic*)> carries;
    } cases[] = {
        {"icon", icon,
         [](CktTopic* topic) {
             EktIconType type{};
             return topic->FindIconsProperty() != nullptr && topic->FindIconsProperty()->FindStockIconAt(0, type) && type == 7;
         }},
        {"priority", priority,
         [](CktTopic* topic) {
             return topic->FindTaskProperty() != nullptr && topic->FindTaskProperty()->m_taskPriority.GetValue() == 2;
         }},
    };
    int drags = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = Xml();
        const size_t undos = UndoCount();
        int32_t answer = -1;
        bool markers = false;
        m_loop.gesture = [&]() -> uint32_t {
            m_controller->OnDragEnter(&m_info, 1, c.from.x, c.from.y);
            markers = Dnd()->CarriesMarkers();
            answer = Over(Centre(m_bId));
            return Drop(Centre(m_bId)) ? uint32_t{CktDragView::kDropEffectCopy} : 0u;
        };
        const CktFloatRect bravo = Bounds(m_bId);
        DragWithMouseFrom(c.from);
        EXPECT_EQ(++drags, m_loop.drags);
        // The topic that took the marker stays where it was.
        m_controller->Layout();
        EXPECT_FLOAT_EQ(bravo.x, Bounds(m_bId).x);
        EXPECT_FLOAT_EQ(bravo.y, Bounds(m_bId).y);
        EXPECT_TRUE(markers);
        EXPECT_EQ(2, answer);
        EXPECT_TRUE(c.carries(FindTopic(m_bId)));
        EXPECT_TRUE(c.carries(FindTopic(m_aId)));
        EXPECT_EQ("(Alpha(A1),Bravo,Charlie)", Tree(m_central));
        EXPECT_EQ(undos + 1, UndoCount());
        Undo();
        EXPECT_EQ("", Difference(before, Xml()));
        m_controller->Layout();
    }
}

// Option turns the move into a copy; a drag whose data came from elsewhere is always a copy
// and never takes anything away.
TEST_F(CktStateDragAndDropTest, OptionCopiesAndDataFromElsewhereIsCopied)
{
    m_loop.gesture = [&]() -> uint32_t {
        m_controller->OnDragEnter(&m_info, 1, 0.0f, 0.0f);
        EXPECT_EQ(2, Over(At(m_bId, 0.9f, 0.5f), Keys::kOptionFlag));
        return Drop(At(m_bId, 0.9f, 0.5f), Keys::kOptionFlag) ? uint32_t{CktDragView::kDropEffectCopy} : 0u;
    };
    EXPECT_EQ(CktDragView::kDropEffectCopy, DragTopic(m_aId));
    // With Option the drop goes in as sub-topics.
    EXPECT_EQ("(Alpha(A1),Bravo(Alpha(A1)),Charlie)", Tree(m_central));

    // Text from another program: copied in as a topic, the answer is copy.
    CktMemoryPasteboard other;
    other.Write({CktPasteboardItem{CktDataSource::GetFormatType(CktDataSource::FormatString), {'Z', 'u', 'l', 'u'}, {}}});
    CktDataSource info;
    info.SetPasteboard(&other);
    m_controller->OnDragEnter(&info, 1, 0.0f, 0.0f);
    const CktFloatPoint p = At(m_cId, 0.9f, 0.5f);
    EXPECT_EQ(2, m_controller->OnDragOver(&info, 1, p.x, p.y));
    EXPECT_TRUE(m_controller->OnDrop(&info, 1, p.x, p.y));
    EXPECT_EQ("(Alpha(A1),Bravo(Alpha(A1)),Charlie(Zulu))", Tree(m_central));
}

// Files dropped from the file manager: a topic linked to each file, or a topic showing the one
// picture file dropped; either is a copy.
TEST_F(CktStateDragAndDropTest, FilesFromTheFileManagerBecomeLinkedTopicsOrAPicture)
{
    const std::string folder = testing::TempDir() + "/" + std::to_string(getpid());
    const std::string notes = folder + "-notes.txt";
    const std::string photo = folder + "-photo";
    std::ofstream(notes) << "notes";
    const std::vector<uint8_t> png = TestSupport::MakePng(4, 3, std::vector<uint32_t>(12, 0x0000FFFF), 72.0);
    std::ofstream(photo, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    auto dropFiles = [&](const std::vector<std::string>& paths, const CktId& target) {
        CktMemoryPasteboard files;
        CktPasteboardItem item{CktPasteboard::TypeFileNames, {}, {}};
        for (const std::string& path : paths)
            item.fileNames.emplace_back(path.c_str(), static_cast<unsigned long>(path.size()));
        files.Write({item});
        CktDataSource info;
        info.SetPasteboard(&files);
        m_controller->OnDragEnter(&info, 1, 0.0f, 0.0f);
        const CktFloatPoint p = At(target, 0.9f, 0.5f);
        EXPECT_EQ(2, m_controller->OnDragOver(&info, 1, p.x, p.y));
        EXPECT_TRUE(m_controller->OnDrop(&info, 1, p.x, p.y));
    };

    dropFiles({notes, photo}, m_cId);
    CktTopic* charlie = FindTopic(m_cId);
    ASSERT_EQ(2u, charlie->GetSubTopics()->GetCount());
    CktTopic* linked = charlie->GetSubTopics()->GetHead();
    EXPECT_EQ(notes.substr(notes.rfind('/') + 1), Text(linked));
    ASSERT_NE(nullptr, linked->FindHyperlinkProperty());
    EXPECT_NE(std::string::npos, linked->FindHyperlinkProperty()->m_url.GetValue().GetUTF8().find("-notes.txt"));

    dropFiles({photo}, m_bId);
    CktTopic* bravo = FindTopic(m_bId);
    ASSERT_EQ(1u, bravo->GetSubTopics()->GetCount());
    CktImageProperty* picture = bravo->GetSubTopics()->GetHead()->FindImageProperty();
    ASSERT_NE(nullptr, picture);
    EXPECT_NE(nullptr, picture->GetImage());
    std::remove(notes.c_str());
    std::remove(photo.c_str());
}

// A file dropped on a topic links the topic to it whatever its path holds (blanks, letters
// past ASCII, "#", "%"); nothing is added to the topic's text.
TEST_F(CktStateDragAndDropTest, AFileDroppedOnATopicLinksItWhateverItsPathHolds)
{
    const std::string folder = testing::TempDir() + "/drop-paths-" + std::to_string(getpid());
    ASSERT_EQ(0, ::mkdir(folder.c_str(), 0700));
    const char* const names[] = {"plain.txt",   "notes Caf\u00E9.txt", "50% off.txt", "a%20b.txt",
                                 "#1 list.txt", "x#y#z.txt",            "\u65E5\u672C \u30E1\u30E2.txt", "two  blanks .md"};
    for (const char* name : names) {
        const std::string path = folder + "/" + name;
        SCOPED_TRACE(path);
        std::ofstream(path) << "notes";
        CktTopic* charlie = FindTopic(m_cId);
        charlie->GetHyperlinkProperty()->RemoveHyperlink();
        m_controller->Refresh();
        CktMemoryPasteboard files;
        files.Write({CktPasteboardItem{CktPasteboard::TypeFileNames, {}, {CString(path.c_str(), static_cast<unsigned long>(path.size()))}}});
        CktDataSource info;
        info.SetPasteboard(&files);
        m_controller->OnDragEnter(&info, 1, 0.0f, 0.0f);
        const CktFloatPoint p = InContent(m_cId, 0.5f, 0.5f);
        m_controller->OnDragOver(&info, 1, p.x, p.y);
        EXPECT_TRUE(m_controller->OnDrop(&info, 1, p.x, p.y));
        charlie = FindTopic(m_cId);
        EXPECT_EQ("Charlie", Text(charlie));
        EXPECT_EQ(0u, charlie->GetSubTopics()->GetCount());
        std::unique_ptr<CktHyperlink> link(CktHyperlink::CreateFromHyperlinkProperty(m_document.get(), charlie->FindHyperlinkProperty()));
        ASSERT_NE(nullptr, link);
        // A path a stored link cannot hold as it is travels as its file URL.
        const CString linked = link->GetHyperlinkKind() == CktHyperlink::kFilePathKind ? link->GetFilePath()
                                                                                       : CktLaunchSafety::LocalFilePath(link->GetAddress());
        EXPECT_EQ(path, linked.GetUTF8());
        std::remove(path.c_str());
    }
    ::rmdir(folder.c_str());
}

// What another program's drag offers, counting every question asked of it.
class CountingDragOffer : public TlDataOffer {
public:
    explicit CountingDragOffer(std::vector<TlClipboardItem> items) : m_items(std::move(items)) {}
    std::vector<std::string> GetTargets() override
    {
        ++m_targetQuestions;
        std::vector<std::string> targets;
        for (const TlClipboardItem& item : m_items)
            targets.push_back(item.target);
        return targets;
    }
    bool Read(const std::string& target, std::vector<unsigned char>& data) override
    {
        ++m_reads[target];
        for (const TlClipboardItem& item : m_items)
            if (item.target == target) {
                data = item.data;
                return true;
            }
        return false;
    }
    int MostReads() const
    {
        int most = 0;
        for (const auto& [target, count] : m_reads)
            most = std::max(most, count);
        return most;
    }

    std::vector<TlClipboardItem> m_items;
    std::map<std::string, int> m_reads;
    int m_targetQuestions = 0;
};

// A drag from another program reads each flavour once while it moves, however many motions
// ask, and once more at the drop: a one-line link list and a list of 3,000 files alike.
TEST_F(CktStateDragAndDropTest, ADragFromElsewhereReadsEachFlavourOnceForTheMotionsAndOnceAtTheDrop)
{
    const std::string link = "https://example.org/page";
    std::string files;
    for (int index = 0; index < 3000; ++index)
        files += "file:///tmp/drag-" + std::to_string(index) + ".txt\r\n";
    std::vector<unsigned char> mozUrl;
    for (const char c : link + "\nExample") {
        mozUrl.push_back(static_cast<unsigned char>(c));
        mozUrl.push_back(0);
    }
    const std::vector<std::vector<TlClipboardItem>> drags = {
        {{"text/x-moz-url", mozUrl}, {"text/uri-list", std::vector<unsigned char>(link.begin(), link.end())},
         {"UTF8_STRING", std::vector<unsigned char>(link.begin(), link.end())}},
        {{"text/uri-list", std::vector<unsigned char>(files.begin(), files.end())}, {"text/plain", {'x'}}},
    };
    for (const std::vector<TlClipboardItem>& items : drags) {
        SCOPED_TRACE(items.front().target);
        const uint32_t before = FindTopic(m_cId)->GetSubTopics()->GetCount();
        CountingDragOffer offer(items);
        std::unique_ptr<CktDesktopPasteboard> pasteboard = CktDesktopPasteboard::ForDrag(&offer);
        CktDataSource info;
        info.SetPasteboard(pasteboard.get());
        m_controller->OnDragEnter(&info, 1, 0.0f, 0.0f);
        // Over empty paper, across Bravo and onto Charlie, as a pointer moves.
        for (int step = 0; step < 120; ++step) {
            const CktId& over = step < 40 ? m_aId : step < 80 ? m_bId : m_cId;
            const CktFloatPoint p = At(over, 0.2f + 0.005f * static_cast<float>(step % 40), step < 20 ? -2.0f : 0.5f);
            m_controller->OnDragOver(&info, 1, p.x, p.y);
        }
        EXPECT_GE(offer.m_targetQuestions, 1);
        EXPECT_LE(offer.m_targetQuestions, 1);
        EXPECT_LE(offer.MostReads(), 1);
        // The view forgets what it kept before the drop, which reads anew.
        pasteboard->ForgetTargets();
        const CktFloatPoint p = At(m_cId, 0.9f, 0.5f);
        EXPECT_TRUE(m_controller->OnDrop(&info, 1, p.x, p.y));
        EXPECT_LE(offer.m_targetQuestions, 2);
        EXPECT_LE(offer.MostReads(), 2);
        EXPECT_LT(before, FindTopic(m_cId)->GetSubTopics()->GetCount());
    }
}

// Files dragged together from a file manager that offers their addresses as text too, one line
// each: every topic takes its own file's line, linked to its own file.
TEST_F(CktStateDragAndDropTest, FilesDroppedTogetherEachTakeTheirOwnLineOfTheOfferedText)
{
    for (const int count : {3, 1000}) {
        SCOPED_TRACE(count);
        std::string list, text;
        for (int index = 0; index < count; ++index) {
            const std::string address = "file:///tmp/together-" + std::to_string(index) + ".txt";
            list += address + "\r\n";
            text += address + "\n";
        }
        CountingDragOffer offer({{"text/uri-list", std::vector<unsigned char>(list.begin(), list.end())},
                                 {"text/plain", std::vector<unsigned char>(text.begin(), text.end())}});
        std::unique_ptr<CktDesktopPasteboard> pasteboard = CktDesktopPasteboard::ForDrag(&offer);
        CktDataSource info;
        info.SetPasteboard(pasteboard.get());
        CktTopic* target = FindTopic(count == 3 ? m_cId : m_bId);
        m_controller->OnDragEnter(&info, 1, 0.0f, 0.0f);
        const CktFloatPoint p = At(target->GetObjectId(), 0.9f, 0.5f);
        m_controller->OnDragOver(&info, 1, p.x, p.y);
        ASSERT_TRUE(m_controller->OnDrop(&info, 1, p.x, p.y));
        target = FindTopic(target->GetObjectId());
        ASSERT_EQ(static_cast<uint32_t>(count), target->GetSubTopics()->GetCount());
        int index = 0;
        for (POSITION position = target->GetSubTopics()->GetHeadPosition(); position != nullptr; ++index) {
            CktTopic* topic = target->GetSubTopics()->GetNext(position);
            const std::string name = "together-" + std::to_string(index) + ".txt";
            EXPECT_EQ("file:///tmp/" + name, Text(topic));
            ASSERT_NE(nullptr, topic->FindHyperlinkProperty());
            EXPECT_NE(std::string::npos, topic->FindHyperlinkProperty()->m_url.GetValue().GetUTF8().find(name));
            if (HasFailure())
                break;
        }
    }
}

// A topic's picture dragged onto another topic moves there.
TEST_F(CktStateDragAndDropTest, APictureDraggedOntoAnotherTopicMovesThere)
{
    CktImage* image = AddPicture(m_aId);
    m_controller->Refresh();
    const std::string before = Xml();
    m_loop.gesture = [&]() -> uint32_t {
        m_controller->OnDragEnter(&m_info, 1, 0.0f, 0.0f);
        const int32_t answer = Over(At(m_bId, 0.5f, 0.5f));
        EXPECT_EQ(1, answer);
        return Drop(At(m_bId, 0.5f, 0.5f)) ? uint32_t{CktDragView::kDropEffectMove} : 0u;
    };
    CktStartDragCommand drag(m_document.get(), image);
    RunAndCheckUndo(&drag);
    EXPECT_EQ(CktDragView::kDropEffectMove, drag.GetDropEffect());
    CktImageProperty* moved = FindTopic(m_bId)->FindImageProperty();
    ASSERT_NE(nullptr, moved);
    ASSERT_NE(nullptr, moved->GetImage());
    EXPECT_TRUE(FindTopic(m_aId)->FindImageProperty() == nullptr || FindTopic(m_aId)->FindImageProperty()->GetImage() == nullptr);

    // Dropped on the left of its own topic, the picture goes left of the text.
    m_controller->Refresh();
    CktImage* shown = moved->GetImage();
    m_loop.gesture = [&]() -> uint32_t {
        m_controller->OnDragEnter(&m_info, 1, 0.0f, 0.0f);
        EXPECT_EQ(1, Over(InContent(m_bId, 0.1f, 0.5f)));
        return Drop(InContent(m_bId, 0.1f, 0.5f)) ? uint32_t{CktDragView::kDropEffectMove} : 0u;
    };
    CktStartDragCommand again(m_document.get(), shown);
    Run(&again);
    EXPECT_EQ(shown, FindTopic(m_bId)->FindImageProperty()->GetImage());
    CktTopicLayoutCommand layout(m_document.get(), FindTopic(m_bId));
    EXPECT_EQ(2, static_cast<int>(layout.GetTextImagePosition()));
}

// A picture dropped on a side of another topic's content lands on that side of its text.
TEST_F(CktStateDragAndDropTest, APictureDroppedOnASideOfAnotherTopicLandsOnThatSide)
{
    AddPicture(m_aId);
    struct Case {
        const char* side;
        float fx, fy;
        int position;  // of the picture against the text
    };
    const Case cases[] = {{"left", 0.1f, 0.5f, 2}, {"right", 0.9f, 0.5f, 1}, {"upper", 0.5f, 0.1f, 4}, {"lower", 0.5f, 0.9f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        m_controller->Refresh();
        CktImage* dragged = FindTopic(m_aId)->FindImageProperty()->GetImage();
        ASSERT_NE(nullptr, dragged);
        m_loop.gesture = [&]() -> uint32_t {
            m_controller->OnDragEnter(&m_info, 1, 0.0f, 0.0f);
            EXPECT_EQ(1, Over(InContent(m_bId, c.fx, c.fy)));
            return Drop(InContent(m_bId, c.fx, c.fy)) ? uint32_t{CktDragView::kDropEffectMove} : 0u;
        };
        CktStartDragCommand drag(m_document.get(), dragged);
        Run(&drag);
        ASSERT_NE(nullptr, FindTopic(m_bId)->FindImageProperty());
        ASSERT_NE(nullptr, FindTopic(m_bId)->FindImageProperty()->GetImage());
        CktTopicLayoutCommand layout(m_document.get(), FindTopic(m_bId));
        EXPECT_EQ(c.position, static_cast<int>(layout.GetTextImagePosition()));
        Undo();
    }
}

// Leaving the view ends the drag and its feedback; over nothing it can take, the answer is no
// drop and the drop changes nothing.
TEST_F(CktStateDragAndDropTest, LeavingTheViewOrDroppingWhereNothingFitsChangesNothing)
{
    const std::string before = Xml();
    m_loop.gesture = [&]() -> uint32_t {
        m_controller->OnDragEnter(&m_info, 1, 0.0f, 0.0f);
        Over(At(m_bId, 0.9f, 0.5f));
        EXPECT_TRUE(Dnd()->IsDragInProgress());
        m_controller->OnDragLeave();
        EXPECT_FALSE(Dnd()->IsDragInProgress());
        EXPECT_EQ(nullptr, Dnd()->GetDropTarget());
        EXPECT_NE(States::kDragAndDrop, State());
        return 0;
    };
    EXPECT_EQ(0u, DragTopic(m_aId));
    EXPECT_EQ("", Difference(before, Xml()));

    // Unreadable data: no drop anywhere.
    CktMemoryPasteboard other;
    other.Write({CktPasteboardItem{"application/x-unknown", {1, 2, 3}, {}}});
    CktDataSource info;
    info.SetPasteboard(&other);
    m_controller->OnDragEnter(&info, 1, 0.0f, 0.0f);
    const CktFloatPoint p = At(m_bId, 0.9f, 0.5f);
    EXPECT_EQ(0, m_controller->OnDragOver(&info, 1, p.x, p.y));
    EXPECT_FALSE(m_controller->OnDrop(&info, 1, p.x, p.y));
    EXPECT_EQ("", Difference(before, Xml()));
    EXPECT_NE(States::kDragAndDrop, State());
}

// A dragged callout keeps its owner until the pointer rests a second on another possible
// owner, which then becomes the owner; moving on to another target disarms the rest.
TEST_F(CktStateDragAndDropTest, RestingOnATopicMakesItTheOwnerOfADraggedCallout)
{
    CktTopic* callout = FindTopic(m_cId)->AddFloatingTopic(nullptr);
    callout->GetOffsetProperty()->SetOffset(10.0f, 25.0f);
    m_controller->Layout();
    m_loop.gesture = [&]() -> uint32_t {
        m_controller->OnDragEnter(&m_info, 1, 0.0f, 0.0f);
        EXPECT_TRUE(Dnd()->CarriesCallout());
        EXPECT_EQ(FindTopic(m_cId), Dnd()->GetCalloutOwner());
        // Over the central topic: the rest timer is armed for it.
        EXPECT_NE(0, Over(CktFloatPoint{0.0f, 0.0f}));
        EXPECT_TRUE(m_host.HasTimer(CktMapViewTimers::kDragHover));
        EXPECT_EQ(1000u, m_host.m_timers[CktMapViewTimers::kDragHover]);
        m_host.FireTimer(CktMapViewTimers::kDragHover, [&](uint32_t id) { m_controller->OnTimer(id); });
        EXPECT_EQ(m_central, Dnd()->GetCalloutOwner());
        // Never re-armed for the owner itself; moving away kills a pending rest.
        Over(CktFloatPoint{0.0f, 0.0f});
        EXPECT_FALSE(m_host.HasTimer(CktMapViewTimers::kDragHover));
        m_controller->OnDragLeave();
        EXPECT_FALSE(m_host.HasTimer(CktMapViewTimers::kDragHover));
        return 0;
    };
    DragTopic(callout->GetObjectId());
    // Nothing was dropped: the callout stays with its topic.
    EXPECT_EQ(1, FindTopic(m_cId)->GetFloatingTopicsToRead()->GetCount());
}

// The rectangle redrawn after a move: both targets and both bars when the target changes, and
// nothing at all when a move changes nothing that is shown.
TEST_F(CktStateDragAndDropTest, AMoveRedrawsWhatChangedAndNothingElse)
{
    m_loop.gesture = [&]() -> uint32_t {
        m_controller->OnDragEnter(&m_info, 1, 0.0f, 0.0f);
        Over(At(m_bId, 0.9f, 0.5f));
        const CktFloatRect bar = Dnd()->GetInsertionRect();
        Over(At(m_bId, 0.9f, 0.5f));
        EXPECT_TRUE(Dnd()->GetFeedbackRect().IsEmpty());
        m_host.ClearRecords();
        Over(At(m_cId, 0.9f, 0.5f));
        EXPECT_EQ(FindTopic(m_cId), Dnd()->GetDropTarget());
        const CktFloatRect redraw = Dnd()->GetFeedbackRect();
        for (const CktFloatRect& shown : {Bounds(m_bId), Bounds(m_cId), bar, Dnd()->GetInsertionRect()}) {
            EXPECT_LE(redraw.GetMinX(), shown.GetMinX());
            EXPECT_LE(redraw.GetMinY(), shown.GetMinY());
            EXPECT_GE(redraw.GetMaxX(), shown.GetMaxX());
            EXPECT_GE(redraw.GetMaxY(), shown.GetMaxY());
        }
        // The view was asked to redraw it.
        EXPECT_FALSE(m_host.m_invalidations.empty());
        m_controller->OnDragLeave();
        return 0;
    };
    DragTopic(m_aId);
}

// A drag preview stands at the pointer less the grab offset (a drag from this view lifts it by
// the offset once more, and further left on the left side); a move over the same target
// redraws only where the preview was and where it is; the grid snaps it; a reset drops it.
TEST_F(CktStateDragAndDropTest, ThePreviewFollowsThePointerAtTheGrabOffset)
{
    const auto same = [](const CktFloatRect& a, const CktFloatRect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    m_loop.gesture = [&]() -> uint32_t {
        m_controller->OnDragEnter(&m_info, 1, 0.0f, 0.0f);
        EXPECT_FALSE(Dnd()->HasDragPreview());
        Dnd()->SetDragPreview(CktFloatSize{30.0f, 10.0f});
        Dnd()->SetGrabOffset(CktFloatPoint{4.0f, 3.0f});
        Dnd()->SetDragSourceFlag(false);
        const CktFloatPoint p = At(m_bId, 0.9f, 0.5f);
        Over(p);
        const CktFloatRect first(p.x - 4.0f, p.y - 3.0f, 30.0f, 10.0f);
        EXPECT_TRUE(same(first, Dnd()->GetPreviewRect()));
        // Still over Bravo, a little further on: only the two previews are redrawn.
        const CktFloatPoint q = At(m_bId, 0.95f, 0.5f);
        Over(q);
        EXPECT_EQ(FindTopic(m_bId), Dnd()->GetDropTarget());
        const CktFloatRect second(q.x - 4.0f, q.y - 3.0f, 30.0f, 10.0f);
        EXPECT_TRUE(same(second, Dnd()->GetPreviewRect()));
        EXPECT_TRUE(same(CktFloatRect(first).Union(second), Dnd()->GetFeedbackRect()));
        struct Case {
            CktFloatPoint pointer;
            bool dragSource;
            bool snap;
            CktFloatPoint origin;
        };
        const Case cases[] = {
            {{50.0f, 20.0f}, true, false, {46.0f, 11.0f}},
            {{-50.0f, 20.0f}, true, false, {-62.0f, 11.0f}},
            {{-50.0f, 20.0f}, false, false, {-54.0f, 17.0f}},
            {{57.5f, 21.5f}, false, true, {50.0f, 10.0f}},
        };
        CktApplicationOptions* options = CktApplication::GetOptions();
        for (const Case& c : cases) {
            Dnd()->SetDragSourceFlag(c.dragSource);
            options->SetFlag(kOptionFlagSnapToGridDuringDragAndDrop, c.snap);
            options->SetNumber(kOptionNumberSnapToGridStep, 10);
            Over(c.pointer);
            EXPECT_TRUE(same(CktFloatRect(c.origin.x, c.origin.y, 30.0f, 10.0f), Dnd()->GetPreviewRect()))
                << c.pointer.x << (c.dragSource ? " from here" : "") << (c.snap ? " snapped" : "") << ": "
                << Dnd()->GetPreviewRect().x << ", " << Dnd()->GetPreviewRect().y;
        }
        options->SetFlag(kOptionFlagSnapToGridDuringDragAndDrop, false);
        Dnd()->SetDragSourceFlag(false);
        m_controller->OnDragLeave();
        EXPECT_FALSE(Dnd()->HasDragPreview());
        return 0;
    };
    DragTopic(m_aId);
}

}  // namespace StateDragAndDropTests
}  // namespace ThoughtLoomTest
