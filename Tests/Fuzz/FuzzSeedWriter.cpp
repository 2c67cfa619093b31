// Writes the inputs of the fuzz targets into the folder given (Tests/Fuzz/Inputs):
// TlFuzzSeedWriter <folder>. Seeds/ gets documents as the program writes them; Regressions/
// gets documents made from them by hand, each of which once found a fault.
#include "AppKit/TlAttributedString.h"
#include "CFile.h"
#include "CMemFile.h"
#include "CktCrypto.h"
#include "CktCryptoFile.h"
#include "CktCustomProperty.h"
#include "CktDataModelBinaryDataProperty.h"
#include "CktDataModelContextBuilder.h"
#include "CktMap.h"
#include "CktNotesHtml.h"
#include "CktNotesRichText.h"
#include "CktXmlContext.h"
#include "CktXmlDomain.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlServiceFactory.h"
#include "CktXmlSimpleAttributeMap.h"
#include "CktXmlSimpleWriter.h"
#include "CktZipCrc.h"
#include "FileFormatTestSupport.h"
#include "FuzzTargets.h"
#include "TestImages.h"

#include <ImageIO/CGImageDestination.h>
#include <ImageIO/CGImageSource.h>
#include <Quartz/CGContext.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TlFuzz {
namespace {

using FuzzSeedBytes = std::vector<unsigned char>;
using FuzzSeedEntries = std::vector<TlDataModelTest::CktTestDocumentStorage::Entry>;

// Writes the bytes to folder/target/name, creating the directories on the way and replacing a file
// of that name. FuzzReplayTest builds the same path from its own table, so for the targets it runs
// the spelling of target must match the name there.
void FuzzSeedSave(const std::string& folder, const char* target, const char* name, const FuzzSeedBytes& bytes)
{
    std::filesystem::create_directories(folder + "/" + target);
    std::ofstream(folder + "/" + target + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Returns the whole file whatever its current position, by sizing the buffer from the length and
// rewinding before the read. The writers here leave the position behind their last byte, so
// without the rewind there would be nothing left to read. The file's position is moved.
FuzzSeedBytes FuzzSeedContent(CFile& file)
{
    FuzzSeedBytes bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<unsigned>(bytes.size()));
    return bytes;
}

void FuzzSeedSave(const std::string& folder, const char* target, const char* name, CFile& file)
{
    FuzzSeedSave(folder, target, name, FuzzSeedContent(file));
}

// The entries, with the inner document's text changed.
FuzzSeedEntries FuzzSeedEditDocument(FuzzSeedEntries entries, const std::function<void(std::string&)>& edit)
{
    // The entries came in by value, so the edit touches a copy and the caller can derive several
    // inputs from one saved archive. Entries other than Document.xml pass through unchanged, and
    // so does the order.
    for (auto& entry : entries) {
        if (entry.name != CString(u"Document.xml"))
            continue;
        std::string text(entry.bytes.begin(), entry.bytes.end());
        edit(text);
        entry.bytes.assign(text.begin(), text.end());
    }
    return entries;
}

// The entries of the document archive saved now.
FuzzSeedEntries FuzzSeedArchive(CktXmlElement* root, CktDataModelHost* host, CktXmlContext* context,
                                const char* password)
{
    // The archive goes through memory and is split into its entries again, so that callers can
    // change single entries and assemble a new archive with ArchiveBytes. A null password saves
    // without encryption.
    CMemFile file;
    TlDataModelTest::CktTestDocumentStorage::SaveArchive(root, host, context, &file, password);
    return TlDataModelTest::CktTestDocumentStorage::ReadEntries(file);
}

// Gives the same plain content sealed under the same password but another salt: it decrypts with
// one CktCrypto and encrypts with a second. The input must have been sealed with FuzzPassword.
FuzzSeedBytes FuzzSeedReencrypt(const FuzzSeedBytes& sealed)
{
    CMemFile source;
    source.Write(sealed.data(), static_cast<unsigned>(sealed.size()));
    source.SeekToBegin();
    CktCrypto reading(CString(FuzzPassword), CktCrypto::MinOpsLimit, CktCrypto::MinMemLimit);
    CktCryptoFile decrypting(CktCryptoFile::decrypting, &reading, &source, true);
    // The buffer takes the length reported by the decrypting file, not that of the sealed bytes,
    // which also carry what the encryption adds.
    FuzzSeedBytes plain(static_cast<size_t>(decrypting.GetLength()));
    decrypting.Read(plain.data(), static_cast<unsigned>(plain.size()));
    // Another object: another salt.
    CktCrypto writing(CString(FuzzPassword), CktCrypto::MinOpsLimit, CktCrypto::MinMemLimit);
    CMemFile target;
    CktCryptoFile encrypting(CktCryptoFile::encrypting, &writing, &target, true);
    encrypting.Write(plain.data(), static_cast<unsigned>(plain.size()));
    // Closed before the target is read, so that the copy is taken of the finished file and not of
    // one still being written.
    encrypting.Close();
    return FuzzSeedContent(target);
}

// Joins count copies of the text; a count of 0 gives an empty string. The space is reserved up
// front because the counts are large: 100,000 copies of a 13-character tag make 1.3 million
// characters in one allocation.
std::string FuzzSeedRepeat(const std::string& text, size_t count)
{
    std::string result;
    result.reserve(text.size() * count);
    for (size_t i = 0; i < count; ++i)
        result += text;
    return result;
}

// Inputs made by hand from the program's documents, one per fault.
void FuzzSeedWriteRegressions(const std::string& folder, CktXmlElement* map, CktDataModelHost* host,
                              CktXmlContext* context)
{
    using TlDataModelTest::CktTestDocumentStorage;
    const std::string regressions = folder + "/Regressions";
    // Both archives hold the same map and serve as bases. Each input below starts from a copy or a
    // rebuilt list, so one fault never carries over into the next file.
    const FuzzSeedEntries plain = FuzzSeedArchive(map, host, context, nullptr);
    const FuzzSeedEntries encrypted = FuzzSeedArchive(map, host, context, FuzzPassword);
    auto isPart = [](const CktTestDocumentStorage::Entry& entry) {
        return CktDataModelBinaryDataProperty::IsPartFileName(entry.name);
    };

    // A part whose stream runs 200 bytes past its declared size; size and CRC declare the rest.
    FuzzSeedEntries longer = plain;
    std::string partName;
    uint32_t declared = 0;
    uint32_t crc = 0;
    for (auto& entry : longer) {
        if (isPart(entry) && partName.empty()) {
            // Remembers the first part only, and the empty check keeps later parts untouched. The
            // name is used again below for the archive that lacks this part.
            partName = entry.name.GetUTF8();
            // Size and CRC have to be taken before the 200 bytes are appended, since they must
            // describe the original content. A part of 500 bytes is then stored with 700 and still
            // declares 500.
            declared = static_cast<uint32_t>(entry.bytes.size());
            crc = CktZipCrc::Update(0, entry.bytes.data(), entry.bytes.size());
            entry.bytes.insert(entry.bytes.end(), 200, 0x41);
        }
    }
    FuzzSeedBytes longerBytes = CktTestDocumentStorage::ArchiveBytes(longer);
    // Done on the assembled archive, because the declaration has to disagree with the content that
    // ArchiveBytes was given.
    CktTestDocumentStorage::DeclareEntry(longerBytes, partName, declared, crc);
    FuzzSeedSave(regressions, "ArchiveOpen", "part-longer-than-declared.tlmap", longerBytes);
    FuzzSeedSave(regressions, "ZipArchive", "part-longer-than-declared.tlmap", longerBytes);

    // A part URI that is not a plain part name, and a part the archive lacks.
    FuzzSeedSave(regressions, "ArchiveOpen", "part-uri-outside-the-parts.tlmap",
                 CktTestDocumentStorage::ArchiveBytes(FuzzSeedEditDocument(plain, [](std::string& text) {
                     text.replace(text.find("tlarch://bin/"), 13, "tlarch://bin/../bin/");
                 })));
    // Leaves out just the part remembered above, while Document.xml is kept as it was and still
    // refers to it.
    FuzzSeedEntries missing;
    for (const auto& entry : plain) {
        if (entry.name.GetUTF8() != partName)
            missing.push_back(entry);
    }
    FuzzSeedSave(regressions, "ArchiveOpen", "part-missing.tlmap", CktTestDocumentStorage::ArchiveBytes(missing));

    // An encrypted part with a byte changed (it leaked a reading context), and one encrypted
    // under another salt (a key derivation of its own).
    FuzzSeedEntries tampered = encrypted;
    FuzzSeedEntries otherSalt = encrypted;
    for (auto& entry : tampered) {
        // Flipping one bit by XOR guarantees that the byte differs and the length stays the same.
        // Here every part is changed, unlike in the loop below.
        if (isPart(entry))
            entry.bytes[entry.bytes.size() / 2] ^= 0x20;
    }
    for (auto& entry : otherSalt) {
        if (isPart(entry)) {
            entry.bytes = FuzzSeedReencrypt(entry.bytes);
            // Only the first part is sealed again. Stopping here leaves the other entries under
            // the archive's own salt, so one password has to serve two salts in the same archive.
            break;
        }
    }
    FuzzSeedSave(regressions, "ArchiveOpen", "part-tampered-encrypted.tlmap", CktTestDocumentStorage::ArchiveBytes(tampered));
    FuzzSeedSave(regressions, "ArchiveOpen", "part-other-salt.tlmap", CktTestDocumentStorage::ArchiveBytes(otherSalt));

    // Nesting past the readers' cap, where the schema forbids it: refused before and after.
    CMemFile raw;
    // The bare XML document, without an archive around it, is what the TypedReader target takes.
    // Its text is the base for the nesting input and for the entity input at the end.
    CktTestDocumentStorage::SaveRaw(map, &raw);
    const FuzzSeedBytes rawBytes = FuzzSeedContent(raw);
    const std::string rawText(rawBytes.begin(), rawBytes.end());
    std::string deep = rawText;
    // 14 is the length of "<ap:OneTopic/>", so the whole empty element is swapped for the nest.
    // Opening and closing tags balance, which leaves the depth and the schema as the only grounds
    // for refusal.
    deep.replace(deep.find("<ap:OneTopic/>"), 14, FuzzSeedRepeat("<a>", 3000) + FuzzSeedRepeat("</a>", 3000));
    FuzzSeedSave(regressions, "TypedReader", "nesting-3000.xml", FuzzSeedBytes(deep.begin(), deep.end()));

    // Refused by the nesting cap: 100,000 nested elements the schema forbids (the partial
    // tree's deletion overflowed the stack), 100,000 nested foreign elements in a custom
    // property (the close did), and nesting past the simple reader's cap.
    FuzzSeedSave(regressions, "ArchiveOpen", "nesting-100000.tlmap",
                 CktTestDocumentStorage::ArchiveBytes(FuzzSeedEditDocument(plain, [](std::string& text) {
                     // The nested element keeps the schema's own name here, unlike the <a>
                     // elements above. With tags of 13 and 14 characters the insertion comes to
                     // 2.7 million characters.
                     text.replace(text.find("<ap:OneTopic/>"), 14,
                                  FuzzSeedRepeat("<ap:OneTopic>", 100000) + FuzzSeedRepeat("</ap:OneTopic>", 100000));
                 })));
    FuzzSeedSave(regressions, "ArchiveOpen", "foreign-nesting-100000.tlmap",
                 CktTestDocumentStorage::ArchiveBytes(FuzzSeedEditDocument(plain, [](std::string& text) {
                     // Finds the end of the start tag and steps past its '>', so the nest becomes
                     // the first content of the custom property. The space in the search text
                     // keeps longer element names from matching.
                     const size_t custom = text.find('>', text.find("<cor:Custom ")) + 1;
                     // The outermost element declares the prefix and counts towards the depth: 1 +
                     // 99,999 opening tags match the 100,000 closing ones. The inner elements
                     // inherit the declaration.
                     text.insert(custom, "<f:x xmlns:f=\"urn:foreign\">" + FuzzSeedRepeat("<f:x>", 99999) +
                                             FuzzSeedRepeat("</f:x>", 100000));
                 })));
    // No wrapper is needed, as the outermost <a> is itself the root element and the text is
    // well-formed.
    const std::string lockNesting = FuzzSeedRepeat("<a>", 3000) + FuzzSeedRepeat("</a>", 3000);
    FuzzSeedSave(regressions, "SimpleReader", "nesting-3000.xml", FuzzSeedBytes(lockNesting.begin(), lockNesting.end()));
    // Within the expansion limit: one entity of 6,000 characters (Base64 digits), referenced
    // 9,000 times in a picture's text, which the character buffer once copied quadratically; an
    // entity that long is refused now.
    std::string entity = "<?xml version=\"1.0\"?>\n<!DOCTYPE ap:Map [\n<!ENTITY t \"" + FuzzSeedRepeat("x", 6000) + "\">\n]>\n";
    // Starts at the root element to drop the prolog of the saved text; the new one with the
    // DOCTYPE stands in its place, and XML allows only one declaration, at the very start.
    entity += rawText.substr(rawText.find("<ap:Map"));
    // 12 is the length of "<cor:Base64>", so this is the first character of the picture's text.
    const size_t text = entity.find("<cor:Base64>") + 12;
    // Swaps everything up to the closing tag for references. 9,000 times "&t;" takes 27,000
    // characters in the file and expands to 9,000 x 6,000 = 54 million.
    entity.replace(text, entity.find("</cor:Base64>") - text, FuzzSeedRepeat("&t;", 9000));
    FuzzSeedSave(regressions, "TypedReader", "entity-text-54m.xml", FuzzSeedBytes(entity.begin(), entity.end()));
}

// Builds one map and saves it in every form the document targets read, then hands the same map on
// for the regression inputs. Host and builder are locals that outlive the context, which is
// deleted before the function returns.
void FuzzSeedWriteDocuments(const std::string& folder)
{
    using namespace TlDataModelTest;
    const std::string seeds = folder + "/Seeds";
    FileFormatDomain();
    CktFileFormatHost host;
    CktDataModelContextBuilder builder(&host);
    CktXmlContext* context = FileFormatDomain()->CreateContext(&host, &builder);
    host.InitializeContext(context);
    CktMap* map = CktMap::New(context);
    // The regression inputs depend on the pictures: they edit a picture's Base64 text and the
    // binary parts of the archive, and search for both by name.
    AddPicture(map, 120, 7);
    AddPicture(map, 40, 3);

    // Without schemas, with them, and encrypted.
    const struct {
        const char* name;
        bool schemas;
        const char* password;
    } archives[] = {{"map.tlmap", false, nullptr}, {"map-schemas.tlmap", true, nullptr}, {"map-encrypted.tlmap", false, FuzzPassword}};
    for (const auto& archive : archives) {
        // The first two switches decide whether this archive is saved with schemas, so they must
        // be set before SaveArchive.
        host.SetSchemaSwitches(archive.schemas, archive.schemas, true, true);
        CMemFile file;
        CktTestDocumentStorage::SaveArchive(map, &host, context, &file, archive.password);
        FuzzSeedSave(seeds, "ArchiveOpen", archive.name, file);
        // The archive with schemas goes to ArchiveOpen only. ZipArchive therefore gets two of the
        // three, map.tlmap and map-encrypted.tlmap.
        if (!archive.schemas)
            FuzzSeedSave(seeds, "ZipArchive", archive.name, file);
    }
    CMemFile raw;
    CktTestDocumentStorage::SaveRaw(map, &raw);
    FuzzSeedSave(seeds, "TypedReader", "map.xml", raw);
    // Sets the schemas off explicitly, so that the regression inputs are made from an archive
    // without them whatever entry the table above ends with.
    host.SetSchemaSwitches(false, false, true, true);
    // Has to run while the map and its context are alive, because it saves the map three more
    // times.
    FuzzSeedWriteRegressions(folder, map, &host, context);
    // Teardown goes from the inside out: first the map, then the node memory, and last the context
    // the map was created in.
    map->Delete();
    FreeFileFormatNodeMemory();
    delete context;
}

// Writes a lock file through the simple writer: a Lock element holding one LockOwner whose
// attributes name the user. Elements must be ended in the reverse order of their start, and all
// names share one namespace URI.
void FuzzSeedWriteLockFile(const std::string& folder)
{
    const char16_t uri[] = u"http://schemas.thoughtloom.org/ThoughtLoom/Lock/2003";
    std::unique_ptr<CktXmlSimpleWriter> writer(CktXmlServiceFactory::Instance()->CreateSimpleWriter(uri));
    CktXmlMemoryFile file;
    writer->StartWriteToFile(&file, u"UTF-8", false);
    writer->StartDocument();
    writer->StartElement(CktXmlName(CString(uri), CString(u"Lock")), nullptr);
    CktXmlSimpleAttributeMap owner;
    // The ë lies outside ASCII and takes two bytes in UTF-8, so the seed also covers decoding of
    // an attribute value.
    owner.SetAt(CktXmlName(CString(uri), CString(u"UserName")), CString(u"Zoë"));
    owner.SetAt(CktXmlName(CString(uri), CString(u"UserEmail")), CString(u"zoe@example.org"));
    writer->StartElement(CktXmlName(CString(uri), CString(u"LockOwner")), &owner);
    writer->EndElement(CktXmlName(CString(uri), CString(u"LockOwner")));
    writer->EndElement(CktXmlName(CString(uri), CString(u"Lock")));
    writer->EndDocument();
    // Writing is ended before the memory file is read back for saving.
    writer->EndWriteToFile();
    FuzzSeedSave(folder + "/Seeds", "SimpleReader", "lock.xml", file);
}

// RTF as the program writes it and as the Mac text system writes it; pictures of every type read.
void FuzzSeedWriteRtfAndPictures(const std::string& folder)
{
    const std::string seeds = folder + "/Seeds";
    const std::string regressions = folder + "/Regressions";
    // Copies by the string's length, so embedded zero bytes survive.
    auto text = [](const std::string& value) { return FuzzSeedBytes(value.begin(), value.end()); };

    TlAttributedString styled;
    TlTextAttributes plain;
    plain.font = TlFont::SystemFont(12.0f);
    TlTextAttributes bold = plain;
    bold.font = plain.font->ConvertToHaveTrait(TlFont::kBoldTrait);
    bold.foregroundColor = TlTextColor{1, 0, 0, 1};
    bold.underlineStyle = 1;
    // Braces and the backslash are RTF syntax and must be escaped by the writer; the é is outside
    // ASCII.
    styled.Append(u"Caf\u00e9 {braces} \\ ", plain);
    // The emoji U+1F600 is a surrogate pair in UTF-16, the euro sign a single unit, and the
    // newline has to become RTF's own line or paragraph mark to survive.
    styled.Append(u"bold \u20ac\U0001F600\nnext line", bold);
    FuzzSeedSave(seeds, "RtfReader", "styled.rtf", text(styled.GetRTF()));
    FuzzSeedSave(seeds, "RtfReader", "mac.rtf",
                 text("{\\rtf1\\ansi\\ansicpg1252\\cocoartf1038\\cocoasubrtf360\n"
                      "{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\fnil\\fcharset0 Arial-BoldMT;}\n"
                      "{\\colortbl;\\red255\\green255\\blue255;\\red255\\green0\\blue0;}\n"
                      "\\pard\\tx560\\pardirnatural\\qc\n\\f0\\fs24 \\cf0 Hello {\\*\\unknown x}\\'e9\\par\n"
                      "\\f1\\b \\cf2 World\\u8364?}"));
    // A picture between words, as notes with pictures are exported.
    const FuzzSeedBytes small = TestSupport::MakePng(4, 3, std::vector<uint32_t>(12, 0x3080C0FFu));
    const TlAttributedString picture = TlAttributedString::WithImage(std::string(small.begin(), small.end()), 4, 3);
    TlAttributedString pictured(u"Picture: ", plain);
    // The picture lives in the attributes, so the string and the attributes at index 0 have to be
    // appended together.
    pictured.Append(picture.GetString(), picture.AttributesAtIndex(0, nullptr));
    pictured.Append(u" after", bold);
    FuzzSeedSave(seeds, "RtfReader", "picture.rtf", text(pictured.GetRTF()));
    // With the outer group the nesting is 201 deep, and the braces balance.
    FuzzSeedSave(regressions, "RtfReader", "nesting-200.rtf",
                 text("{\\rtf1 " + std::string(200, '{') + "x" + std::string(200, '}') + "}"));
    // The number exceeds 2,147,483,647, the largest 32-bit signed value.
    FuzzSeedSave(regressions, "RtfReader", "number-11-digits.rtf", text("{\\rtf1 \\fs12345678901 x}"));
    // Announces 999 binary bytes where only "x}" follows.
    FuzzSeedSave(regressions, "RtfReader", "bin-past-end.rtf", text("{\\rtf1 \\bin999 x}"));

    std::vector<uint32_t> pixels;
    // Gives every pixel a value of its own with the low byte held at FF: 0x000000FF, 0x010203FF,
    // 0x020406FF and so on.
    for (uint32_t i = 0; i < 16 * 12; ++i)
        pixels.push_back((i * 0x01020304u) | 0xFF);
    const FuzzSeedBytes png = TestSupport::MakePng(16, 12, pixels, 144, "seed");
    FuzzSeedSave(seeds, "Picture", "picture.png", png);
    FuzzSeedSave(seeds, "Picture", "picture.gif", TestSupport::MakeGif());
    CGImageSourceRef source = CGImageSourceCreateWithBytes(png.data(), png.size());
    CGImageRef image = CGImageSourceCreateImageAtIndex(source, 0);
    // The image is a separate object with its own reference, so the source can go now; the image
    // is released after the loop.
    CGImageSourceRelease(source);
    const struct {
        const char* type;
        const char* name;
    } encodings[] = {{kUTTypeJPEG, "picture.jpg"}, {kUTTypeTIFF, "picture.tiff"}, {kUTTypeBMP, "picture.bmp"}, {kUTTypeICO, "picture.ico"}};
    for (const auto& encoding : encodings) {
        std::vector<uint8_t> bytes;
        // A format the encoder cannot write is passed over without a file, so the set of seeds
        // depends on the encoders available.
        if (CGImageDestinationEncode(image, encoding.type, 144, 144, bytes))
            FuzzSeedSave(seeds, "Picture", encoding.name, bytes);
    }
    CGImageRelease(image);
    FuzzSeedBytes pdf;
    CGDataConsumerCallbacks callbacks = {
        [](void* info, const void* buffer, size_t count) {
            auto* out = static_cast<FuzzSeedBytes*>(info);
            out->insert(out->end(), static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + count);
            // Returning the full count reports that everything was taken; a smaller number would
            // signal a write error to Quartz.
            return count;
        },
        nullptr};
    // The consumer appends to pdf through the pointer, so pdf must outlive it. There is no release
    // callback because pdf is a local.
    CGDataConsumerRef consumer = CGDataConsumerCreate(&pdf, &callbacks);
    const CGRect box = CGRectMake(0, 0, 60, 40);
    CGContextRef context = CGPDFContextCreate(consumer, &box, nullptr);
    CGContextBeginPage(context, &box);
    CGContextSetRGBFillColor(context, 0, 0.5, 1, 1);
    // Leaves a margin of 10 on each side of the 60 by 40 page.
    CGContextFillRect(context, CGRectMake(10, 10, 40, 20));
    CGContextEndPage(context);
    // Closing completes the PDF, so pdf may only be saved after this.
    CGPDFContextClose(context);
    CGContextRelease(context);
    CGDataConsumerRelease(consumer);
    FuzzSeedSave(seeds, "Picture", "page.pdf", pdf);
    // 20,000 x 20,000 is 400 million pixels, or 1.6 GB at four bytes each, claimed by a tiny file.
    FuzzSeedSave(regressions, "Picture", "png-claims-20000-square.png", TestSupport::MakePngHeaderClaiming(20000, 20000));
    // Signature and IHDR chunk take 8 + 25 = 33 bytes, so the cut falls 7 bytes into the next
    // chunk.
    FuzzSeedSave(regressions, "Picture", "png-cut-in-header.png", FuzzSeedBytes(png.begin(), png.begin() + 40));
    // Found by the fuzzer: a bitmap header whose offsets make the loader ask for 3 GB.
    const FuzzSeedBytes bmp = {
        0x42, 0x4D, 0x76, 0x02, 0x00, 0x00, 0x00, 0x25, 0x50, 0x44, 0x46, 0x2D, 0x31, 0x2E,
        0x35, 0x0A, 0x25, 0xB5, 0xED, 0xAE, 0xFB, 0x0A, 0x34, 0x20, 0x30, 0x20, 0x6F, 0x62,
        0x6A, 0x0A, 0x3C, 0x3C, 0x20, 0x2F, 0x4C, 0x65, 0x6E, 0x67, 0x74, 0x00, 0x00, 0x68,
        0x20, 0x35, 0x20, 0x30, 0x20, 0x00, 0x28, 0x00, 0x00, 0x00, 0x10, 0x00, 0x52};
    FuzzSeedSave(regressions, "Picture", "bmp-palette-of-3g.bmp", bmp);
}

// HTML pasted into notes: the notes' own copy, a word processor's document, a browser's fragment
// and UTF-16 with a byte-order mark.
void FuzzSeedWriteNotesHtml(const std::string& folder)
{
    const std::string seeds = folder + "/Seeds";
    auto text = [](const std::string& value) { return FuzzSeedBytes(value.begin(), value.end()); };
    CktNotesTextFormat bold;
    bold.bold = true;
    CktNotesTextFormat link;
    // The & in the address must be escaped in the HTML attribute and restored on reading.
    link.link = "https://example.org/?a=1&b=2";
    CktNotesParagraph first;
    // The double space would collapse to one under HTML's white-space rules unless the writer
    // protects it.
    first.runs = {{"Buy", bold, -1}, {" nails  at ", {}, -1}, {"the shop", link, -1}};
    CktNotesParagraph item;
    item.bullet = true;
    item.runs = {{"hammer <& saw>\tcaf\xC3\xA9", {}, -1}};
    CktNotesRichText notes;
    notes.paragraphs = {first, item};
    FuzzSeedSave(seeds, "NotesHtml", "notes.html", text(CktNotesHtml::Write(notes)));
    // The li and td elements are left open, as HTML permits, so the reader has to close them
    // itself; a line break inside a paragraph counts as a space.
    FuzzSeedSave(seeds, "NotesHtml", "writer.html",
                 text("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<html><head>"
                      "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">\n<title>t</title>"
                      "<style type=\"text/css\">p { margin-bottom: 0.1in }</style></head>\n<body lang=en-US>\n"
                      "<p style=\"margin-bottom: 0in\"><b>Buy</b> nails\nat the shop&nbsp;&amp; more</p>\n"
                      "<ul>\n<li><p>hammer</p>\n<li><p>saw</p>\n</ul>\n<table><tr><td>a<td>b</tr></table>\n"
                      "<p>See <a href=\"https://example.org/a?b=1&amp;c=2\">the site</a></p>\n</body></html>"));
    // A fragment without html or body. It mixes hexadecimal and decimal character references, an
    // unknown entity, a bare '<' in text, and a "<p>" inside a script that must not be taken for
    // markup.
    FuzzSeedSave(seeds, "NotesHtml", "browser.html",
                 text("<meta charset='utf-8'><p>One<br>two<p><strong>Three</strong><o:p></o:p> &#x263A; &#9731; &bogus; x < y"
                      "<!-- note --><script>var b = '<p>';</script><pre>x  y\nz</pre><div><i>i</i> <u>u</u></div>"));
    // The length is given because the text holds zero bytes; without it the string would end after
    // three. The 18 bytes are the mark and eight little-endian units, reading <b>é</b>.
    FuzzSeedSave(seeds, "NotesHtml", "utf-16.html", text(std::string("\xFF\xFE<\0b\0>\0\xE9\0<\0/\0b\0>\0", 18)));
}

// Clipboard flavours as a copy writes them, pasted and dropped, and clips damaged by hand.
void FuzzSeedWritePaste(const std::string& folder)
{
    FuzzSeedBytes clip;
    for (auto& [name, bytes] : PasteSeeds()) {
        FuzzSeedSave(folder + "/Seeds", "Paste", name.c_str(), bytes);
        // Should several seeds match, the last one is kept as the base for the damaged clips.
        if (bytes.size() > 2 && bytes[0] == 0)  // the program's own clip
            clip = bytes;
    }
    for (auto& [name, bytes] : DropSeeds())
        FuzzSeedSave(folder + "/Seeds", "Drop", name.c_str(), bytes);
    // The inputs below need at least 86 bytes: they write at offsets 58 to 61, copy the first 62
    // and drop the last 40. With no clip found the vector is empty, and only the seeds are
    // written.
    if (clip.size() < 2 + 84)
        return;
    const std::string regressions = folder + "/Regressions";
    // The first count of the header (after the magic, the kind and three ids) claims more entries
    // than the stream holds.
    FuzzSeedBytes counted = clip;
    // The count starts at 2 + 4 + 4 + 48 = 58. Four bytes of FF give the same value in either byte
    // order.
    for (size_t at = 2 + 4 + 4 + 3 * 16; at < 2 + 4 + 4 + 3 * 16 + 4; ++at)
        counted[at] = 0xFF;
    FuzzSeedSave(regressions, "Paste", "clip-count-past-end", counted);
    // Keeps 62 bytes, so the data ends directly behind that first count.
    FuzzSeedSave(regressions, "Paste", "clip-cut-in-header", FuzzSeedBytes(clip.begin(), clip.begin() + 2 + 60));
    FuzzSeedBytes payload = clip;
    payload.resize(payload.size() - 40);
    FuzzSeedSave(regressions, "Paste", "clip-cut-in-payload", payload);
}

}  // namespace
}  // namespace TlFuzz

// Takes the folder as its only argument and returns 2 when it is not given. Each step overwrites
// the files it writes, but files from earlier runs under other names stay.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    TlFuzz::FuzzSeedWriteDocuments(argv[1]);
    TlFuzz::FuzzSeedWriteLockFile(argv[1]);
    TlFuzz::FuzzSeedWriteRtfAndPictures(argv[1]);
    TlFuzz::FuzzSeedWriteNotesHtml(argv[1]);
    // The application is started just before the one step that calls PasteSeeds and DropSeeds; the
    // writers above run without it.
    TlFuzz::PasteStartApplication();
    TlFuzz::FuzzSeedWritePaste(argv[1]);
    return 0;
}
