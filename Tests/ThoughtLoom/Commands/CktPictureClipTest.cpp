/*
 * Runs copy, paste and drop commands on pictures, files and web addresses against an in-memory
 * pasteboard, then reads the map back to see what arrived. A test fills the pasteboard, by a copy
 * command, a clipboard object or raw bytes, and runs a paste or drop that reads it; undo between
 * steps returns the map to a known state. The pasteboard keeps its content from one paste to the
 * next, so one copy can serve several pastes. Topics, pictures and temporary files come from the
 * fixture's helpers, and its teardown uninstalls the pasteboard and deletes the files.
 */
#include "CommandTestFixture.h"

#include "CMemFile.h"
#include "CktClipStream.h"
#include "CktClipboard.h"
#include "CktCopyCommand.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataSource.h"
#include "CktBackgroundImageDataProperty.h"
#include "CktDocument.h"
#include "CktDropCommand.h"
#include "CktMap.h"
#include "CktGraphicsImage.h"
#include "CktHyperlinkProperty.h"
#include "CktId.h"
#include "CktImage.h"
#include "CktImageDataProperty.h"
#include "CktImageProperty.h"
#include "CktImageSizeProperty.h"
#include "CktLabelFloatingTopicShapeProperty.h"
#include "CktSubTopicShapeProperty.h"
#include "CktMacMapViewController.h"
#include "CktMapViewClipboardRenderer.h"
#include "CktMemoryPasteboard.h"
#include "CktPasteCommand.h"
#include "CktStyleGroupProperty.h"
#include "CktTemplatePackageList.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktUpdateImageSizeFromFileCommand.h"
#include "CktXmlByteArray.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace ThoughtLoomTest {
namespace {

// The first four of the eight bytes that open a PNG file, enough to tell PNG from BMP here.
const std::vector<uint8_t> kPngMagic = {0x89, 'P', 'N', 'G'};

// Pictures go through the pasteboard; the document decodes them itself.
class CktPictureClipTest : public CommandTestFixture {
protected:
    // The base class's SetUp is not called; SetUpDocument alone has to provide the document, the
    // central topic and the controller that the tests use.
    void SetUp() override
    {
        SetUpDocument(nullptr);
        CktPasteboard::InstallGeneral(&m_pasteboard);
    }
    // The pasteboard was installed by address and is a member of this fixture, so it has to be
    // uninstalled before the fixture is destroyed.
    void TearDown() override
    {
        CktPasteboard::InstallGeneral(nullptr);
        // The result of remove is ignored: a test may have deleted its file already, as the one
        // with the vanished picture file does.
        for (const std::string& path : m_files)
            std::remove(path.c_str());
        CommandTestFixture::TearDown();
    }

    // One flat colour at 72 dots per inch, so the natural size follows from the pixels: 600 pixels
    // are 600 / 72 x 25.4 = 211.7 mm. Equal arguments are expected to give equal bytes, since one
    // test compares a pasted picture with a second call.
    static std::vector<uint8_t> Png(uint32_t width, uint32_t height, uint32_t colour = 0xFF0000FF)
    {
        return TestSupport::MakePng(width, height, std::vector<uint32_t>(width * height, colour), 72.0);
    }
    // Gives the topic a picture shown at width x height millimetres, which need not match the
    // pixels: a 6 x 4 pixel PNG can be shown at 30 x 20. The decoded picture stays owned by this
    // method and is released on return; the image is handed a plain pointer to it.
    CktImage* AddPicture(CktTopic* topic, const std::vector<uint8_t>& png, float width, float height)
    {
        CktId id;
        id.MakeUnique();
        CktImage* image = topic->GetImageProperty()->AddImage(&id);
        std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromBytes(png.data(), png.size()));
        image->SetImageObject(kImageTypePngImage, picture.get());
        image->GetImageSizeProperty()->SetSize(width, height);
        return image;
    }
    // Null stands for three cases: no topic, a topic without an image property, and a property
    // without an image. A check that expects null therefore does not prove that the topic exists.
    static CktImage* PictureOf(CktTopic* topic)
    {
        CktImageProperty* property = topic != nullptr ? topic->FindImageProperty() : nullptr;
        return property != nullptr ? property->GetImage() : nullptr;
    }
    // Returns a copy of the stored bytes, so the result can be kept across later commands that
    // change or remove the image.
    static std::vector<uint8_t> Bytes(CktImage* image)
    {
        const CktXmlByteArray& data = image->GetImageDataProperty()->GetData();
        return std::vector<uint8_t>(data.GetData(), data.GetData() + data.GetCount());
    }
    // Keeps the order in which the items were written. The tests compare whole lists, so a flavour
    // that moves fails them just as a missing one does.
    std::vector<std::string> Types()
    {
        std::vector<std::string> types;
        for (const CktPasteboardItem& item : m_pasteboard.GetItems())
            types.push_back(item.type);
        return types;
    }
    // The result of ReadData is not passed on; callers find out from the bytes whether the flavour
    // was there and right.
    std::vector<uint8_t> Flavour(const std::string& type)
    {
        std::vector<unsigned char> data;
        m_pasteboard.ReadData(type, data);
        return data;
    }
    // Runs a paste of the kind on the topic; false when it could not run.
    bool Paste(CktTopic* target, uint32_t kind)
    {
        // The 0 after the kind is the image target, which the icon, shape and library tests set
        // themselves by building the command directly.
        CktPasteCommand paste(m_document.get(), kind, 0, nullptr, target, nullptr, nullptr, true, true, true, true);
        if (!paste.CanExecute())
            return false;
        // The result of Run is dropped, so true from this method means that the paste was allowed
        // to start, not that it changed the map. A refused clip shows in m_refused, which keeps
        // its former value when CanExecute says no.
        Run(&paste);
        m_refused = paste.WasClipRefused();
        return true;
    }
    std::string WriteFile(const char* name, const std::vector<uint8_t>& bytes)
    {
        // The process id keeps test programs that run at the same time from overwriting each
        // other's files. It becomes part of the file name, so process 4711 writes
        // "4711-notes.txt", and a topic named after the file carries that prefix too.
        const std::string path = testing::TempDir() + "/" + std::to_string(getpid()) + "-" + name;
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before its path is used.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        m_files.push_back(path);
        return path;
    }
    void OfferFiles(const std::vector<std::string>& paths)
    {
        // All paths go into a single item of the file names type, as one list, rather than one
        // item for each file.
        CktPasteboardItem item;
        item.type = CktPasteboard::TypeFileNames;
        for (const std::string& path : paths)
            item.fileNames.emplace_back(path.c_str(), static_cast<unsigned long>(path.size()));
        m_pasteboard.Write({item});
    }
    static bool StartsWithPngMagic(const std::vector<uint8_t>& bytes)
    {
        // The length test comes first because std::equal reads four bytes from the second range
        // without knowing where it ends.
        return bytes.size() > 4 && std::equal(kPngMagic.begin(), kPngMagic.end(), bytes.begin());
    }

    CktMemoryPasteboard m_pasteboard;
    std::vector<std::string> m_files;
    // Whether the last paste run through Paste refused its clip. Commands that a test builds
    // itself do not set it.
    bool m_refused = false;
};

// Follows one picture through both of its forms on the pasteboard. The PNG flavour is a fresh
// drawing at the shown size, while the internal clip holds the original file bytes with the size
// in its header; the pastes have to use the latter, as the byte comparisons show.
TEST_F(CktPictureClipTest, ACopiedPictureTravelsAsItsOwnBytesAndLandsOnAnotherTopic)
{
    CktTopic* alpha = Add(m_central, u"Alpha");
    CktTopic* beta = Add(m_central, u"Beta");
    const std::vector<uint8_t> png = Png(6, 4);
    CktImage* image = AddPicture(alpha, png, 30.0f, 20.0f);
    CktCopyCommand copy(m_document.get(), image);
    // The renderer has to be set before the command runs, since the PNG flavour is drawn from the
    // map view while the clip is being written.
    copy.SetGraphicsRenderer(m_controller->GetClipboardRenderer());
    Run(&copy);
    ASSERT_TRUE(copy.IsWritten());
    // Other programs get the picture as PNG before the internal clip,
    const std::vector<std::string> expected = {CktDataSource::PngName, CktDataSource::InternalClipName};
    EXPECT_EQ(Types(), expected);
    // drawn at the size it is shown (30 x 20 millimetres at zoom 1).
    const std::vector<uint8_t> given = Flavour(CktDataSource::PngName);
    std::unique_ptr<CktGraphicsImage> shown(CktGraphicsImage::CreateFromBytes(given.data(), given.size()));
    ASSERT_NE(shown, nullptr);
    // The numbers fit 72 pixels to the inch, rounded up: 30 / 25.4 x 72 = 85.04 gives 86, and 20 /
    // 25.4 x 72 = 56.7 gives 57. The picture's own 6 x 4 pixels play no part.
    EXPECT_EQ(shown->GetPixelSize().width, 86.0f);
    EXPECT_EQ(shown->GetPixelSize().height, 57.0f);

    const std::vector<uint8_t> stream = Flavour(CktDataSource::InternalClipName);
    CktClipStream header;
    size_t payload = 0;
    // Read sets payload to the offset of the first byte after the header; from there to the end of
    // the stream lies the picture.
    ASSERT_EQ(header.Read(stream.data(), stream.size(), payload), CktClipStream::kReadOk);
    EXPECT_EQ(header.kind, CktClipStream::KindPngImage);
    EXPECT_EQ(header.imageWidth, 30.0f);
    EXPECT_EQ(header.imageHeight, 20.0f);
    EXPECT_EQ(std::vector<uint8_t>(stream.begin() + static_cast<std::ptrdiff_t>(payload), stream.end()), png);

    // Onto a topic: its picture, with the size the clip gave; the copy stays where it was.
    ASSERT_TRUE(Paste(beta, CktPasteCommand::kPasteOntoTopic));
    ASSERT_NE(PictureOf(beta), nullptr);
    EXPECT_EQ(Bytes(PictureOf(beta)), png);
    float width = 0, height = 0;
    PictureOf(beta)->GetImageSizeProperty()->GetSize(width, height);
    EXPECT_EQ(width, 30.0f);
    EXPECT_EQ(height, 20.0f);
    // The pasted image needs an id of its own, because the original stays in the same map.
    EXPECT_NE(PictureOf(beta)->GetObjectId(), image->GetObjectId());
    EXPECT_EQ(PictureOf(alpha), image);
    // Leaves Beta without a picture again, so that the next paste, which uses the same clip, is
    // seen to act on a new sub-topic.
    Undo();
    EXPECT_EQ(PictureOf(beta), nullptr);

    // As sub-topics: a new topic without text that shows the picture.
    ASSERT_TRUE(Paste(beta, CktPasteCommand::kPasteAsSubTopics));
    ASSERT_EQ(beta->GetSubTopics()->GetCount(), 1u);
    CktTopic* holder = beta->GetSubTopics()->GetHead();
    ASSERT_NE(PictureOf(holder), nullptr);
    EXPECT_EQ(Bytes(PictureOf(holder)), png);
    EXPECT_TRUE(holder->GetTextProperty()->GetPlainText().IsEmpty());
}

// The notes view and the library copy a picture with no map: its own bytes as an image clip of
// its type, then the file it came from.
TEST_F(CktPictureClipTest, APictureCopiedWithoutAMapCarriesItsBytesTypeAndFile)
{
    const std::vector<uint8_t> png = Png(5, 2);
    std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromBytes(png.data(), png.size()));
    ASSERT_NE(picture, nullptr);
    struct Case {
        EktImageType type;
        uint32_t kind;
        bool pasteable;
    };
    // The same PNG picture is offered under three types. The header's kind has to follow the type
    // the caller names, not the bytes, and an icon clip is readable yet cannot be pasted.
    const Case cases[] = {{kImageTypePngImage, CktClipStream::KindPngImage, true},
                          {kImageTypeMetafileImage, CktClipStream::KindMetafileImage, true},
                          {kImageTypeIconImage, CktClipStream::KindIconImage, false}};
    const std::string path = WriteFile("copied.png", png);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // With a null data source the clip goes to the general pasteboard; further down a real one
        // is passed and the pasteboard stays empty.
        CktDataSource* general = nullptr;
        CktClipboard clipboard(general);
        ASSERT_TRUE(clipboard.CopyClip(c.type, picture.get(), {CString(path.c_str())}));
        const std::vector<std::string> expected = {CktDataSource::InternalClipName, CktPasteboard::TypeFileNames};
        EXPECT_EQ(Types(), expected);
        std::vector<CString> names;
        ASSERT_TRUE(m_pasteboard.ReadFileNames(names));
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].GetUTF8(), path);

        const std::vector<uint8_t> stream = Flavour(CktDataSource::InternalClipName);
        CktClipStream header;
        size_t payload = 0;
        ASSERT_EQ(header.Read(stream.data(), stream.size(), payload), CktClipStream::kReadOk);
        EXPECT_EQ(header.kind, c.kind);
        EXPECT_TRUE(header.sourceMapId.IsNull());
        // The id in the stream ties the clip to the clipboard object that wrote it.
        EXPECT_EQ(header.clipboardId, clipboard.GetClipboardId());
        EXPECT_EQ(header.imageWidth, 0.0f);
        EXPECT_EQ(header.imageHeight, 0.0f);
        EXPECT_EQ(std::vector<uint8_t>(stream.begin() + static_cast<std::ptrdiff_t>(payload), stream.end()), png);

        // The cast picks the constructor that takes a data object; with none given, the reader
        // looks at the general pasteboard.
        CktClipboard reader(m_document.get(), static_cast<CktDataObject*>(nullptr));
        EXPECT_EQ(reader.CanPaste(), c.pasteable);
        // The questions about the clip's content are put between BeginRead and EndRead, whereas
        // CanPaste is asked before reading begins.
        reader.BeginRead(0);
        EXPECT_TRUE(reader.HasClip());
        EXPECT_TRUE(reader.IsTrustedClip());
        reader.EndRead();
    }

    // Pasted onto a topic, the PNG clip becomes its picture, byte for byte.
    CktDataSource* general = nullptr;
    CktClipboard clipboard(general);
    // A new copy is needed here, as the loop ends with the icon clip, which cannot be pasted. No
    // file is named this time, so the file names flavour has to be missing.
    ASSERT_TRUE(clipboard.CopyClip(kImageTypePngImage, picture.get(), {}));
    EXPECT_EQ(Types(), std::vector<std::string>{CktDataSource::InternalClipName});
    CktTopic* topic = Add(m_central, u"Shown");
    ASSERT_TRUE(Paste(topic, CktPasteCommand::kPasteOntoTopic));
    ASSERT_NE(PictureOf(topic), nullptr);
    EXPECT_EQ(Bytes(PictureOf(topic)), png);

    // Into a caller's data source nothing reaches the pasteboard; no picture, nothing at all.
    m_pasteboard.Write({});
    CktDataSource drag;
    CktClipboard dragging(&drag);
    ASSERT_TRUE(dragging.CopyClip(kImageTypePngImage, picture.get(), {CString(path.c_str())}));
    EXPECT_EQ(drag.GetCachedFormats(), (std::vector<uint32_t>{CktDataSource::FindFormat(CktDataSource::InternalClipName),
                                                               CktDataSource::FormatFileNames}));
    EXPECT_TRUE(Types().empty());
    CktClipboard empty(general);
    // Copying a null picture counts as success, but not even the file name given with it may be
    // written.
    EXPECT_TRUE(empty.CopyClip(kImageTypePngImage, nullptr, {CString(path.c_str())}));
    EXPECT_TRUE(Types().empty());
}

// Covers a PNG and a BMP with no internal clip beside them. Both have to end up stored as PNG; a
// picture that already is one keeps its exact bytes, as the last check shows.
TEST_F(CktPictureClipTest, APictureFromAnotherProgramIsPastedAsPng)
{
    CktTopic* alpha = Add(m_central, u"Alpha");
    // Another program's picture: made into a PNG whatever its type.
    const std::vector<uint8_t> png = Png(5, 3, 0x00FF00FF);
    std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromBytes(png.data(), png.size()));
    std::unique_ptr<CktGraphicsImage> bmp(picture->CreateEncodedCopy(CString(u"com.microsoft.bmp")));
    ASSERT_NE(bmp, nullptr);
    CMemFile file(4096);
    ASSERT_TRUE(bmp->WriteData(&file));
    std::vector<uint8_t> bmpBytes(static_cast<size_t>(file.GetLength()));
    // Writing left the file position at the end, so reading without going back would fetch
    // nothing.
    file.SeekToBegin();
    file.Read(bmpBytes.data(), static_cast<unsigned>(bmpBytes.size()));

    for (const auto& [type, bytes] : {std::pair<std::string, std::vector<uint8_t>>{"public.png", png}, {"com.microsoft.bmp", bmpBytes}}) {
        m_pasteboard.Write({{type, bytes, {}}});
        const size_t before = alpha->GetSubTopics()->GetCount();
        // The two kinds are easy to confuse: kPasteOnTopic adds a sub-topic that holds the
        // picture, while kPasteOntoTopic gives the picture to the target itself.
        ASSERT_TRUE(Paste(alpha, CktPasteCommand::kPasteOnTopic)) << type;
        ASSERT_EQ(alpha->GetSubTopics()->GetCount(), before + 1) << type;
        // The sub-topics of earlier rounds are not undone, so the count goes from 0 to 1 to 2 and
        // the newest topic is the last.
        CktImage* pasted = PictureOf(alpha->GetSubTopics()->GetTail());
        ASSERT_NE(pasted, nullptr) << type;
        EXPECT_EQ(pasted->GetImageDataProperty()->m_imageType.GetValue(), kImageTypePngImage);
        EXPECT_TRUE(StartsWithPngMagic(Bytes(pasted))) << type;
        std::unique_ptr<CktGraphicsImage> decoded(CktGraphicsImage::CreateFromBytes(Bytes(pasted).data(), Bytes(pasted).size()));
        ASSERT_NE(decoded, nullptr);
        // Five pixels wide, as the source was: converting the type must not scale the picture.
        EXPECT_EQ(decoded->GetPixelSize().width, 5.0f);
    }
    // Onto the topic itself: the topic's picture.
    m_pasteboard.Write({{"public.png", png, {}}});
    ASSERT_TRUE(Paste(alpha, CktPasteCommand::kPasteOntoTopic));
    ASSERT_NE(PictureOf(alpha), nullptr);
    EXPECT_EQ(Bytes(PictureOf(alpha)), png);
}

// In both parts the paste may start, since Paste returns true, and is refused once the bytes fail
// to decode. The map has to come out exactly as it was.
TEST_F(CktPictureClipTest, BytesThatAreNoPicturePasteNothing)
{
    CktTopic* alpha = Add(m_central, u"Alpha");
    const std::string before = Xml();
    // A picture type whose bytes do not decode, and a picture clip whose payload is no picture.
    std::vector<uint8_t> broken = Png(4, 4);
    broken.resize(broken.size() / 2);
    // The half PNG still begins with a valid signature, so a look at the first bytes does not
    // reveal the damage. The text beside it must not be pasted in its place: the comparison of the
    // map would show a topic "x".
    m_pasteboard.Write({{"public.png", broken, {}}, {CktPasteboard::TypeString, {'x'}, {}}});
    ASSERT_TRUE(Paste(alpha, CktPasteCommand::kPasteOnTopic));
    EXPECT_TRUE(m_refused);
    EXPECT_EQ(Xml(), before);

    CktClipStream header;
    header.kind = CktClipStream::KindPngImage;
    // A well-formed header followed by 15 bytes that are no picture, so the refusal has to come
    // from the payload and not from reading the header.
    std::vector<uint8_t> stream = header.WriteHeader();
    const std::string junk = "<not a picture>";
    stream.insert(stream.end(), junk.begin(), junk.end());
    m_pasteboard.Write({{CktDataSource::InternalClipName, stream, {}}});
    ASSERT_TRUE(Paste(alpha, CktPasteCommand::kPasteOnTopic));
    EXPECT_TRUE(m_refused);
    EXPECT_EQ(Xml(), before);
}

// How many files are offered decides the outcome: the same picture file is a link when it comes
// with another file and a picture when it comes alone.
TEST_F(CktPictureClipTest, DroppedFilesBecomeLinkedTopicsAndOnePictureFileAPicture)
{
    CktTopic* alpha = Add(m_central, u"Alpha");
    const std::string notes = WriteFile("notes.txt", {'h', 'i'});
    // The extension says nothing about a picture, so recognising this file means reading its
    // content.
    const std::string picture = WriteFile("photo.dat", Png(3, 2));

    // Two files: a topic each, linked to its file and named after it.
    OfferFiles({notes, picture});
    ASSERT_TRUE(Paste(alpha, CktPasteCommand::kPasteAsSubTopics));
    ASSERT_EQ(alpha->GetSubTopics()->GetCount(), 2u);
    CktTopic* first = alpha->GetSubTopics()->GetHead();
    // The text is the whole file name with its extension and the process id prefix; only the
    // folder is cut off.
    EXPECT_EQ(Text(first), notes.substr(notes.rfind('/') + 1));
    ASSERT_NE(first->FindHyperlinkProperty(), nullptr);
    // A search instead of a comparison, as the link is a URL and need not be spelled like the
    // path.
    EXPECT_NE(first->FindHyperlinkProperty()->m_url.GetValue().GetUTF8().find("notes.txt"), std::string::npos);
    EXPECT_EQ(PictureOf(first), nullptr);
    Undo();

    // One file that holds a picture (told by its bytes, not its name): a topic showing it.
    OfferFiles({picture});
    ASSERT_TRUE(Paste(alpha, CktPasteCommand::kPasteAsSubTopics));
    ASSERT_EQ(alpha->GetSubTopics()->GetCount(), 1u);
    CktImage* shown = PictureOf(alpha->GetSubTopics()->GetHead());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Bytes(shown), Png(3, 2));
    // Takes the new topic away again, so the count of 1 in the last part belongs to the missing
    // file.
    Undo();

    // A file that is gone is a link like any other; nothing is read from it.
    std::remove(picture.c_str());
    OfferFiles({picture});
    ASSERT_TRUE(Paste(alpha, CktPasteCommand::kPasteAsSubTopics));
    ASSERT_EQ(alpha->GetSubTopics()->GetCount(), 1u);
    EXPECT_EQ(PictureOf(alpha->GetSubTopics()->GetHead()), nullptr);
}

// Both flavours hold the same address. Had the plain text been chosen, the sub-topic would have
// the right text but no hyperlink.
TEST_F(CktPictureClipTest, AWebAddressBecomesALinkedTopicOrTheTopicsHyperlink)
{
    CktTopic* alpha = Add(m_central, u"Alpha");
    const std::string url = "https://example.org/page";
    std::vector<unsigned char> utf16;
    for (char c : url) {
        // Builds UTF-16 with the low byte first and no terminator: "h" becomes the bytes 0x68 and
        // 0x00. The zero high byte is right for ASCII characters, which is all this address has.
        utf16.push_back(static_cast<unsigned char>(c));
        utf16.push_back(0);
    }
    m_pasteboard.Write({{CktDataSource::UrlWName, utf16, {}}, {CktPasteboard::TypeString, {url.begin(), url.end()}, {}}});
    ASSERT_TRUE(Paste(alpha, CktPasteCommand::kPasteAsSubTopics));
    ASSERT_EQ(alpha->GetSubTopics()->GetCount(), 1u);
    CktTopic* linked = alpha->GetSubTopics()->GetHead();
    EXPECT_EQ(Text(linked), url);
    ASSERT_NE(linked->FindHyperlinkProperty(), nullptr);
    EXPECT_EQ(linked->FindHyperlinkProperty()->m_url.GetValue().GetUTF8(), url);

    // Onto a topic the address is its hyperlink; its text stays.
    ASSERT_TRUE(Paste(alpha, CktPasteCommand::kPasteOntoTopic));
    ASSERT_NE(alpha->FindHyperlinkProperty(), nullptr);
    EXPECT_EQ(alpha->FindHyperlinkProperty()->m_url.GetValue().GetUTF8(), url);
    EXPECT_EQ(Text(alpha), "Alpha");
}

// Unlike a copied picture, a copied topic is offered as a link, text and a drawn page as well,
// with the internal clip last in the list.
TEST_F(CktPictureClipTest, ACopiedTopicGivesOtherProgramsAPageAndAPicture)
{
    CktTopic* alpha = Add(m_central, u"Alpha");
    // Alpha has just been added, so the view is laid out before the renderer is asked to draw the
    // topic.
    m_controller->Layout();
    CktCopyCommand copy(m_document.get(), alpha);
    copy.SetGraphicsRenderer(m_controller->GetClipboardRenderer());
    Run(&copy);
    ASSERT_TRUE(copy.IsWritten());
    std::vector<std::string> types = Types();
    // A link to the topic, the outlines, the page, its picture, then the clip.
    const std::vector<std::string> expected = {CktDataSource::UrlWName, CktDataSource::RtfName, CktPasteboard::TypeString,
                                               CktPasteboard::TypePdf, CktDataSource::PngName, CktDataSource::InternalClipName};
    EXPECT_EQ(types, expected);
    const std::vector<uint8_t> pdf = Flavour(CktPasteboard::TypePdf);
    EXPECT_EQ(std::string(pdf.begin(), pdf.begin() + 5), "%PDF-");
    const std::vector<uint8_t> png = Flavour(CktDataSource::PngName);
    ASSERT_TRUE(StartsWithPngMagic(png));
    std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromBytes(png.data(), png.size()));
    ASSERT_NE(picture, nullptr);
    // A lower bound rather than an exact width, because the size of the drawn text depends on the
    // fonts of the machine.
    EXPECT_GT(picture->GetPixelSize().width, 10.0f);
}

TEST_F(CktPictureClipTest, PictureSizes)
{
    // Drag pictures: the whole pixels the topic covers at the zoom, 2 more on every side.
    struct DragCase {
        // Sizes are in millimetres and turn into pixels at 72 to the inch, rounded up before the 2
        // pixels on each side are added. 100 mm at zoom 1: 283.46 gives 284, plus 4 is 288. At
        // zoom 2 the zoom comes before the rounding: 566.9 gives 567, plus 4 is 571.
        float width, height, zoom;
        int32_t pixelsWide, pixelsHigh;
    };
    for (const DragCase& c : {DragCase{100, 40, 1, 288, 118}, DragCase{100, 40, 2, 571, 231}, DragCase{0, 0, 1, 4, 4}}) {
        int32_t wide = 0, high = 0;
        CktMapViewClipboardRenderer::GetDragPicturePixelSize(CktFloatSize(c.width, c.height), c.zoom, wide, high);
        EXPECT_EQ(wide, c.pixelsWide) << c.width << " at " << c.zoom;
        EXPECT_EQ(high, c.pixelsHigh) << c.width << " at " << c.zoom;
    }
    // Pages of copied topics: within the widest picture less the margins the size is kept.
    struct PageCase {
        // One factor scales both sides, so the longer one decides: 100 x 4000 is divided by 4000 /
        // 1014 = 3.945, which makes 25.35 wide, plus 10 of margin is 35.35, rounded up to 36.
        // Sizes that fit are just given margins and rounded up: 100.5 + 10 becomes 111.
        float width, height;
        int32_t maximum, margin;
        float pageWidth, pageHeight;
    };
    const PageCase pages[] = {
        {100.5f, 40.2f, 1024, 5, 111, 51},
        {2028, 100, 1024, 5, 1024, 60},  // scaled by 2028 / 1014 = 2
        {100, 4000, 1024, 5, 36, 1024},
        {10, 10, 4, 5, 4, 4},            // the margin is at most half the widest picture
        {100, 40, 0, 5, 0, 0},           // no page at all
    };
    for (const PageCase& c : pages) {
        const CktFloatSize page = CktMapViewClipboardRenderer::GetTopicPictureSize(CktFloatSize(c.width, c.height), c.maximum, c.margin);
        EXPECT_EQ(page.width, c.pageWidth) << c.width << "x" << c.height;
        EXPECT_EQ(page.height, c.pageHeight) << c.width << "x" << c.height;
    }
}

// A picture dropped as the map's background becomes the background picture, whatever the drop
// has as its target; the drop cannot answer that it would work, yet works when run.
// A picture pasted as an icon becomes a custom icon of the topic, as a shape the custom picture
// of the shape the topic has (sub-topic or free-floating); either way the topic gets no picture.
TEST_F(CktPictureClipTest, APicturePastedAsAnIconOrAShape)
{
    const std::vector<uint8_t> png = Png(6, 4, 0x00FF00FF);
    m_pasteboard.Write({{"public.png", png, {}}});
    CktTopic* alpha = Add(m_central, u"Alpha");
    CktTopic* floating = m_central->AddFloatingTopic(nullptr);
    floating->GetTextProperty()->SetPlainText(CString(u"Floating"));
    // The topics are looked up by id in each check, so nothing depends on a topic being the same
    // object after its command was undone.
    const CktId alphaId = alpha->GetObjectId();
    const CktId floatingId = floating->GetObjectId();
    // Runs one paste with the given image target and has its result and its undo checked. An
    // ASSERT that fails in here leaves the lambda, not the test, so the pastes after it still run.
    auto paste = [&](const CktId& id, uint32_t target, const std::function<void()>& check) {
        CktPasteCommand command(m_document.get(), CktPasteCommand::kPasteOntoTopic, target, nullptr, FindTopic(id), nullptr,
                                nullptr, true, true, true, true);
        ASSERT_TRUE(command.CanExecute());
        RunAndCheckUndo(&command, check);
        // An icon or a shape is a property of the target, so the command reports no pasted
        // objects.
        EXPECT_EQ(command.GetPastedObjects()->GetCount(), 0u);
    };
    paste(alphaId, CktClipboard::kImageTargetIcon, [&] {
        EXPECT_EQ(Icons(FindTopic(alphaId)), "0");
        EXPECT_EQ(PictureOf(FindTopic(alphaId)), nullptr);
    });
    paste(alphaId, CktClipboard::kImageTargetShape, [&] {
        CktSubTopicShapeProperty* shape = FindTopic(alphaId)->GetSubTopicShapeProperty();
        EXPECT_EQ(shape->m_subTopicShape.GetValue(), kSubTopicShapeImage);
        // Choosing the image shape is not enough: the property also has to carry the picture's
        // bytes.
        EXPECT_TRUE(StartsWithPngMagic(std::vector<uint8_t>(shape->GetData().GetData(),
                                                            shape->GetData().GetData() + shape->GetData().GetCount())));
        EXPECT_EQ(PictureOf(FindTopic(alphaId)), nullptr);
        // The icon of the paste before stays; no other comes.
        EXPECT_EQ(Icons(FindTopic(alphaId)), "0");
    });
    // A floating topic keeps its shape in a different property from a sub-topic, so the same
    // target has to reach another place in the map.
    paste(floatingId, CktClipboard::kImageTargetShape, [&] {
        CktLabelFloatingTopicShapeProperty* shape = FindTopic(floatingId)->GetLabelFloatingTopicShapeProperty();
        EXPECT_EQ(shape->m_labelFloatingTopicShape.GetValue(), kLabelFloatingTopicShapeImage);
        EXPECT_FALSE(shape->IsDataNull());
        EXPECT_EQ(PictureOf(FindTopic(floatingId)), nullptr);
    });
    // As a new sub-topic, the icon goes onto the new topic, which keeps its default text.
    CktPasteCommand asTopic(m_document.get(), CktPasteCommand::kPasteAsSubTopics, CktClipboard::kImageTargetIcon, nullptr,
                            FindTopic(alphaId), nullptr, nullptr, true, true, true, true);
    RunAndCheckUndo(&asTopic, [&] {
        ASSERT_EQ(FindTopic(alphaId)->GetSubTopics()->GetCount(), 1u);
        CktTopic* holder = FindTopic(alphaId)->GetSubTopics()->GetHead();
        EXPECT_EQ(Icons(holder), "0");
        EXPECT_EQ(PictureOf(holder), nullptr);
    });
}

// A picture copied with its file (as the library copies its items) pasted with no target of its
// own: an icon when the file lies in the library's icons folder, else the topic's picture.
TEST_F(CktPictureClipTest, APictureCopiedFromTheLibrarysIconsFolderPastesAsAnIcon)
{
    const std::vector<uint8_t> png = Png(4, 4);
    std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromBytes(png.data(), png.size()));
    ASSERT_NE(picture, nullptr);
    // The list is a temporary that lives until the end of this statement; the folder is kept as a
    // string of its own. File names are appended to it directly, so it has to end with a
    // separator.
    const std::string icons = CktTemplatePackageList().GetAt(0)->GetResourceFolder(3, true).GetUTF8();
    const std::string inLibrary = icons + std::to_string(getpid()) + "-mark.png";
    std::ofstream(inLibrary, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // This file was not made by WriteFile and lies in the library's real icons folder, so it has
    // to be listed here for teardown to delete it.
    m_files.push_back(inLibrary);
    const std::string elsewhere = WriteFile("mark.png", png);
    const struct {
        std::string path;
        bool icon;
    } cases[] = {{inLibrary, true}, {elsewhere, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A new topic for each case, so that the icon of the first cannot be taken for a result of
        // the second.
        const CktId alphaId = Add(m_central, u"Alpha")->GetObjectId();
        CktDataSource* general = nullptr;
        CktClipboard copy(general);
        ASSERT_TRUE(copy.CopyClip(kImageTypePngImage, picture.get(), {CString(c.path.c_str())}));
        CktPasteCommand command(m_document.get(), CktPasteCommand::kPasteOntoTopic, CktClipboard::kImageTargetBySource, nullptr,
                                FindTopic(alphaId), nullptr, nullptr, true, true, true, true);
        ASSERT_TRUE(command.CanExecute());
        RunAndCheckUndo(&command, [&] {
            EXPECT_EQ(Icons(FindTopic(alphaId)), c.icon ? "0" : "");
            // The picture has to be missing exactly when the icon is there: one paste must not
            // leave both.
            EXPECT_EQ(PictureOf(FindTopic(alphaId)) == nullptr, c.icon);
        });
    }
}

// A picture pasted as a topic's picture takes its natural size within 76.2 mm when the paste
// asks for a picture or its one file lies in the library's images folder; a paste of a file that
// asks for a shape gives the target the shape whose margins the shape's picture uses.
TEST_F(CktPictureClipTest, PastingALibraryFileTakesItsSizeOrShapeFromTheFile)
{
    // 600 x 300 pixels at 72 dpi: 211.7 mm wide.
    const std::vector<uint8_t> png = Png(600, 300);
    std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromBytes(png.data(), png.size()));
    ASSERT_NE(picture, nullptr);
    const float natural = picture->GetSize().width;
    // The natural width must lie well above the limit. If the picture fitted within 76.2 mm,
    // limited and unlimited pastes would give the same size and the table below would prove
    // nothing.
    ASSERT_GT(natural, 200.0f);
    const std::string images = CktTemplatePackageList().GetAt(0)->GetResourceFolder(1, true).GetUTF8() + std::to_string(getpid()) + "-wide.png";
    std::ofstream(images, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    m_files.push_back(images);
    const std::string elsewhere = WriteFile("wide.png", png);
    // The limit applies through either of two conditions, the folder or the target. The middle row
    // meets neither and keeps its 211.7 mm.
    const struct {
        std::string path;
        uint32_t target;
        float width;
    } sizes[] = {{images, CktClipboard::kImageTargetBySource, CktUpdateImageSizeFromFileCommand::kSizeLimit},
                 {elsewhere, CktClipboard::kImageTargetBySource, natural},
                 {elsewhere, CktClipboard::kImageTargetPicture, CktUpdateImageSizeFromFileCommand::kSizeLimit}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.path + " target " + std::to_string(c.target));
        const CktId alphaId = Add(m_central, u"Alpha")->GetObjectId();
        CktDataSource* general = nullptr;
        CktClipboard copy(general);
        ASSERT_TRUE(copy.CopyClip(kImageTypePngImage, picture.get(), {CString(c.path.c_str())}));
        CktPasteCommand command(m_document.get(), CktPasteCommand::kPasteOntoTopic, c.target, nullptr, FindTopic(alphaId), nullptr,
                                nullptr, true, true, true, true);
        ASSERT_TRUE(command.CanExecute());
        RunAndCheckUndo(&command, [&] {
            CktImage* image = PictureOf(FindTopic(alphaId));
            ASSERT_NE(image, nullptr);
            float width = 0.0f, height = 0.0f;
            image->GetImageSizeProperty()->GetSize(width, height);
            EXPECT_NEAR(c.width, width, 0.01f);
            // The picture is twice as wide as high and the limit must keep that: 76.2 mm wide
            // means 38.1 mm high.
            EXPECT_NEAR(c.width / 2, height, 0.01f);
        });
    }
    // A file that holds no picture is pasted as a link.
    const std::string plan = WriteFile("plan.txt", {'p', 'l', 'a', 'n'});
    // The link is expected for both targets, but a changed shape just for kImageTargetShape.
    for (uint32_t target : {CktClipboard::kImageTargetShape, CktClipboard::kImageTargetBySource}) {
        SCOPED_TRACE(target);
        const CktId betaId = Add(m_central, u"Beta")->GetObjectId();
        // Without a shape of its own a topic reads the style's.
        CktSubTopicShapeProperty* standIn = FindTopic(betaId)->GetSubTopicShapePropertyToRead();
        OfferFiles({plan});
        CktPasteCommand command(m_document.get(), CktPasteCommand::kPasteHyperlink, target, nullptr, FindTopic(betaId), nullptr,
                                nullptr, true, true, true, true);
        ASSERT_TRUE(command.CanExecute());
        ASSERT_TRUE(Run(&command));
        EXPECT_NE(FindTopic(betaId)->FindHyperlinkProperty(), nullptr);
        EXPECT_EQ(target == CktClipboard::kImageTargetShape, FindTopic(betaId)->GetSubTopicShapePropertyToRead() != standIn);
    }
}

// The picture comes from the pasteboard through a clipboard object that the command is given by
// address, so that object has to outlive the command.
TEST_F(CktPictureClipTest, APictureDroppedAsTheBackgroundBecomesTheMapsBackground)
{
    const std::vector<uint8_t> png = Png(6, 4, 0x123456FF);
    m_pasteboard.Write({{"public.png", png, {}}});
    CktClipboard clipboard(m_document.get(), static_cast<CktDataObject*>(nullptr));
    CktDropCommand drop(m_document.get(), CktDropCommand::kDropAsBackground, &clipboard, 0.0f, 0.0f);
    // This answer must not be used as a condition for running the drop, unlike in the paste tests,
    // which stop when CanExecute is false.
    EXPECT_FALSE(drop.CanExecute());
    RunAndCheckUndo(&drop, [&] {
        CktBackgroundImageDataProperty* background = m_document->GetMap()->GetStyleGroupProperty()->GetBackgroundImageDataProperty();
        // Checked with ASSERT, so that the bytes are not read when no background was stored.
        ASSERT_FALSE(background->IsDataNull());
        const CktXmlByteArray& bytes = background->GetData();
        // The PNG has to be stored unchanged, neither decoded and encoded again nor scaled to the
        // map.
        EXPECT_EQ(png, std::vector<uint8_t>(bytes.GetData(), bytes.GetData() + bytes.GetCount()));
        EXPECT_EQ(kImageTypePngImage, background->m_imageType.GetValue());
    });
}

}  // namespace
}  // namespace ThoughtLoomTest
