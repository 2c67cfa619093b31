/*
 * The tests make images from bytes, files, URLs, bundles, archives and canvases, then check what
 * the images report, write and draw. Most drawing goes into a small bitmap whose pixels are read
 * back, with the y axis pointing down so that probes use the same coordinates as the drawing.
 * GetSize answers in millimetres and GetPixelSize in pixels. The later tests follow when a picture
 * decodes: at creation, at its first drawing, or in the background for a window. They also follow
 * how its pixels and decoding work are taken from a shared budget and given back when it goes.
 */
#include "CFile.h"
#include "CktCGImageGraphicsImage.h"
#include "CktDeferredDrawing.h"
#include "CktGraphicsContext.h"
#include "CktGraphicsImage.h"
#include "CktIconRefGraphicsImage.h"
#include "CktImageDecodeBudget.h"
#include "CktImageAdditions.h"
#include "CktOffscreenBitmapCanvas.h"
#include "CktOffscreenMetafileCanvas.h"
#include "CktRGBAColor.h"
#include "CktQuartzGraphicsContext.h"
#include "CktQuartzPDFGraphicsImage.h"
#include "CktZipArchive.h"
#include "CktZipFile.h"
#include "TestImages.h"

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFString.h>
#include <Foundation/CktWorker.h>
#include <ImageIO/CGImageSource.h>
#include <ImageIO/IconServices.h>
#include <Quartz/CGContext.h>
#include <Quartz/CGPDFDocument.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <memory>

// The call sits in a static initialiser so that it is made before any fixture of this suite is set
// up.
static const bool s_textImagesUserDataIgnored = TestSupport::IgnoreUserData();

namespace TextImagesTest {

// A temporary folder with files written into it, gone with the fixture.
class GraphicsImageTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the name it chose over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char folder[] = "/tmp/tl-images-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        // Set only once the folder exists, since TearDown removes whatever m_folder names, with
        // everything in it.
        m_folder = folder;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::string path = m_folder + "/" + name;
        // The name may contain folders, as in "sub dir/pic ture.png", and a stream does not create
        // them.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    std::vector<uint8_t> ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Stream buffer iterators take every byte as it is, whitespace included. A file that
        // cannot be opened yields an empty vector.
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The image's Write into a new file, read back.
    std::vector<uint8_t> Written(CktGraphicsImage* image, const CString* type = nullptr)
    {
        std::string path = m_folder + "/written";
        {
            // The inner block closes the file before it is read back. Every call uses the same
            // path and modeCreate empties it, so an image that writes nothing gives an empty
            // vector and not the bytes of the call before.
            CFile file(CString(path.c_str()).GetUTF16Ptr(), CFile::modeCreate | CFile::modeWrite);
            if (type != nullptr)
                image->WriteAs(&file, *type);
            else
                image->Write(&file);
        }
        return ReadFile(path);
    }

    std::string m_folder;
};

// A bitmap context of the size whose user space is the y-down map in pixels, wrapped in a
// graphics context of the kind.
class MapBitmap {
public:
    MapBitmap(size_t width, size_t height, int32_t kind = CktGraphicsContext::kDisplay)
    {
        CGColorSpaceRef space = CGColorSpaceCreateWithName(kCGColorSpaceGenericRGB);
        m_bitmap = CGBitmapContextCreate(nullptr, width, height, 8, 0, space, kCGImageAlphaPremultipliedLast);
        // The bitmap context holds its own reference to the colour space, so the one created here
        // can be released at once.
        CGColorSpaceRelease(space);
        // Quartz puts the origin at the bottom left. Moving up by the height and flipping y sends
        // (x, y) to (x, height - y): with a height of 40, y = 12 lands at 28 from the bottom,
        // which is row 12 from the top in memory.
        CGContextTranslateCTM(m_bitmap, 0, static_cast<CGFloat>(height));
        CGContextScaleCTM(m_bitmap, 1, -1);
        m_context = std::make_unique<CktQuartzGraphicsContext>(m_bitmap, kind);
    }
    ~MapBitmap()
    {
        // The wrapper draws into m_bitmap, so it must go first; left to the members' own
        // destruction it would outlive the bitmap it refers to.
        m_context.reset();
        CGContextRelease(m_bitmap);
    }
    CktGraphicsContext* Context() { return m_context.get(); }
    // 0xRRGGBBAA, premultiplied, row 0 at the top.
    uint32_t Pixel(size_t x, size_t y)
    {
        // The context was created with 0 bytes per row and chose its own row length, which may
        // exceed width * 4, so it has to be asked for.
        const uint8_t* p = static_cast<const uint8_t*>(CGBitmapContextGetData(m_bitmap)) + y * CGBitmapContextGetBytesPerRow(m_bitmap) + x * 4;
        // The first byte is widened before the shift because a value of 0x80 or more shifted by 24
        // would not fit an int. The other three fit.
        return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
    }

private:
    CGContextRef m_bitmap = nullptr;
    // The unique_ptr also keeps the class from being copied, so m_bitmap is released once.
    std::unique_ptr<CktQuartzGraphicsContext> m_context;
};

// A one-page PDF of the size in points whose upper half is red.
std::vector<uint8_t> MakeRedTopPdf(CGFloat width, CGFloat height)
{
    std::vector<uint8_t> bytes;
    // A lambda without captures converts to the C callback; the vector reaches it through info.
    // Returning the full count tells Quartz that all bytes were taken. There is no release
    // callback because the vector belongs to the function.
    CGDataConsumerCallbacks callbacks = {
        [](void* info, const void* buffer, size_t count) {
            auto* out = static_cast<std::vector<uint8_t>*>(info);
            out->insert(out->end(), static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + count);
            return count;
        },
        nullptr};
    CGDataConsumerRef consumer = CGDataConsumerCreate(&bytes, &callbacks);
    const CGRect box = CGRectMake(0, 0, width, height);
    CGContextRef pdf = CGPDFContextCreate(consumer, &box, nullptr);
    CGContextBeginPage(pdf, &box);
    CGContextSetRGBFillColor(pdf, 1, 0, 0, 1);
    CGContextFillRect(pdf, CGRectMake(0, height / 2, width, height / 2));  // y grows upwards in a page
    CGContextEndPage(pdf);
    // Closing writes the end of the document into bytes, so the vector holds a whole PDF only
    // after this call.
    CGPDFContextClose(pdf);
    CGContextRelease(pdf);
    CGDataConsumerRelease(consumer);
    return bytes;
}

TEST_F(GraphicsImageTest, PngFromDiskKeepsItsBytesAndSignature)
{
    // At 144 pixels per inch, 288 by 144 pixels are 2 by 1 inches, the 50.8 by 25.4 mm expected
    // below. The text chunk is there to be lost if the image were encoded again on writing.
    std::vector<uint8_t> png = TestSupport::MakePng(288, 144, std::vector<uint32_t>(288 * 144, 0x336699FF), 144, "kept as it was");
    std::string path = WriteFile("picture.png", png);
    std::unique_ptr<CktGraphicsImage> image(CktGraphicsImage::CreateFromPath(CString(path.c_str())));
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->IsKindOf(&CktCGImageGraphicsImage::classCktCGImageGraphicsImage));
    EXPECT_TRUE(image->IsValid());
    EXPECT_TRUE(image->IsNativeFormat());
    EXPECT_EQ(image->GetKind(), CktGraphicsImage::kKindBitmap);
    EXPECT_EQ(image->GetTypeIdentifier(), CString(kUTTypePNG));
    EXPECT_EQ(image->GetPixelSize().width, 288.0f);
    EXPECT_NEAR(image->GetSize().width, 50.8f, 1e-4);
    EXPECT_NEAR(image->GetSize().height, 25.4f, 1e-4);
    EXPECT_EQ(image->GetDataLength(), png.size());
    EXPECT_EQ(static_cast<CktQuartzGraphicsImage*>(image.get())->GetSourceURL(), CktGraphicsImage::FileURLFromPath(CString(path.c_str())));

    // Written back byte for byte, text chunk included.
    EXPECT_EQ(Written(image.get()), png);

    // The signature: zlib's CRC-32 of the bytes, then twelve zero bytes; equal for equal bytes.
    const SktImageSignature& signature = image->GetSignature();
    EXPECT_EQ(signature.GetCrc(), static_cast<uint32_t>(crc32(0, png.data(), static_cast<uInt>(png.size()))));
    for (int i = 4; i < 16; ++i)
        EXPECT_EQ(signature.bytes[i], 0);
    std::unique_ptr<CktGraphicsImage> clone(image->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetSignature(), signature);
    // Without its last byte the data is still recognised as an image, but its CRC differs, so the
    // signature tells the two apart.
    std::unique_ptr<CktGraphicsImage> other(CktGraphicsImage::CreateFromBytes(png.data(), png.size() - 1));
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->GetSignature(), signature);

    // Another type is encoded, with the resolution.
    const CString tiff(kUTTypeTIFF);
    // Being able to read a type does not mean being able to write it: TIFF can be encoded, GIF is
    // refused.
    EXPECT_TRUE(image->CanEncodeAs(tiff));
    EXPECT_FALSE(image->CanEncodeAs(CString(kUTTypeGIF)));
    // The TIFF is parsed afresh from its bytes, so the size checked below proves that the
    // resolution was written into the file and not merely carried in memory.
    std::unique_ptr<CktGraphicsImage> asTiff(CktGraphicsImage::CreateFromData(std::make_shared<const std::vector<uint8_t>>(Written(image.get(), &tiff))));
    ASSERT_NE(asTiff, nullptr);
    EXPECT_EQ(asTiff->GetTypeIdentifier(), tiff);
    EXPECT_NEAR(asTiff->GetSize().width, 50.8f, 1e-4);
}

TEST_F(GraphicsImageTest, OnlyKnownBytesAndFileUrlsMakeImages)
{
    std::vector<uint8_t> png = TestSupport::MakePng(2, 2, {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF});
    // The spaces in the folder and file names have to survive the way into a URL and back. The
    // localhost form below is put together by hand, with the spaces left as they are.
    std::string path = WriteFile("sub dir/pic ture.png", png);
    // The contents decide and not the name: this file and the next end in .png and are both
    // refused.
    std::string named = WriteFile("looks-like.png", std::vector<uint8_t>(600, 0));  // a QuickDraw picture's header
    std::string text = WriteFile("text.png", {'h', 'e', 'l', 'l', 'o'});

    std::unique_ptr<CktGraphicsImage> fromUrl(CktGraphicsImage::CreateFromURL(CktGraphicsImage::FileURLFromPath(CString(path.c_str()))));
    EXPECT_NE(fromUrl, nullptr);
    std::unique_ptr<CktGraphicsImage> localhost(CktGraphicsImage::CreateFromURL(CString(("file://localhost" + path).c_str())));
    EXPECT_NE(localhost, nullptr);
    // Refused here are other schemes, a host other than localhost, a file URL with a relative path
    // and a name without a scheme.
    const char* refused[] = {"http://example.org/a.png", "ftp://host/a.png", "file://otherhost/tmp/a.png", "file:relative.png", "", "a.png"};
    for (const char* url : refused)
        EXPECT_EQ(CktGraphicsImage::CreateFromURL(CString(url)), nullptr) << url;
    EXPECT_EQ(CktGraphicsImage::CreateFromPath(CString(named.c_str())), nullptr);
    EXPECT_EQ(CktGraphicsImage::CreateFromPath(CString(text.c_str())), nullptr);
    EXPECT_EQ(CktGraphicsImage::CreateFromPath(CString(m_folder.c_str())), nullptr);  // a folder
    EXPECT_EQ(CktGraphicsImage::CreateFromPath(CString((m_folder + "/missing.png").c_str())), nullptr);
    EXPECT_EQ(CktGraphicsImage::CreateFromPath(CString(u"relative.png")), nullptr);
    EXPECT_EQ(CktGraphicsImage::CreateFromBytes(nullptr, 3), nullptr);
    EXPECT_EQ(CktGraphicsImage::CreateFromBytes(png.data(), 0), nullptr);
    // Reads stop at the limit.
    EXPECT_NE(CktGraphicsImage::ReadFileData(CString(path.c_str()), png.size()), nullptr);
    // The limit is inclusive: a file of exactly that many bytes is read, while one byte over gives
    // null and not a shortened read.
    EXPECT_EQ(CktGraphicsImage::ReadFileData(CString(path.c_str()), png.size() - 1), nullptr);

    // The rest of an open file.
    CFile file(CString(path.c_str()).GetUTF16Ptr(), CFile::modeRead);
    // Reads from the file's current position to its end, which is why the second call on the same
    // file finds nothing.
    std::unique_ptr<CktGraphicsImage> fromFile(CktGraphicsImage::CreateFromFile(&file));
    EXPECT_NE(fromFile, nullptr);
    EXPECT_EQ(CktGraphicsImage::CreateFromFile(&file), nullptr);  // nothing left

    const std::vector<CString>& types = CktGraphicsImage::GetSupportedImageTypes();
    ASSERT_EQ(types.size(), 8u);
    EXPECT_EQ(types[0], CString(kUTTypePNG));
    EXPECT_EQ(types[3], CString(kUTTypeJPEG2000));
    // The same address both times: the list is one shared object, so callers may keep the
    // reference.
    EXPECT_EQ(&types, &CktGraphicsImage::GetSupportedImageTypes());
}

TEST_F(GraphicsImageTest, BitmapsDrawUprightAndDamagedOnesDrawThePlaceholder)
{
    // Red on the top row, blue on the bottom row.
    std::vector<uint8_t> png = TestSupport::MakePng(2, 2, {0xFF0000FF, 0xFF0000FF, 0x0000FFFF, 0x0000FFFF});
    std::unique_ptr<CktGraphicsImage> image(CktGraphicsImage::CreateFromBytes(png.data(), png.size()));
    MapBitmap map(40, 40);
    image->Draw(map.Context(), CktFloatRect(10, 10, 20, 20));
    // Drawn into y 10 to 30, the red row covers 10 to 20 and the blue one 20 to 30. The probes at
    // 12 and 28 stay well away from the seam, where scaling may blend the two.
    EXPECT_EQ(map.Pixel(20, 12), 0xFF0000FFu);
    EXPECT_EQ(map.Pixel(20, 28), 0x0000FFFFu);
    EXPECT_EQ(map.Pixel(5, 5), 0u);
    image->DrawAtPoint(map.Context(), CktFloatPoint{0, 0});  // at its size in map units: 2 by 2 (0.7 mm a pixel at 72 dpi)

    // Half the bytes still hold enough of the header to be taken for a picture, so an object is
    // made and keeps its data. It reports itself invalid, has no pixel size and writes nothing.
    std::vector<uint8_t> damaged(png.begin(), png.begin() + png.size() / 2);
    std::unique_ptr<CktGraphicsImage> broken(CktGraphicsImage::CreateFromBytes(damaged.data(), damaged.size()));
    ASSERT_NE(broken, nullptr);
    EXPECT_FALSE(broken->IsValid());
    EXPECT_TRUE(broken->HasData());
    EXPECT_EQ(broken->GetPixelSize().width, 0.0f);
    EXPECT_TRUE(Written(broken.get()).empty());
    MapBitmap veil(40, 40);
    broken->Draw(veil.Context(), CktFloatRect(0, 0, 40, 40));
    // 0.33 * 255 is about 84, or 0x54. Other tests look for this value to recognise the
    // placeholder.
    EXPECT_EQ(veil.Pixel(20, 10), 0x00000054u);  // black at alpha 0.33
    // A dashed white frame two pixels in, and the diagonals.
    int frame = 0, diagonal = 0;
    // Each line is sampled 32 times, from 4 to 35: the frame down column 2, the diagonal at (i,
    // i). A solid frame would count all 32, so staying under 28 shows the gaps between the dashes.
    for (size_t i = 4; i < 36; ++i) {
        frame += (veil.Pixel(2, i) >> 24) >= 0x80;
        diagonal += (veil.Pixel(i, i) >> 24) >= 0x80;
    }
    EXPECT_GT(frame, 8);
    EXPECT_GT(diagonal, 8);
    EXPECT_LT(frame, 28);  // dashed

    // An image made by drawing has no type of the six: it is written as PNG.
    CGColorSpaceRef space = CGColorSpaceCreateWithName(kCGColorSpaceGenericRGB);
    CGContextRef bitmap = CGBitmapContextCreate(nullptr, 3, 3, 8, 0, space, kCGImageAlphaPremultipliedLast);
    CGColorSpaceRelease(space);
    CGImageRef drawn = CGBitmapContextCreateImage(bitmap);
    CGContextRelease(bitmap);
    CktCGImageGraphicsImage made(drawn);
    // The test gives up its reference here and still writes the image afterwards, so the wrapper
    // has to hold one of its own.
    CGImageRelease(drawn);
    EXPECT_FALSE(made.IsNativeFormat());
    // No clone can be made of a picture that came from drawing; the file icon in a later test
    // answers null in the same way.
    EXPECT_EQ(made.Clone(), nullptr);
    std::vector<uint8_t> written = Written(&made);
    ASSERT_GT(written.size(), 8u);
    // A PNG starts with an eight-byte signature whose second to fourth bytes spell "PNG".
    EXPECT_EQ(written[1], 'P');
}

TEST_F(GraphicsImageTest, PdfPagesMeasureDrawAndRasterise)
{
    // The fractional width separates the two measures: pixels are rounded up to 101, while the
    // size in millimetres uses the exact 100.5 points, about 35.45 mm.
    std::vector<uint8_t> pdf = MakeRedTopPdf(100.5, 50);
    std::unique_ptr<CktGraphicsImage> image(CktGraphicsImage::CreateFromBytes(pdf.data(), pdf.size()));
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->IsKindOf(&CktQuartzPDFGraphicsImage::classCktQuartzPDFGraphicsImage));
    EXPECT_TRUE(image->IsValid());
    EXPECT_EQ(image->GetKind(), CktGraphicsImage::kKindVector);
    EXPECT_EQ(image->GetPixelSize().width, 101.0f);
    EXPECT_EQ(image->GetPixelSize().height, 50.0f);
    EXPECT_NEAR(image->GetSize().width, 100.5f * 25.4f / 72.0f, 1e-3);
    EXPECT_TRUE(image->GetTypeIdentifier().IsEmpty());

    MapBitmap map(60, 60);
    // Stretched over the square, the page's red half covers y 10 to 30 and its empty half 30 to
    // 50, so one probe falls in each.
    image->Draw(map.Context(), CktFloatRect(10, 10, 40, 40));
    EXPECT_EQ(map.Pixel(30, 15), 0xFF0000FFu);  // the page's top half stays on top
    EXPECT_EQ(map.Pixel(30, 45), 0u);
    EXPECT_EQ(map.Pixel(5, 5), 0u);

    const CString pdfType(kUTTypePDF), pngType(kUTTypePNG);
    EXPECT_TRUE(image->CanEncodeAs(pdfType));
    EXPECT_TRUE(image->CanEncodeAs(pngType));
    // Asked for as PDF, the original bytes come back unchanged. Write without a type rasterises
    // the page to PNG instead, at one pixel per point.
    EXPECT_EQ(Written(image.get(), &pdfType), pdf);
    std::vector<uint8_t> raster = Written(image.get());
    std::unique_ptr<CktGraphicsImage> back(CktGraphicsImage::CreateFromData(std::make_shared<const std::vector<uint8_t>>(raster)));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetTypeIdentifier(), pngType);
    EXPECT_EQ(back->GetPixelSize().width, 101.0f);
    EXPECT_EQ(back->GetPixelSize().height, 50.0f);
    MapBitmap check(101, 50);
    back->Draw(check.Context(), CktFloatRect(0, 0, 101, 50));
    EXPECT_EQ(check.Pixel(50, 10), 0xFF0000FFu);
    EXPECT_EQ(check.Pixel(50, 40), 0u);  // transparent where the page paints nothing

    // The opening marker is enough for the data to be accepted and an object made, but no document
    // follows it, so the image is invalid and writes nothing.
    std::vector<uint8_t> notPdf = {'%', 'P', 'D', 'F', '-', '1', '.', '4', '\n', 'x'};
    std::unique_ptr<CktGraphicsImage> broken(CktGraphicsImage::CreateFromBytes(notPdf.data(), notPdf.size()));
    ASSERT_NE(broken, nullptr);
    EXPECT_FALSE(broken->IsValid());
    EXPECT_TRUE(Written(broken.get()).empty());
}

TEST_F(GraphicsImageTest, CanvasesGiveImagesThatOutliveThem)
{
    std::unique_ptr<CktOffscreenBitmapCanvas> bitmap(
        CktOffscreenBitmapCanvas::Create(30, 20, 0, 0, 30, 20, CktFloatRect(0, 0, 30, 20), CktGraphicsContext::kExport));
    ASSERT_NE(bitmap, nullptr);
    bitmap->BeginDrawing();
    bitmap->FillBackground(CktRGBAColor(0, 1, 0, 1));
    // Painted after the background, so the top five rows are red over green; the probes at rows 2
    // and 15 check both the order and which way is up.
    bitmap->GetGraphicsContext()->FillRect(CktRGBAColor(1, 0, 0, 1), CktFloatRect(0, 0, 30, 5));
    bitmap->EndDrawing();
    std::unique_ptr<CktGraphicsImage> picture(bitmap->CreateImage());
    // The canvas goes before the picture is first used, so the picture cannot depend on the
    // canvas's memory.
    bitmap.reset();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->IsValid());
    EXPECT_EQ(picture->GetPixelSize().width, 30.0f);
    EXPECT_EQ(picture->GetPixelSize().height, 20.0f);
    MapBitmap map(30, 20);
    picture->Draw(map.Context(), CktFloatRect(0, 0, 30, 20));
    EXPECT_EQ(map.Pixel(15, 2), 0xFF0000FFu);
    EXPECT_EQ(map.Pixel(15, 15), 0x00FF00FFu);

    std::unique_ptr<CktOffscreenMetafileCanvas> pdf(
        CktOffscreenMetafileCanvas::Create(50, 25, CktFloatRect(0, 0, 50, 25), CktFloatRect(0, 0, 50, 25), CktGraphicsContext::kExport));
    ASSERT_NE(pdf, nullptr);
    pdf->BeginDrawing();
    pdf->GetGraphicsContext()->FillRect(CktRGBAColor(1, 0, 0, 1), CktFloatRect(0, 0, 50, 10));
    std::unique_ptr<CktGraphicsImage> page(pdf->CreateImage());  // closes the page
    // As with the bitmap, the page is measured and drawn after its canvas has gone, so the image
    // must own the recorded document.
    pdf.reset();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetKind(), CktGraphicsImage::kKindVector);
    // The canvas was given 50 by 25 and the image measures 50 by 25 mm, so these are millimetres.
    // Taken as points, 50 would come out as about 17.6 mm.
    EXPECT_NEAR(page->GetSize().width, 50.0f, 1e-3);
    EXPECT_NEAR(page->GetSize().height, 25.0f, 1e-3);
    MapBitmap drawn(50, 25);
    page->Draw(drawn.Context(), CktFloatRect(0, 0, 50, 25));
    EXPECT_EQ(drawn.Pixel(25, 3), 0xFF0000FFu);
    EXPECT_EQ(drawn.Pixel(25, 20), 0u);
}

TEST_F(GraphicsImageTest, FileIconsAreThirtyTwoPixelsWithoutBytes)
{
    std::string path = WriteFile("notes.txt", {'h', 'i'});
    std::unique_ptr<CktGraphicsImage> icon(CktIconRefGraphicsImage::CreateFromPath(CString(path.c_str())));
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->IsValid());
    EXPECT_EQ(icon->GetPixelSize().width, 32.0f);
    // An icon has pixels but no physical size. With no bytes either, it cannot be cloned and its
    // signature equals a default one.
    EXPECT_EQ(icon->GetSize().width, 0.0f);
    EXPECT_FALSE(icon->HasData());
    EXPECT_EQ(icon->Clone(), nullptr);
    EXPECT_EQ(icon->GetSignature(), SktImageSignature{});
    // A missing file still has the icon of its extension, or of no particular type.
    std::unique_ptr<CktGraphicsImage> missing(CktIconRefGraphicsImage::CreateFromPath(CString((m_folder + "/gone.pdf").c_str())));
    ASSERT_NE(missing, nullptr);
    // The file does not exist, so the type can come only from the extension.
    EXPECT_STREQ(GetIconRefContentType(static_cast<CktIconRefGraphicsImage*>(missing.get())->GetIcon()), "application/pdf");
    EXPECT_EQ(CktIconRefGraphicsImage::CreateFromURL(CString(u"http://example.org/x.txt")), nullptr);

    for (int32_t kind : {CktGraphicsContext::kDisplay, CktGraphicsContext::kExport}) {
        SCOPED_TRACE(kind);
        MapBitmap map(40, 40, kind);
        // Thirty-two pixels from (4, 4) reach to 36 on both axes, whether for display or export.
        // (20, 20) is on the page, (6, 20) and (27, 6) lie inside the square but off the page's
        // outline, and (20, 37) is just below it.
        icon->DrawAtPoint(map.Context(), CktFloatPoint{4, 4});
        EXPECT_EQ(map.Pixel(20, 20), 0xFFFFFFFFu);  // the generic page
        EXPECT_EQ(map.Pixel(6, 20), 0u);
        EXPECT_EQ(map.Pixel(27, 6), 0u);            // its folded corner is at the top right
        EXPECT_EQ(map.Pixel(20, 37), 0u);
    }
}

TEST_F(GraphicsImageTest, BundleImagesAreFoundInSubFolders)
{
    std::vector<uint8_t> png = TestSupport::MakePng(1, 1, {0x00FF00FF});
    // Two folders below Images, to show that the search goes deeper than one level. The lookup
    // names the picture without folder or extension.
    WriteFile("Resources/Images/Markers/Flags/flag.png", png);
    WriteFile("Resources/Images/top.png", png);
    std::string resources = m_folder + "/Resources";
    CFStringRef path = CFStringCreateWithCString(resources.c_str(), kCFStringEncodingUTF8);
    CFBundleRef bundle = CFBundleCreateWithResourcesPath(path);
    CFRelease(path);
    std::unique_ptr<CktGraphicsImage> deep(CktGraphicsImage::CreateFromBundleImage(CString(u"flag"), bundle));
    ASSERT_NE(deep, nullptr);
    EXPECT_TRUE(deep->IsValid());
    std::unique_ptr<CktGraphicsImage> top(CktGraphicsImage::CreateFromBundleImage(CString(u"top"), bundle));
    EXPECT_NE(top, nullptr);
    EXPECT_EQ(CktGraphicsImage::CreateFromBundleImage(CString(u"none"), bundle), nullptr);
    // Joined to the Images folder, this name would lead to the existing top.png, so null shows
    // that a name with a path in it is refused and not resolved.
    EXPECT_EQ(CktGraphicsImage::CreateFromBundleImage(CString(u"../Images/top"), bundle), nullptr);
    // Created by this test, so released by it, after the last lookup that needs the bundle.
    CFRelease(bundle);
}

TEST_F(GraphicsImageTest, DocumentPreviewsComeFromTheArchive)
{
    // Builds an archive with a single entry and returns its path. The entry's name also names the
    // file, so the third call overwrites the archive of the first; by then the first preview has
    // been loaded and checked.
    auto archiveWith = [&](const char* name, const std::vector<uint8_t>& content) {
        std::string path = m_folder + "/" + name + ".tlmap";
        CktZipArchive archive(CString(), 0, CktZipArchive::DefaultBufferSize, CktZipArchive::DefaultGrowSize);
        CktZipFile* entry = archive.AddFile(CString(name), CString(), 0, 0, 0, nullptr);
        // Empty content leaves an entry of zero length: the name is found in the archive, but
        // there is nothing in it to make a picture from.
        if (!content.empty())
            entry->Write(content.data(), static_cast<unsigned>(content.size()));
        // The entry is finished before the archive is saved, and the CFile closes when the lambda
        // returns, so the caller gets the path of a complete file.
        entry->Close();
        CFile file(CString(path.c_str()).GetUTF16Ptr(), CFile::modeCreate | CFile::modeWrite);
        archive.Save(&file);
        return path;
    };
    std::vector<uint8_t> png = TestSupport::MakePng(4, 3, std::vector<uint32_t>(12, 0xFF00FFFF));
    std::unique_ptr<CktGraphicsImage> preview(CktImageAdditions::ImageFromDocumentPreview(CString(archiveWith("Preview.png", png).c_str())));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetPixelSize().width, 4.0f);
    EXPECT_EQ(CktImageAdditions::ImageFromDocumentPreview(CString(archiveWith("Other.png", png).c_str())), nullptr);
    EXPECT_EQ(CktImageAdditions::ImageFromDocumentPreview(CString(archiveWith("Preview.png", {}).c_str())), nullptr);
    // A valid picture under the document's extension, but not an archive, so no preview is found.
    EXPECT_EQ(CktImageAdditions::ImageFromDocumentPreview(CString(WriteFile("plain.tlmap", png).c_str())), nullptr);
    EXPECT_EQ(CktImageAdditions::ImageFromDocumentPreview(CString((m_folder + "/missing.tlmap").c_str())), nullptr);
}

// A picture too large to decode whole reads only its header when made, and decodes when drawn, at
// the size it covers on the device, taking its pixels from the document's budget; pictures that
// find the budget spent draw the placeholder until pixels are given back.
TEST_F(GraphicsImageTest, LargePicturesDecodeWhenDrawnAtTheirDrawnSizeWithinTheBudget)
{
    const std::vector<uint8_t> jpeg = TestSupport::MakeJpegClaiming(8192, 4096, 1, false);
    // Room for 1000 pixels. One drawing at 40 by 20 takes 800, so a second picture at that size
    // would need 1600 in all and is refused.
    auto budget = std::make_shared<CktImageDecodeBudget>(1000);
    std::unique_ptr<CktGraphicsImage> first(CktGraphicsImage::CreateFromBytes(jpeg.data(), jpeg.size(), budget));
    std::unique_ptr<CktGraphicsImage> second(CktGraphicsImage::CreateFromBytes(jpeg.data(), jpeg.size(), budget));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsValid());
    EXPECT_EQ(first->GetPixelSize().width, 8192.0f);
    EXPECT_EQ(first->GetPixelSize().height, 4096.0f);
    // Reading two headers has cost nothing so far; the charge comes with the decode.
    EXPECT_EQ(budget->GetUsed(), 0u);

    const uint32_t grey = 0x808080FFu, veil = 0x00000054u;
    MapBitmap map(40, 20);
    first->Draw(map.Context(), CktFloatRect(0, 0, 40, 20));
    EXPECT_EQ(map.Pixel(10, 10), grey);
    EXPECT_EQ(budget->GetUsed(), 800u);
    MapBitmap refused(40, 20);
    second->Draw(refused.Context(), CktFloatRect(0, 0, 40, 20));
    EXPECT_EQ(refused.Pixel(10, 10), veil);
    // Destroying the first picture returns its 800 pixels, and the second, refused before, decodes
    // at its next drawing. A refusal is therefore not remembered as a failure.
    first.reset();
    EXPECT_EQ(budget->GetUsed(), 0u);
    MapBitmap drawn(40, 20);
    second->Draw(drawn.Context(), CktFloatRect(0, 0, 40, 20));
    EXPECT_EQ(drawn.Pixel(10, 10), grey);
    // Drawn smaller, the pixels held serve; the copy shares the budget.
    second->Draw(drawn.Context(), CktFloatRect(0, 0, 10, 5));
    EXPECT_EQ(budget->GetUsed(), 800u);
    // The copy does not share the pixels already decoded. It needs 800 of its own, and with the
    // original holding 800 of the 1000 it draws the placeholder.
    std::unique_ptr<CktGraphicsImage> copy(second->Clone());
    MapBitmap copied(40, 20);
    copy->Draw(copied.Context(), CktFloatRect(0, 0, 40, 20));
    EXPECT_EQ(copied.Pixel(10, 10), veil);

    // A PNG of 64 M pixels draws too, decoded row by row at its drawn size.
    const std::vector<uint8_t> bilevel = TestSupport::MakeBilevelPng(8192, 8192);
    std::unique_ptr<CktGraphicsImage> large(CktGraphicsImage::CreateFromBytes(bilevel.data(), bilevel.size(), std::make_shared<CktImageDecodeBudget>()));
    ASSERT_NE(large, nullptr);
    EXPECT_TRUE(large->IsValid());
    EXPECT_EQ(large->GetPixelSize().width, 8192.0f);
    MapBitmap halves(40, 20);
    // The left half of this picture is black and the right half white, so the probes at x 5 and 35
    // catch a decode that loses or shifts columns.
    large->Draw(halves.Context(), CktFloatRect(0, 0, 40, 20));
    EXPECT_EQ(halves.Pixel(5, 10), 0x000000FFu);
    EXPECT_EQ(halves.Pixel(35, 10), 0xFFFFFFFFu);

    // A small picture decodes when made, and takes its pixels then.
    const std::vector<uint8_t> png = TestSupport::MakePng(10, 10, std::vector<uint32_t>(100, 0xFF0000FF));
    auto roomy = std::make_shared<CktImageDecodeBudget>();
    std::unique_ptr<CktGraphicsImage> small(CktGraphicsImage::CreateFromBytes(png.data(), png.size(), roomy));
    // 10 by 10 pixels are charged before anything is drawn, and returned when the picture is
    // destroyed.
    EXPECT_EQ(roomy->GetUsed(), 100u);
    small.reset();
    EXPECT_EQ(roomy->GetUsed(), 0u);
}

// The work of decoding is the document's too: progressive pictures each within their own limit
// share it, and one that finds it spent draws the placeholder until a picture gives its work back.
TEST_F(GraphicsImageTest, TheDecodingWorkOfPicturesIsChargedToTheDocumentsBudget)
{
    const size_t scans = 10;
    const std::vector<uint8_t> jpeg = TestSupport::MakeJpegClaiming(1024, 1024, scans, true);
    // Work is counted as pixels times scans: 1,048,576 * 10 = 10,485,760. The budget below allows
    // one and a half times that, so after one picture too little is left for another.
    const size_t work = 1024u * 1024u * scans;
    auto budget = std::make_shared<CktImageDecodeBudget>(CktImageDecodeBudget::kDocumentPixels, work + work / 2);
    std::unique_ptr<CktGraphicsImage> first(CktGraphicsImage::CreateFromBytes(jpeg.data(), jpeg.size(), budget));
    std::unique_ptr<CktGraphicsImage> second(CktGraphicsImage::CreateFromBytes(jpeg.data(), jpeg.size(), budget));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsValid());
    // Nothing has been drawn yet, so the first picture was charged when it was made. The second
    // found too little left, took nothing and still counts as valid.
    EXPECT_EQ(budget->GetWorkUsed(), work);

    const uint32_t grey = 0x808080FFu, veil = 0x00000054u;
    MapBitmap drawn(40, 20);
    first->Draw(drawn.Context(), CktFloatRect(0, 0, 40, 20));
    EXPECT_EQ(drawn.Pixel(10, 10), grey);
    MapBitmap refused(40, 20);
    second->Draw(refused.Context(), CktFloatRect(0, 0, 40, 20));
    EXPECT_EQ(refused.Pixel(10, 10), veil);
    EXPECT_EQ(budget->GetWorkUsed(), work);
    first.reset();
    // All the work comes back with the picture, which lets the second one decode at its next
    // drawing.
    EXPECT_EQ(budget->GetWorkUsed(), 0u);
    MapBitmap after(40, 20);
    second->Draw(after.Context(), CktFloatRect(0, 0, 40, 20));
    EXPECT_EQ(after.Pixel(10, 10), grey);
    EXPECT_EQ(budget->GetWorkUsed(), work);
}

// The window's drawing pass: it counts the areas handed out and those asked for again.
class RecordingLater : public CktDeferredDrawing {
public:
    std::function<void()> RedrawLater(const CktFloatRect& deviceArea) override
    {
        handed.push_back(deviceArea);
        // The area is copied into the closure but the recorder is held by address, so it must stay
        // alive and in place until the pending completions have run.
        return [this, deviceArea] { redrawn.push_back(deviceArea); };
    }
    std::vector<CktFloatRect> handed;
    std::vector<CktFloatRect> redrawn;
};

// Drawn in the window, a picture not decoded yet draws its frame and decodes in the background,
// once however often it is drawn meanwhile; when the decode ends its area is drawn again and shows
// the picture. Drawn anywhere else, it decodes at once.
TEST_F(GraphicsImageTest, InTheWindowALargePictureDecodesInTheBackgroundAndAsksForItsAreaAgain)
{
    // Just too large to decode when made.
    const std::vector<uint8_t> jpeg = TestSupport::MakeJpegClaiming(2100, 2048, 1, false);
    // 4,300,800 pixels, which is also what the background decode takes from the budget.
    const size_t pixels = 2100u * 2048u;
    auto budget = std::make_shared<CktImageDecodeBudget>();
    std::unique_ptr<CktGraphicsImage> image(CktGraphicsImage::CreateFromBytes(jpeg.data(), jpeg.size(), budget));
    ASSERT_NE(image, nullptr);
    auto* picture = static_cast<CktCGImageGraphicsImage*>(image.get());
    const uint32_t grey = 0x808080FFu, frame = 0x0000005Eu, pale = 0x0000000Fu;

    RecordingLater later;
    MapBitmap window(40, 20);
    // This pointer is what makes the context count as a window's. The other bitmaps leave it
    // unset, and there a picture decodes during the drawing itself.
    window.Context()->m_deferredDrawing = &later;
    image->Draw(window.Context(), CktFloatRect(0, 0, 40, 20));
    EXPECT_EQ(window.Pixel(10, 10), pale);
    EXPECT_EQ(window.Pixel(0, 10), frame);
    EXPECT_EQ(window.Pixel(39, 19), frame);
    EXPECT_TRUE(picture->IsDecodingInBackground());
    EXPECT_EQ(CktWorker::GetPendingCount(), 1);
    // The full size is charged as soon as the decode starts, not when it ends, and not the 800
    // pixels of the area drawn.
    EXPECT_EQ(budget->GetUsed(), pixels);
    // Drawing again starts no second decode but does hand over its area, so there are two areas
    // and one pending job.
    image->Draw(window.Context(), CktFloatRect(0, 0, 40, 20));
    EXPECT_EQ(CktWorker::GetPendingCount(), 1);
    ASSERT_EQ(later.handed.size(), 2u);
    EXPECT_TRUE(later.redrawn.empty());

    // The completion runs inside this call; until then redrawn is empty, as just checked. Each
    // area handed over is then asked for once, in the order given.
    EXPECT_EQ(CktWorker::RunPendingCompletions(30.0), 0);
    EXPECT_FALSE(picture->IsDecodingInBackground());
    ASSERT_EQ(later.redrawn.size(), 2u);
    EXPECT_TRUE(later.redrawn[0].IsEqual(CktFloatRect(0, 0, 40, 20)));
    // A fresh bitmap, because the first one still shows the frame and would mix it with the
    // picture.
    MapBitmap next(40, 20);
    next.Context()->m_deferredDrawing = &later;
    image->Draw(next.Context(), CktFloatRect(0, 0, 40, 20));
    EXPECT_EQ(next.Pixel(10, 10), grey);
    EXPECT_EQ(CktWorker::GetPendingCount(), 0);
    // Once decoded, the picture is drawn directly: no further area is handed over and no more
    // pixels are charged.
    EXPECT_EQ(later.handed.size(), 2u);
    EXPECT_EQ(budget->GetUsed(), pixels);

    // Export, printing and pictures made off screen draw the picture itself at once.
    std::unique_ptr<CktGraphicsImage> copy(image->Clone());
    MapBitmap exported(40, 20, CktGraphicsContext::kExport);
    copy->Draw(exported.Context(), CktFloatRect(0, 0, 40, 20));
    EXPECT_EQ(exported.Pixel(10, 10), grey);
    EXPECT_EQ(CktWorker::GetPendingCount(), 0);
}

// Two pictures decode in the background at one time and the others wait their turn. A picture
// that goes away while it decodes or waits gives its pixels back and asks for nothing; the
// others decode and draw.
TEST_F(GraphicsImageTest, PicturesGoneWhileTheyDecodeInTheBackgroundAreForgotten)
{
    const std::vector<uint8_t> jpeg = TestSupport::MakeJpegClaiming(2100, 2048, 1, false);
    const size_t pixels = 2100u * 2048u;
    auto budget = std::make_shared<CktImageDecodeBudget>();
    std::vector<std::unique_ptr<CktGraphicsImage>> images;
    // Given its full size at once: the closures keep the address of their element, which would
    // become invalid if the vector grew.
    std::vector<RecordingLater> laters(4);
    for (RecordingLater& later : laters) {
        images.emplace_back(CktGraphicsImage::CreateFromBytes(jpeg.data(), jpeg.size(), budget));
        // The bitmap goes at the end of each turn while its picture is still decoding or waiting,
        // so a pending decode must not need the context it was drawn in.
        MapBitmap window(20, 10);
        window.Context()->m_deferredDrawing = &later;
        images.back()->Draw(window.Context(), CktFloatRect(0, 0, 20, 10));
    }
    EXPECT_EQ(CktWorker::GetPendingCount(), CktCGImageGraphicsImage::kMostBackgroundDecodes);
    // Waiting pictures are charged as well as running ones, so the budget is settled at drawing
    // and not when a decode gets its turn.
    EXPECT_EQ(budget->GetUsed(), 4 * pixels);
    // One running and one waiting go.
    images[0].reset();
    images[3].reset();
    // The waiting picture's pixels come back at once. Those of the running one stay charged until
    // its decode has ended, hence three shares here and two after the completions.
    EXPECT_EQ(budget->GetUsed(), 3 * pixels);
    EXPECT_EQ(CktWorker::RunPendingCompletions(30.0), 0);
    EXPECT_EQ(budget->GetUsed(), 2 * pixels);
    EXPECT_TRUE(laters[0].redrawn.empty());
    EXPECT_TRUE(laters[3].redrawn.empty());
    // The two survivors, one that started at once and one that had to wait, each ask for their
    // area exactly once and then draw decoded.
    for (size_t i : {1u, 2u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(laters[i].redrawn.size(), 1u);
        MapBitmap window(20, 10);
        window.Context()->m_deferredDrawing = &laters[i];
        images[i]->Draw(window.Context(), CktFloatRect(0, 0, 20, 10));
        EXPECT_EQ(window.Pixel(10, 5), 0x808080FFu);
    }
    images.clear();
    EXPECT_EQ(budget->GetUsed(), 0u);
}

// In a window's document a small picture waits to be drawn to decode: its header makes it a
// picture. Drawn in the window it decodes in the background (bytes that do not decode draw the
// placeholder once that decode has failed); drawn anywhere else it decodes at once.
TEST_F(GraphicsImageTest, InAWindowsDocumentSmallPicturesDecodeInTheBackgroundWhenDrawn)
{
    const std::vector<uint8_t> png = TestSupport::MakePng(10, 10, std::vector<uint32_t>(100, 0xFF0000FF));
    // Pixels that do not compress, garbled after the first 8 K: the header reads, the pixels do not.
    std::vector<uint32_t> noise(100 * 100);
    // A fixed seed and unsigned arithmetic, which wraps, give the same noise at every run. Or-ing
    // 0xFF makes each pixel opaque without touching the seed.
    uint32_t seed = 47;
    for (uint32_t& pixel : noise)
        pixel = (seed = seed * 1664525u + 1013904223u) | 0xFFu;
    std::vector<uint8_t> damaged = TestSupport::MakePng(100, 100, noise);
    // Makes sure that there is plenty of data beyond the first 8192 bytes to garble.
    ASSERT_GT(damaged.size(), 16384u);
    for (size_t i = 8192; i + 16 < damaged.size(); ++i)
        damaged[i] ^= 0x5A;
    auto budget = std::make_shared<CktImageDecodeBudget>();
    budget->SetDecodeWhenDrawn(true);
    // The counters are static and run on across tests, so both are noted here and compared as
    // differences.
    const uint64_t immediate = CktCGImageGraphicsImage::GetImmediateDecodeCount();
    const uint64_t background = CktCGImageGraphicsImage::GetBackgroundDecodeCount();
    std::unique_ptr<CktGraphicsImage> image(CktGraphicsImage::CreateFromBytes(png.data(), png.size(), budget));
    std::unique_ptr<CktGraphicsImage> broken(CktGraphicsImage::CreateFromBytes(damaged.data(), damaged.size(), budget));
    ASSERT_NE(image, nullptr);
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(image->IsValid());
    // Only the header has been read, so the damaged picture passes as valid until a decode is
    // tried.
    EXPECT_TRUE(broken->IsValid());
    EXPECT_EQ(image->GetPixelSize().width, 10.0f);
    EXPECT_EQ(budget->GetUsed(), 0u);
    EXPECT_EQ(CktCGImageGraphicsImage::GetImmediateDecodeCount(), immediate);

    const uint32_t red = 0xFF0000FFu, pale = 0x0000000Fu, veil = 0x00000054u;
    RecordingLater later;
    MapBitmap window(40, 20);
    window.Context()->m_deferredDrawing = &later;
    image->Draw(window.Context(), CktFloatRect(0, 0, 20, 20));
    broken->Draw(window.Context(), CktFloatRect(20, 0, 20, 20));
    EXPECT_EQ(window.Pixel(10, 10), pale);
    EXPECT_EQ(CktCGImageGraphicsImage::GetBackgroundDecodeCount(), background + 2);
    EXPECT_EQ(CktWorker::RunPendingCompletions(30.0), 0);
    // The failed decode asks for its area again as well; otherwise the window would go on showing
    // the waiting frame where the placeholder belongs.
    EXPECT_EQ(later.redrawn.size(), 2u);
    MapBitmap next(40, 20);
    next.Context()->m_deferredDrawing = &later;
    image->Draw(next.Context(), CktFloatRect(0, 0, 20, 20));
    broken->Draw(next.Context(), CktFloatRect(20, 0, 20, 20));
    EXPECT_EQ(next.Pixel(10, 10), red);
    // The broken picture fills x 20 to 40, and this probe lies off its frame and diagonals, where
    // the plain veil shows.
    EXPECT_EQ(next.Pixel(30, 5), veil);
    // Still two: a decode that failed is not started again by the next drawing.
    EXPECT_EQ(CktCGImageGraphicsImage::GetBackgroundDecodeCount(), background + 2);
    EXPECT_EQ(CktCGImageGraphicsImage::GetImmediateDecodeCount(), immediate);
    // These are the 10 by 10 pixels of the good picture; the 10,000 claimed for the broken one are
    // not held after its failure.
    EXPECT_EQ(budget->GetUsed(), 100u);

    // Export draws at once.
    std::unique_ptr<CktGraphicsImage> copy(image->Clone());
    MapBitmap exported(20, 20, CktGraphicsContext::kExport);
    copy->Draw(exported.Context(), CktFloatRect(0, 0, 20, 20));
    EXPECT_EQ(exported.Pixel(10, 10), red);
    // The copy decoded for itself during this one drawing, even though the document decodes its
    // pictures when drawn.
    EXPECT_EQ(CktCGImageGraphicsImage::GetImmediateDecodeCount(), immediate + 1);
    EXPECT_EQ(CktCGImageGraphicsImage::GetBackgroundDecodeCount(), background + 2);
}

// Pictures whose headers claim far more than they hold are no images to draw: they draw the
// placeholder at once, and their bytes are kept.
TEST_F(GraphicsImageTest, PicturesClaimingTooMuchDrawThePlaceholderAtOnce)
{
    // The JPEG claims 4096 * 4096 pixels in 2000 scans, over 33 billion pixel steps. Size alone
    // does not decide: an earlier test accepts a PNG of 8192 by 8192, the very size refused here
    // for a GIF.
    const std::vector<uint8_t> inputs[] = {TestSupport::MakeGifClaiming(8192, 8192), TestSupport::MakeGifClaiming(23843, 1324),
                                           TestSupport::MakeJpegClaiming(4096, 4096, 2000, true)};
    for (const std::vector<uint8_t>& bytes : inputs) {
        std::unique_ptr<CktGraphicsImage> image(CktGraphicsImage::CreateFromBytes(bytes.data(), bytes.size()));
        ASSERT_NE(image, nullptr);
        EXPECT_FALSE(image->IsValid());
        // The size claimed by the header is not passed on, so callers see zero, while the data
        // length shows that the bytes are still there.
        EXPECT_EQ(image->GetPixelSize().width, 0.0f);
        EXPECT_EQ(image->GetDataLength(), bytes.size());
        MapBitmap veil(40, 40);
        image->Draw(veil.Context(), CktFloatRect(0, 0, 40, 40));
        EXPECT_EQ(veil.Pixel(20, 10), 0x00000054u);
    }
}

}  // namespace TextImagesTest
