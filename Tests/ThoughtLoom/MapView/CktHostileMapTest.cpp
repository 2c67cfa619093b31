// Maps crafted to exhaust the program: they open, lay out, draw, save and close within bounded
// time and memory, or are refused with a report.
#include "ApplicationTestSupport.h"
#include "CktCommandProcessor.h"
#include "CktDeferredDrawing.h"
#include "CktDocument.h"
#include "CktDocumentTimeStamp.h"
#include "CktInsertTopicCommand.h"
#include "CktFixedAdvanceTextMeasurer.h"
#include "CktFloatRect.h"
#include "CktGraphicsContext.h"
#include "CktGraphicsImage.h"
#include "CktImage.h"
#include "CktId.h"
#include "CktImageProperty.h"
#include "CktMacMapViewController.h"
#include "CktMapViewRenderer.h"
#include "CktOpenDocumentCommand.h"
#include "CktOffscreenBitmapCanvas.h"
#include "CktSelectionProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktUndoCommand.h"
#include "TlXmlConstants.h"
#include "EktImageType.h"
#include "StorageTestSupport.h"
#include "TestImages.h"

#include <Foundation/CktWorker.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace HostileMapTests {

std::string Base64(const std::vector<uint8_t>& bytes)
{
    return Utf8(CktId::EncodeBase64(bytes.data(), bytes.size()));
}

// Replaces every occurrence; answers how many there were.
size_t ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    size_t count = 0;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
        ++count;
    }
    return count;
}

class HostileMapTest : public StorageTest {
protected:
    // A map of that many topics, each holding the picture, saved with them and opened again; null
    // when it does not open.
    CktDocument* OpenWithPictures(size_t count, const std::vector<uint8_t>& picture)
    {
        const std::vector<uint8_t> png = TestSupport::MakePng(2, 2, {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu});
        CktDocument* source = NewDocument();
        for (size_t i = 0; i < count; ++i) {
            CktTopic* topic = AddSubTopic(source);
            SetText(topic, u"Picture");
            CktId id;
            id.MakeUnique();
            std::unique_ptr<CktGraphicsImage> image(CktGraphicsImage::CreateFromBytes(png.data(), png.size()));
            topic->GetImageProperty()->AddImage(&id)->SetImageObject(kImageTypePngImage, image.get());
        }
        const std::string path = Path("Pictures.xtlap");
        EXPECT_TRUE(Store(source, path));
        std::string xml = ReadBytes(path);
        EXPECT_EQ(count, ReplaceAll(xml, "<cor:Base64>" + Base64(png) + "</cor:Base64>", "<cor:Base64>" + Base64(picture) + "</cor:Base64>"));
        WriteBytes(path, xml);
        CktDocument* opened = EmptyDocument();
        if (!Open(opened, path, false)) {
            ADD_FAILURE() << ::testing::PrintToString(m_host.Reports());
            return nullptr;
        }
        return opened;
    }
};

// Lays the map out with a view of its own and draws it: the whole map, which must be small,
// or else its top left; as an export, or as the window draws when given what its pass leaves
// for later.
void LayOutAndDraw(CktDocument* document, bool wholeMap, CktDeferredDrawing* later = nullptr)
{
    CktMacMapViewController controller(document, nullptr, 0, false);
    // Measured from the start with the fixed advances: setting the view up lays the map out.
    controller.SetTextMeasurer(new CktFixedAdvanceTextMeasurer());
    controller.Initialize();
    CktFloatRect bounds;
    controller.GetMapBounds(bounds);
    ASSERT_GT(bounds.width, 0);
    if (wholeMap) {
        ASSERT_LT(bounds.width, 2000);
        ASSERT_LT(bounds.height, 2000);
    }
    const CktFloatRect area = wholeMap ? bounds : CktFloatRect(bounds.x, bounds.y, 200, 150);
    const auto width = static_cast<int32_t>(area.width) + 1, height = static_cast<int32_t>(area.height) + 1;
    std::unique_ptr<CktOffscreenBitmapCanvas> canvas(
        CktOffscreenBitmapCanvas::Create(width, height, 0, 0, width, height, area,
                                         later != nullptr ? CktGraphicsContext::kDisplay : CktGraphicsContext::kExport));
    ASSERT_NE(nullptr, canvas);
    canvas->BeginDrawing();
    canvas->GetGraphicsContext()->m_deferredDrawing = later;
    controller.GetMapViewRenderer()->Draw(canvas->GetGraphicsContext(), true);
    canvas->EndDrawing();
}

// Twelve topics, each with a GIF of a few dozen bytes that declares 8192 x 8192 pixels (256 MiB
// each, decoded): the map opens, lays out, draws its placeholders, saves the pictures' bytes as
// they were and closes, without an exception and without decoding them.
TEST_F(HostileMapTest, TwelvePicturesDeclaringHugeSizesOpenLayOutDrawSaveAndClose)
{
    constexpr size_t kPictures = 12;
    const std::vector<uint8_t> gif = TestSupport::MakeGifClaiming(8192, 8192);
    CktDocument* opened = OpenWithPictures(kPictures, gif);
    ASSERT_NE(nullptr, opened);
    size_t pictures = 0;
    for (CktTopic* topic = CentralTopic(opened)->GetFirstSubTopic(); topic != nullptr; topic = topic->GetNextSibling()) {
        CktImage* image = topic->GetImageProperty()->GetImage();
        ASSERT_NE(nullptr, image);
        auto* picture = static_cast<CktGraphicsImage*>(image->GetImageObject(true));
        ASSERT_NE(nullptr, picture);
        EXPECT_FALSE(picture->IsValid());
        ++pictures;
    }
    EXPECT_EQ(kPictures, pictures);

    LayOutAndDraw(opened, true);

    const std::string saved = Path("Saved.xtlap");
    ASSERT_TRUE(Store(opened, saved)) << ::testing::PrintToString(m_host.Reports());
    std::string written = ReadBytes(saved);
    EXPECT_EQ(kPictures, ReplaceAll(written, "<cor:Base64>" + Base64(gif) + "</cor:Base64>", ""));
    EXPECT_TRUE(m_host.Reports().empty()) << ::testing::PrintToString(m_host.Reports());
    Delete(opened);
}

// The window draws a map whose picture is too large to decode at once: the frame goes on the
// screen while the picture decodes in the background. Closing the document meanwhile is safe:
// the decode's end touches nothing of it and asks for nothing to be drawn.
TEST_F(HostileMapTest, ClosingAMapWhilePicturesDecodeInTheBackgroundIsSafe)
{
    class Later : public CktDeferredDrawing {
    public:
        std::function<void()> RedrawLater(const CktFloatRect&) override
        {
            ++handed;
            return [this] { ++redrawn; };
        }
        int handed = 0;
        int redrawn = 0;
    } later;
    CktDocument* opened = OpenWithPictures(3, TestSupport::MakeJpegClaiming(2100, 2048, 1, false));
    ASSERT_NE(nullptr, opened);
    LayOutAndDraw(opened, true, &later);
    EXPECT_EQ(later.handed, 3);
    EXPECT_EQ(CktWorker::GetPendingCount(), 2);
    Delete(opened);
    EXPECT_EQ(CktWorker::RunPendingCompletions(30.0), 0);
    EXPECT_EQ(later.redrawn, 0);
}

// A chain of sub-topics below the topic down to the element depth; answers the deepest.
CktTopic* ChainDownTo(CktTopic* topic, uint32_t depth)
{
    while (topic->GetElementDepth() + 2 <= depth) {
        topic = topic->AddSubTopic(nullptr);
        SetText(topic, u"Level");
    }
    return topic;
}

// Editing never nests topics deeper than a saved map can be opened again: a chain as deep as
// editing allows is saved, opened, laid out and drawn; a command that would put a topic one
// level deeper changes nothing and leaves no undo entry, whether it adds a topic at the bottom
// or a parent above the rest of the chain.
TEST_F(HostileMapTest, EditingStopsTopicsAtTheDepthASavedMapOpensAgain)
{
    CktDocument* document = NewDocument();
    CktTopic* main = AddSubTopic(document);
    SetText(main, u"Main");
    CktTopic* deepest = ChainDownTo(main, CktTopic::MaximumElementDepth);
    ASSERT_GT(deepest->GetElementDepth() + 2, CktTopic::MaximumElementDepth);
    ASSERT_GT(deepest->GetLevel(), 900u);

    CktMacMapViewController view(document, nullptr, 0, false);
    document->AddView(&view);
    document->SetActiveView(&view);
    view.SetTextMeasurer(new CktFixedAdvanceTextMeasurer());
    view.Initialize();
    size_t refusals = 0;
    auto run = [&](CktDataModelObject* reference, uint32_t mode) {
        const size_t undoEntries = document->GetCommandProcessor()->GetUndoStack().GetCount();
        auto command = reference != nullptr ? std::make_unique<CktInsertTopicCommand>(document, reference)
                                            : std::make_unique<CktInsertTopicCommand>(document);
        command->m_mode = mode;
        EXPECT_TRUE(command->CanExecute());
        const uint64_t layouts = view.GetLayoutCount();
        ::testing::internal::CaptureStderr();
        CktCommand::ProcessInDocument(command.get());
        refusals += ::testing::internal::GetCapturedStderr().find("Nothing was changed.") != std::string::npos ? 1 : 0;
        // The chain is laid out once, at the command's end, whether the command stays or not.
        EXPECT_EQ(layouts + 1, view.GetLayoutCount());
        return document->GetCommandProcessor()->GetUndoStack().GetCount() > undoEntries;
    };
    CktTopic* top = main->GetFirstSubTopic();
    document->GetActiveViewSelectionProperty()->AddDataModelObject(top);
    const std::string before = ContentOf(document);
    // Undo and rollback make objects anew: the deepest topic is held by its id. A new parent
    // goes above the selection (the command's own reference).
    const CktId deepestId = deepest->GetObjectId();
    auto deepestNow = [&] { return static_cast<CktTopic*>(document->FindDataModelObjectById(deepestId)); };
    for (uint32_t mode : {CktInsertTopicCommand::kNewParent, CktInsertTopicCommand::kSubTopic, CktInsertTopicCommand::kCallout}) {
        SCOPED_TRACE(mode);
        EXPECT_FALSE(run(mode == CktInsertTopicCommand::kNewParent ? nullptr : deepestNow(), mode));
        EXPECT_EQ(refusals, 1u);
        refusals = 0;
        EXPECT_TRUE(before == ContentOf(document));
    }
    // At the same depth editing goes on; undo takes it back.
    EXPECT_TRUE(run(deepestNow(), CktInsertTopicCommand::kSiblingAfter));
    EXPECT_EQ(refusals, 0u);
    EXPECT_TRUE(before != ContentOf(document));
    CktUndoCommand undo(document);
    CktCommand::ProcessInDocument(&undo);
    EXPECT_TRUE(before == ContentOf(document));
    document->RemoveView(&view);

    const std::string path = Path("Chain.xtlap");
    ASSERT_TRUE(Store(document, path)) << ::testing::PrintToString(m_host.Reports());
    const std::string stored = ContentOf(document);
    CktDocument* opened = EmptyDocument();
    ASSERT_TRUE(Open(opened, path, false)) << ::testing::PrintToString(m_host.Reports());
    EXPECT_TRUE(stored == ContentOf(opened));
    LayOutAndDraw(opened, false);
    Delete(opened);
}

// Opening a deep chain, and deleting it and taking the deletion back, tell the document's time
// stamp of each topic coming and going; what it looks at to tell what that may change stays a
// few topics per topic whatever the depth.
TEST_F(HostileMapTest, FollowingADeepChainComingAndGoingLooksAtEachTopicAFewTimes)
{
    for (const uint32_t depth : {200u, CktTopic::MaximumElementDepth}) {
        SCOPED_TRACE(depth);
        CktDocument* document = NewDocument();
        CktTopic* top = AddSubTopic(document);
        const uint64_t topics = ChainDownTo(top, depth)->GetLevel();
        const std::string path = Path("Chain.xtlap");
        ASSERT_TRUE(Store(document, path)) << ::testing::PrintToString(m_host.Reports());
        const std::string stored = ContentOf(document);
        Delete(document);

        CktDocument* opened = EmptyDocument();
        uint64_t walked = CktDocumentTimeStamp::ThreadWalkedTopics();
        ASSERT_TRUE(Open(opened, path, false)) << ::testing::PrintToString(m_host.Reports());
        walked = CktDocumentTimeStamp::ThreadWalkedTopics() - walked;
        EXPECT_TRUE(stored == ContentOf(opened));
        EXPECT_LE(walked, 4 * topics) << "opening";

        CktTopic* chain = CentralTopic(opened)->GetFirstSubTopic();
        ASSERT_NE(nullptr, chain);
        walked = CktDocumentTimeStamp::ThreadWalkedTopics();
        chain->Delete();
        EXPECT_LE(CktDocumentTimeStamp::ThreadWalkedTopics() - walked, 4 * topics) << "deleting";
        Delete(opened);
    }
}

// A map deeper than editing goes but within what the reader takes opens through the open
// command as it is, without the editing refusal.
TEST_F(HostileMapTest, AMapDeeperThanEditingGoesOpensWithoutARefusal)
{
    CktDocument* document = NewDocument();
    CktTopic* deepest = ChainDownTo(AddSubTopic(document), CktTopic::MaximumElementDepth + 40);
    ASSERT_GT(deepest->GetElementDepth(), CktTopic::MaximumElementDepth);
    const std::string path = Path("Deep.xtlap");
    ASSERT_TRUE(Store(document, path)) << ::testing::PrintToString(m_host.Reports());
    const std::string stored = ContentOf(document);

    CktDocument* opened = EmptyDocument();
    CktOpenDocumentCommand open(opened, CString(path.c_str()), &m_host, false);
    ::testing::internal::CaptureStderr();
    CktCommand::ProcessInDocument(&open);
    EXPECT_EQ(std::string::npos, ::testing::internal::GetCapturedStderr().find("Nothing was changed."));
    EXPECT_TRUE(open.GetResult()) << ::testing::PrintToString(m_host.Reports());
    EXPECT_TRUE(stored == ContentOf(opened));
    Delete(opened);
}

// A map nested past what any reader reads is never written: built below the model (as no
// command builds it), the save fails with a report and the file saved before still opens.
TEST_F(HostileMapTest, AMapNestedBeyondTheReadersLimitIsNotSavedOverAGoodFile)
{
    CktDocument* document = NewDocument();
    // A topic's text and its font are two levels below it.
    CktTopic* deepest = ChainDownTo(AddSubTopic(document), XmlMaximumNestingDepth - 2);
    const std::string path = Path("Chain.xtlap");
    ASSERT_TRUE(Store(document, path)) << ::testing::PrintToString(m_host.Reports());
    const std::string good = ReadBytes(path);
    SetText(deepest->AddSubTopic(nullptr), u"Too deep");
    EXPECT_FALSE(Store(document, path));
    EXPECT_FALSE(m_host.Reports().empty());
    EXPECT_EQ(good, ReadBytes(path));
    m_host.Clear();
    CktDocument* opened = EmptyDocument();
    ASSERT_TRUE(Open(opened, path, false)) << ::testing::PrintToString(m_host.Reports());
    LayOutAndDraw(opened, false);
    Delete(opened);
}

}  // namespace HostileMapTests
}  // namespace ThoughtLoomTest
