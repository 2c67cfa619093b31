/*
 * Tests how alternate pictures and chart previews are kept up to date around storing and editing a
 * document. The first fixture builds a document in memory, publishes the before-store event itself
 * and records the kinds of commands that start. Its tests then check the resulting pictures by
 * type, by bytes or by single pixels. Pending chart renewals are tracked by a manager that
 * outlives a single test, so each teardown runs one more command to clear them. The second fixture
 * writes a real archive and reads it into another document, to show that the pictures survive the
 * round trip.
 */
#include "ApplicationTestSupport.h"
#include "ChartTestSupport.h"

#include "CktApplication.h"
#include "CktAlternateImageDataProperty.h"
#include "CktBeforeDocumentStoredEvent.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktCell.h"
#include "CktCellRange.h"
#include "CktCellValue.h"
#include "CktChartBusinessDataGroupProperty.h"
#include "CktChartPreviewImageProperty.h"
#include "CktChartPreviewRenderer.h"
#include "CktCommandProcessor.h"
#include "CktCrossPlatformManager.h"
#include "CktCrossPlatformOptionsProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktGeneralChartOptionsProperty.h"
#include "CktGraphicsImage.h"
#include "CktId.h"
#include "CktImage.h"
#include "CktImageDataProperty.h"
#include "CktImageProperty.h"
#include "CktRedoCommand.h"
#include "CktRow.h"
#include "CktTableBusinessDataGroupProperty.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTopic.h"
#include "CktUndoCommand.h"
#include "CktUpdateAlternateImagesCommand.h"
#include "CktUpdateChartPreviewImagesCommand.h"
#include "StorageTestSupport.h"
#include "TestImages.h"

#include <Quartz/CGContext.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace ThoughtLoomTest {
namespace CrossPlatformTest {

// Builds the PDF in memory: a 40 by 20 page whose left half is filled blue. The consumer appends
// each chunk Quartz hands it to the vector passed as its info pointer.
std::vector<uint8_t> OnePagePdf()
{
    std::vector<uint8_t> bytes;
    CGDataConsumerCallbacks callbacks {[](void* info, const void* buffer, size_t count) {
                                           auto* out = static_cast<std::vector<uint8_t>*>(info);
                                           out->insert(out->end(), static_cast<const uint8_t*>(buffer),
                                                       static_cast<const uint8_t*>(buffer) + count);
                                           // Quartz takes a count smaller than the one passed in
                                           // as a write error, so the full count is returned.
                                           return count;
                                       },
                                       nullptr};
    CGRect box = CGRectMake(0, 0, 40, 20);
    CGDataConsumerRef consumer = CGDataConsumerCreate(&bytes, &callbacks);
    CGContextRef pdf = CGPDFContextCreate(consumer, &box, nullptr);
    // The context holds its own reference to the consumer, so the local one can be given up here.
    CGDataConsumerRelease(consumer);
    CGContextBeginPage(pdf, &box);
    CGContextSetRGBFillColor(pdf, 0, 0, 1, 1);
    CGContextFillRect(pdf, CGRectMake(0, 0, 20, 20));
    CGContextEndPage(pdf);
    // Releasing the last reference finishes the document and writes its closing parts through the
    // callback. It has to come before the return, while the vector is still in place and before
    // its content is used.
    CGContextRelease(pdf);
    return bytes;
}

// Kept outside the fixtures because the storage tests walk the same chain of property groups
// through PreviewOf.
CktChartBusinessDataGroupProperty* ChartOf(CktTopic* topic)
{
    return topic->GetBusinessDataGroupProperty()->GetTableBusinessDataGroupProperty()->GetChartBusinessDataGroupProperty();
}

CktChartPreviewImageProperty* PreviewOf(CktTopic* topic)
{
    return ChartOf(topic)->GetChartPreviewImageProperty();
}

// The names of the commands a document's processor starts.
struct StartedCommands {
    std::vector<std::string> names;
    // Runs before the command does its work, so the names stand in starting order. The context is
    // the recorder given to Subscribe. Any command that is neither kind of update is noted as
    // "other", which includes the test commands.
    static void OnStarting(CktEvent* event, void* context)
    {
        auto* self = static_cast<StartedCommands*>(context);
        CObject* object = event->GetObject();
        if (dynamic_cast<CktUpdateAlternateImagesCommand*>(object) != nullptr)
            self->names.push_back("images");
        else if (dynamic_cast<CktUpdateChartPreviewImagesCommand*>(object) != nullptr)
            self->names.push_back("previews");
        else
            self->names.push_back("other");
    }
};

// A map document without a window, so it decodes its pictures itself.
class CktCrossPlatformManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_document.reset(MakeMapDocument());
        m_pPublisher = m_document->GetEventPublisher();
        // The recorder's address serves as the context, and TearDown passes the same address and
        // function again to end the subscription.
        m_pPublisher->Subscribe(&m_started, &StartedCommands::OnStarting, kEventCommandStarting);
    }
    void TearDown() override
    {
        // Unsubscribing comes first, so the flush below is not recorded. It also has to happen
        // before the fixture is destroyed: m_started is declared after m_document and so goes
        // first, and the publisher must not be left with its address.
        m_pPublisher->Unsubscribe(&m_started, &StartedCommands::OnStarting);
        // A renewal left pending by this test's changes is taken here, not by the next test.
        CktTestCommand flush(m_document.get(), u"IDS_TEST", [](CktTestCommand&) {});
        // The command body is empty; processing any command is enough to have a pending renewal
        // carried out after it, while this document still exists.
        m_document->GetCommandProcessor()->ProcessCommand(&flush);
    }

    // Adds a topic holding one picture under a fresh id. The type is stored as given and not
    // derived from the bytes, so the caller must pass one that fits them.
    CktImage* AddPicture(const std::vector<uint8_t>& bytes, EktImageType type)
    {
        CktTopic* topic = AddSubTopic(m_document.get());
        CktId id;
        id.MakeUnique();
        CktImage* image = topic->GetImageProperty()->AddImage(&id);
        std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromBytes(bytes.data(), bytes.size()));
        // A fatal ASSERT needs a function returning void, so this check reports a failure and
        // carries on.
        EXPECT_NE(nullptr, picture);
        // The decoded picture is destroyed when this method returns, so the raw pointer is good
        // for the duration of this call.
        image->SetImageObject(type, picture.get());
        return image;
    }
    // Gives the table a ready-made preview whether or not it has a chart range. The 2 by 2 picture
    // is easy to tell from a drawn preview, so a test can see whether a renewal replaced it.
    CktTopic* AddTable(bool chart)
    {
        CktTopic* topic = AddSubTopic(m_document.get());
        CktTableBusinessDataProperty* table = topic->GetBusinessDataGroupProperty()->GetTableBusinessDataProperty();
        if (chart)
            table->GetChartCellRange()->SetRange(0, 0, 1, 1);
        std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromBytes(m_png.data(), m_png.size()));
        Preview(topic)->SetImageObject(kImageTypePngImage, picture.get(), CString());
        return topic;
    }
    // A table with the rows and a chart over all of them, without a preview.
    CktTopic* AddChartTable(const ChartRows& rows)
    {
        CktTopic* topic = AddSubTopic(m_document.get());
        CktTableBusinessDataProperty* table = topic->GetBusinessDataGroupProperty()->GetTableBusinessDataProperty();
        FillChartTable(table, rows);
        size_t columns = 1;
        for (const auto& row : rows)
            columns = std::max(columns, row.size());
        // Both ends of the range are inclusive, rows before columns. Rows {1}, {2}, {4} give 0,0
        // to 2,0; rows of two and one cells give 0,0 to 1,1, as the longest row counts. Without
        // the lower limit of 1, an empty table would compute 0 - 1 in an unsigned type and wrap
        // round; with it the range is the single cell 0,0.
        table->GetChartCellRange()->SetRange(0, 0, static_cast<uint32_t>(std::max<size_t>(rows.size(), 1) - 1),
                                             static_cast<uint32_t>(columns - 1));
        return topic;
    }
    static CktChartBusinessDataGroupProperty* Chart(CktTopic* topic) { return ChartOf(topic); }
    static CktChartPreviewImageProperty* Preview(CktTopic* topic) { return PreviewOf(topic); }
    // One option governs both kinds of picture: the tests switch it off to have alternate images
    // removed as well as chart previews emptied. The pictures change at the next Store, not here.
    void SetSaving(bool saving)
    {
        m_document->GetDocumentGroupProperty()->GetCrossPlatformOptionsProperty()->m_saveAlternateImages.SetValue(saving);
    }
    // Publishes the event that announces a store instead of storing, so the update commands run
    // without any archive being involved. The path is just a value carried by the event.
    void Store()
    {
        CktBeforeDocumentStoredEvent stored(m_document.get(), CString(u"/tmp/map.tlap"), 2, false, true);
        m_document->PublishEvent(&stored);
    }

    std::vector<uint8_t> m_png = TestSupport::MakePng(2, 2, {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu});
    std::unique_ptr<CktDocument> m_document;
    CktEventPublisher* m_pPublisher = nullptr;
    StartedCommands m_started;
};

TEST_F(CktCrossPlatformManagerTest, StoringGivesPdfPicturesAPngAlternateAndRemovesThemWhenTheOptionIsOff)
{
    CktImage* pdf = AddPicture(OnePagePdf(), kImageTypeMetafileImage);
    CktImage* png = AddPicture(m_png, kImageTypePngImage);
    // The portability check looks at the decoded picture: the PDF needs an alternate and the PNG
    // does not, which is why the store below treats them differently.
    EXPECT_FALSE(CktUpdateAlternateImagesCommand::IsPortableImage(pdf->GetImageDataProperty()->GetImageObject(false)));
    EXPECT_TRUE(CktUpdateAlternateImagesCommand::IsPortableImage(png->GetImageDataProperty()->GetImageObject(false)));

    // A new document has no option stored: it is on.
    EXPECT_TRUE(m_document->IsSavingAlternateImages());
    Store();
    // The exact list also shows that adding the pictures started no command, and that images are
    // updated before previews.
    EXPECT_EQ((std::vector<std::string> {"images", "previews"}), m_started.names);
    ASSERT_TRUE(pdf->HasAlternateImages());
    EXPECT_FALSE(png->HasAlternateImages());
    CktImageDataProperty* alternate = pdf->GetAlternateImageDataProperty()->GetAlternateImage(0, false);
    ASSERT_NE(nullptr, alternate);
    EXPECT_EQ(kImageTypePngImage, alternate->m_imageType.GetValue());
    auto* rendition = dynamic_cast<CktGraphicsImage*>(alternate->GetImageObject(false));
    ASSERT_NE(nullptr, rendition);
    EXPECT_TRUE(rendition->IsNativeFormat());
    // The page is 40 points wide, so the rendition has one pixel per point.
    EXPECT_EQ(40.0f, rendition->GetPixelSize().width);

    SetSaving(false);
    // Switching the option off removes nothing by itself; the alternate made by the first store
    // goes during this second one.
    Store();
    EXPECT_FALSE(pdf->HasAlternateImages());
    EXPECT_FALSE(png->HasAlternateImages());
}

TEST_F(CktCrossPlatformManagerTest, ChartPreviewsAreEmptiedOnlyForTablesWithAChartWhenTheOptionIsOff)
{
    CktTopic* charted = AddTable(true);
    // The control case: it carries the same preview as the other table but has no chart range, so
    // its preview must outlive the store with the option off.
    CktTopic* plain = AddTable(false);
    Store();
    EXPECT_FALSE(Preview(charted)->IsDataNull());
    SetSaving(false);
    Store();
    EXPECT_TRUE(Preview(charted)->IsDataNull());
    // The type is cleared together with the data, so an emptied preview does not still claim to be
    // a PNG.
    EXPECT_TRUE(Preview(charted)->m_imageType.IsNull());
    EXPECT_FALSE(Preview(plain)->IsDataNull());
}

TEST_F(CktCrossPlatformManagerTest, ChartChangesRenewThePreviewsOnceAfterTheirCommand)
{
    CktTopic* charted = AddTable(true);
    CktTopic* plain = AddTable(false);
    CktCrossPlatformManager* manager = CktCrossPlatformManager::GetManager();
    ASSERT_NE(nullptr, manager);

    // Giving a table its chart range changed its data: the next command renews the previews.
    EXPECT_TRUE(manager->IsChartPreviewPending());
    CktTestCommand flush(m_document.get(), u"IDS_TEST", [](CktTestCommand&) {});
    m_document->GetCommandProcessor()->ProcessCommand(&flush);
    EXPECT_FALSE(manager->IsChartPreviewPending());
    // "other" is the flush itself. The renewal starts as a separate command after it, not within
    // it.
    EXPECT_EQ((std::vector<std::string> {"other", "previews"}), m_started.names);

    // A chart option of a table without a chart range marks nothing.
    m_started.names.clear();
    CktTestCommand other(m_document.get(), u"IDS_TEST", [&](CktTestCommand&) {
        Chart(plain)->GetGeneralChartOptionsProperty()->m_threeDimensional.SetValue(true);
    });
    m_document->GetCommandProcessor()->ProcessCommand(&other);
    EXPECT_FALSE(manager->IsChartPreviewPending());
    EXPECT_EQ((std::vector<std::string> {"other"}), m_started.names);

    // Two changes in one command: one renewal after it.
    m_started.names.clear();
    CktTestCommand change(m_document.get(), u"IDS_TEST", [&](CktTestCommand&) {
        Chart(charted)->GetGeneralChartOptionsProperty()->m_threeDimensional.SetValue(true);
        Chart(charted)->GetGeneralChartOptionsProperty()->m_title.SetValue(CString(u"Sales"));
        // Checked inside the command body: the changes only mark the renewal as pending, and it
        // waits until the command is over.
        EXPECT_TRUE(manager->IsChartPreviewPending());
    });
    m_document->GetCommandProcessor()->ProcessCommand(&change);
    EXPECT_FALSE(manager->IsChartPreviewPending());
    // The renewal drew the changed chart's preview and left the other one as it was.
    EXPECT_FALSE(CktUpdateChartPreviewImagesCommand::IsChartPreviewStale(charted));
    EXPECT_FALSE(CktUpdateChartPreviewImagesCommand::IsChartPreviewStale(plain));
    // The width shows that the 2 by 2 placeholder was replaced by a drawn preview, while the next
    // line shows that the table without a chart still has its original bytes.
    EXPECT_EQ(CktChartPreviewRenderer::kPixelWidth, TestSupport::DecodePicture(PreviewBytes(Preview(charted))).width);
    EXPECT_EQ(m_png, PreviewBytes(Preview(plain)));
    EXPECT_EQ((std::vector<std::string> {"other", "previews"}), m_started.names);
}

TEST_F(CktCrossPlatformManagerTest, StoringDrawsAMissingOrStalePreviewFromTheTableAndOnlyThen)
{
    // Three rows of one column make one series with three categories, and no preview is set, so
    // the first store has to draw it.
    CktTopic* topic = AddChartTable({{1}, {2}, {4}});
    EXPECT_TRUE(Preview(topic)->IsDataNull());
    Store();
    const std::vector<uint8_t> first = PreviewBytes(Preview(topic));
    EXPECT_EQ(kImageTypePngImage, Preview(topic)->m_imageType.GetValue());
    EXPECT_FALSE(CktUpdateChartPreviewImagesCommand::IsChartPreviewStale(topic));
    TestSupport::TestBitmap bitmap = TestSupport::DecodePicture(first);
    // Fatal, because the pixel checks that follow need a bitmap of the expected size.
    ASSERT_EQ(CktChartPreviewRenderer::kPixelWidth, bitmap.width);
    ASSERT_EQ(CktChartPreviewRenderer::kPixelHeight, bitmap.height);
    // Bars of 1, 2 and 4 in three slots of the plot from (30, 10) to (310, 210).
    EXPECT_TRUE(PixelIs(bitmap, 76, 185, SeriesRgb(0)));
    EXPECT_TRUE(PixelIs(bitmap, 76, 150, kWhite));
    EXPECT_TRUE(PixelIs(bitmap, 170, 120, SeriesRgb(0)));
    EXPECT_TRUE(PixelIs(bitmap, 263, 20, SeriesRgb(0)));

    // Nothing changed: the preview is not drawn again.
    CktEventRecorder events(m_pPublisher);
    Store();
    EXPECT_EQ(first, PreviewBytes(Preview(topic)));
    EXPECT_TRUE(events.Ids({kEventValuePropertyModified}).empty());

    // A cell of the range changes: the next store draws the new value.
    CktRow* row = topic->GetBusinessDataGroupProperty()->GetTableBusinessDataProperty()->GetRow(0u);
    // The cell is changed outside any command, so no command end triggers a renewal and the
    // preview stays stale until the store.
    row->GetCell(CString(u"urn:col:0"))->GetCellValue()->SetNumber(4);
    EXPECT_TRUE(CktUpdateChartPreviewImagesCommand::IsChartPreviewStale(topic));
    Store();
    EXPECT_FALSE(CktUpdateChartPreviewImagesCommand::IsChartPreviewStale(topic));
    EXPECT_NE(first, PreviewBytes(Preview(topic)));
    bitmap = TestSupport::DecodePicture(PreviewBytes(Preview(topic)));
    // The values are now 4, 2 and 4. The first bar reaches y = 10 and covers y = 20, while the
    // second still ends at y = 110, leaving y = 100 white.
    EXPECT_TRUE(PixelIs(bitmap, 76, 20, SeriesRgb(0)));
    EXPECT_TRUE(PixelIs(bitmap, 170, 100, kWhite));
}

TEST_F(CktCrossPlatformManagerTest, ARenewalAfterAnEditIsNoStepOfItsOwnToUndo)
{
    CktTopic* topic = AddChartTable({{1}, {2}});
    Store();
    const std::vector<uint8_t> before = PreviewBytes(Preview(topic));
    CktCommandProcessor* processor = m_document->GetCommandProcessor();
    // Drops whatever the setup and the store left on the stacks, so the counts below refer to the
    // edit alone.
    processor->ClearUndoRedo();
    // Looks the cell up anew at each use, so no cell pointer is held across the edit, the undo and
    // the redo.
    const auto first = [&] {
        return topic->GetBusinessDataGroupProperty()->GetTableBusinessDataProperty()->GetRow(0u)
            ->GetCell(CString(u"urn:col:0"))->GetCellValue();
    };
    CktTestCommand edit(m_document.get(), u"IDS_TEST", [&](CktTestCommand&) { first()->SetNumber(3); });
    processor->ProcessCommand(&edit);
    const std::vector<uint8_t> edited = PreviewBytes(Preview(topic));
    // Shows that the renewal really ran after the edit. If both pictures were equal, the
    // comparisons after undo and redo would prove nothing.
    EXPECT_NE(before, edited);
    // The edit is the single entry, although a preview renewal followed it.
    EXPECT_EQ(1u, processor->GetUndoStack().GetCount());

    // Undoing the edit gives the old number back, and the preview follows it.
    CktUndoCommand undo(m_document.get());
    CktCommand::Process(&undo);
    EXPECT_EQ(1.0, first()->m_number.GetValue());
    EXPECT_FALSE(CktUpdateChartPreviewImagesCommand::IsChartPreviewStale(topic));
    EXPECT_EQ(before, PreviewBytes(Preview(topic)));
    // Undoing the one entry empties the undo stack, and the renewal that follows the undo must not
    // put a new one there.
    EXPECT_FALSE(processor->CanUndo());
    CktRedoCommand redo(m_document.get());
    CktCommand::Process(&redo);
    EXPECT_EQ(3.0, first()->m_number.GetValue());
    EXPECT_EQ(edited, PreviewBytes(Preview(topic)));
    // Redo brings back the edit's entry without a second one for the preview.
    EXPECT_EQ(1u, processor->GetUndoStack().GetCount());
}

TEST_F(CktCrossPlatformManagerTest, TablesWithoutNumbersInTheirChartStillGetAPreview)
{
    // The cases are cells without numbers, no rows at all, and two huge values of opposite sign.
    // 1e300 is far beyond the range of a float, about 3.4e38, while the span of 2e300 still fits
    // in a double.
    std::vector<CktTopic*> topics = {AddChartTable({{std::nullopt, std::nullopt}, {std::nullopt}}),
                                     AddChartTable({}), AddChartTable({{1e300}, {-1e300}})};
    // A range the table does not reach.
    topics.push_back(AddChartTable({{1}}));
    topics.back()->GetBusinessDataGroupProperty()->GetTableBusinessDataProperty()->GetChartCellRange()->SetRange(50, 50, 60, 60);
    Store();
    for (size_t index = 0; index < topics.size(); ++index) {
        SCOPED_TRACE(index);
        const TestSupport::TestBitmap bitmap = TestSupport::DecodePicture(PreviewBytes(Preview(topics[index])));
        ASSERT_EQ(CktChartPreviewRenderer::kPixelWidth, bitmap.width);
        EXPECT_TRUE(PixelIs(bitmap, 30, 100, 0x404040));  // the value axis
        EXPECT_FALSE(CktUpdateChartPreviewImagesCommand::IsChartPreviewStale(topics[index]));
        // The point (170, 110) is the centre of the plot, from (30, 10) to (310, 210). The third
        // table is the one case whose range holds numbers, so something may be drawn there; the
        // others must leave it blank.
        if (index != 2) {
            EXPECT_TRUE(PixelIs(bitmap, 170, 110, kWhite));
        }
    }
}

TEST_F(CktCrossPlatformManagerTest, DocumentsTheApplicationRepublishesAreServedOnce)
{
    // From here on the application passes the document's events on as well, so one store could be
    // heard twice. The exact list below would then hold each name two times.
    CktApplication::GetApplication()->SubscribeToDocument(m_document.get());
    Store();
    EXPECT_EQ((std::vector<std::string> {"images", "previews"}), m_started.names);
}

// Through the storage: the alternate made before the store is in the written archive.
class CktCrossPlatformStoreTest : public StorageTest {
protected:
    // The first topic of the document the test accepts, or none.
    static CktTopic* FirstTopic(CktDocument* document, const std::function<bool(CktTopic*)>& accepts)
    {
        CktDataModelObjectCollection* topics = document->CreateDataModelObjectCollectionOfType(CktTopic::GetThisSchemaTypeMap());
        CktTopic* found = nullptr;
        // GetNext moves the position on before the topic is tested, and the loop stops at the
        // first match. Without a match the result stays null, which the callers check.
        for (POSITION at = topics->GetHeadPosition(); at != nullptr && found == nullptr;) {
            auto* each = static_cast<CktTopic*>(topics->GetNext(at));
            if (accepts(each))
                found = each;
        }
        // The caller owns the collection but not the topics in it: the found one is returned and
        // used after the collection is gone.
        delete topics;
        return found;
    }
};

TEST_F(CktCrossPlatformStoreTest, AStoredPdfPictureIsReadBackWithItsPngAlternate)
{
    CktDocument* document = NewDocument();
    CktTopic* topic = AddSubTopic(document);
    CktId id;
    id.MakeUnique();
    const std::vector<uint8_t> pdf = OnePagePdf();
    std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromBytes(pdf.data(), pdf.size()));
    topic->GetImageProperty()->AddImage(&id)->SetImageObject(kImageTypeMetafileImage, picture.get());
    const std::string path = Path("pictures.tlap");
    ASSERT_TRUE(Store(document, path)) << ::testing::PrintToString(m_host.Reports());

    CktDocument* reopened = EmptyDocument();
    ASSERT_TRUE(Open(reopened, path, false)) << ::testing::PrintToString(m_host.Reports());
    // The topic is searched for in the second document, because pointers from the first one say
    // nothing about what was read back.
    CktTopic* pictured = FirstTopic(reopened, [](CktTopic* each) { return each->HasImageProperty(); });
    ASSERT_NE(nullptr, pictured);
    CktImage* image = pictured->GetImageProperty()->GetImage();
    ASSERT_NE(nullptr, image);
    ASSERT_TRUE(image->HasAlternateImages());
    CktImageDataProperty* alternate = image->GetAlternateImageDataProperty()->GetAlternateImage(0, false);
    EXPECT_EQ(kImageTypePngImage, alternate->m_imageType.GetValue());
    // The picture itself is kept as it was inserted.
    auto* own = dynamic_cast<CktGraphicsImage*>(image->GetImageDataProperty()->GetImageObject(false));
    ASSERT_NE(nullptr, own);
    // A PNG rendition counts as native format and the PDF does not, so this shows that the
    // alternate was stored beside the original and did not replace it.
    EXPECT_FALSE(own->IsNativeFormat());
}

TEST_F(CktCrossPlatformStoreTest, AStoredChartIsReadBackWithTheDrawnPreview)
{
    CktDocument* document = NewDocument();
    CktTopic* topic = AddSubTopic(document);
    CktTableBusinessDataProperty* table = topic->GetBusinessDataGroupProperty()->GetTableBusinessDataProperty();
    // One row with two columns gives two series in one category, as each column is a series and
    // each row a category.
    FillChartTable(table, {{3, 1}});
    table->GetChartCellRange()->SetRange(0, 0, 0, 1);
    const std::string path = Path("chart.tlap");
    ASSERT_TRUE(Store(document, path)) << ::testing::PrintToString(m_host.Reports());

    CktDocument* reopened = EmptyDocument();
    ASSERT_TRUE(Open(reopened, path, false)) << ::testing::PrintToString(m_host.Reports());
    // HasChart serves directly as the filter, so a topic without a chart is passed over.
    CktTopic* charted = FirstTopic(reopened, &CktUpdateChartPreviewImagesCommand::HasChart);
    ASSERT_NE(nullptr, charted);
    CktChartPreviewImageProperty* preview = PreviewOf(charted);
    EXPECT_EQ(kImageTypePngImage, preview->m_imageType.GetValue());
    // Two series of one category: 3 in 58..170, 1 in 170..282 (scale 0..3).
    const TestSupport::TestBitmap bitmap = TestSupport::DecodePicture(PreviewBytes(preview));
    ASSERT_EQ(CktChartPreviewRenderer::kPixelHeight, bitmap.height);
    // On the 0 to 3 scale the value 3 reaches the top of the plot at y = 10, so y = 20 is inside
    // its bar. The value 1 covers a third of the 200 pixels and ends near y = 143: y = 190 is
    // inside it and y = 100 is above it.
    EXPECT_TRUE(PixelIs(bitmap, 100, 20, SeriesRgb(0)));
    EXPECT_TRUE(PixelIs(bitmap, 210, 190, SeriesRgb(1)));
    EXPECT_TRUE(PixelIs(bitmap, 210, 100, kWhite));
}

}  // namespace CrossPlatformTest
}  // namespace ThoughtLoomTest
