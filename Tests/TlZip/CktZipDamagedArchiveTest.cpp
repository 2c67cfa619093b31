/*
 * Damages well-formed archives in many ways and checks that loading and reading them ends either
 * normally or in a CktZipException with a known code. One test damages bytes in bulk and mostly
 * ignores which code results, relying on the checks inside LoadAndReadEverything. Another patches
 * chosen header fields and expects an exact code for each. The last builds entries whose declared
 * size, CRC or stream end is wrong and reads no more than the declared size, so that closing the
 * entry has to reveal what the reads did not.
 */
#include "CFileException.h"
#include "CktZipException.h"
#include "ZipTestSupport.h"

#include <gtest/gtest.h>

using ZipTest::Bytes;

namespace {

// Loads bytes and reads every entry to its end and closes it. The CktZipException code, or -1
// when everything passed; any other exception fails the test.
int LoadAndReadEverything(const Bytes& bytes, const std::string& what)
{
    try {
        CktZipArchive archive(4096);
        ZipTest::LoadArchive(archive, bytes);
        const CktZipArchive::CktZipFileMap& files = archive.GetFileMap();
        for (POSITION position = files.GetStartPosition(); position != nullptr;) {
            CktZipFile* entry = files.GetNextValue(position);
            const uint64_t length = entry->GetLength();
            // Checked before reading, so a damaged size field cannot announce more than the
            // library's own maximum.
            EXPECT_LE(length, CktZipFile::MaximumEntrySize) << what;
            uint64_t total = 0;
            unsigned char buffer[8192];
            for (unsigned got; (got = entry->Read(buffer, sizeof buffer)) != 0;)
                total += got;
            EXPECT_LE(total, length) << what;
            // Closing is part of the check, since it can throw as well; its exception lands in the
            // same handlers.
            entry->Close();
        }
    } catch (CktZipException& exception) {
        EXPECT_GE(exception.m_code, 0) << what;
        EXPECT_LE(exception.m_code, 11) << what;
        return exception.m_code;
    } catch (CFileException* exception) {
        ADD_FAILURE() << what << ": file exception " << exception->m_osError;
        exception->Delete();
    } catch (...) {
        ADD_FAILURE() << what << ": unexpected exception";
    }
    return -1;
}

// Three entries written by the library itself: two files and a folder. NamedDamageGivesItsCode
// depends on that number, on the 15-character comment and on both file names having 12 characters.
Bytes LibraryArchive()
{
    CktZipArchive archive(CString(u"archive comment"), 0, 1024, 1024);
    CktZipFile* document = archive.AddFile(_T("Document.xml"), CString(), 1, 0, 4, "SVB1");
    ZipTest::WriteAll(document, ZipTest::MixedData(3000, 1));
    document->Close();
    CktZipFile* part = archive.AddFile(_T("bin/6F9619FF"), _T("tlarch:bin/6F9619FF"), 0, 0, 0, nullptr);
    ZipTest::WriteAll(part, ZipTest::MixedData(500, 2));
    part->Close();
    archive.AddFolder(_T("bin/"), CString(), 0, 0)->Close();
    return ZipTest::SaveArchive(archive);
}

// Complements LibraryArchive with an entry that is stored, not deflated, so damage also reaches
// data that no inflater checks.
Bytes RawArchiveWithStoredEntry()
{
    using ZipTest::RawEntry;
    return ZipTest::BuildRawArchive(
        {RawEntry::Stored("stored.txt", ZipTest::MixedData(300, 3)), RawEntry::Deflated("d", ZipTest::MixedData(900, 4))},
        true, "c");
}

// The offsets where a record signature starts.
std::vector<size_t> RecordOffsets(const Bytes& bytes)
{
    std::vector<size_t> offsets;
    // Looks at every byte offset instead of following the headers, so a signature value that
    // happened to occur inside entry data would be listed too.
    for (size_t at = 0; at + 4 <= bytes.size(); ++at) {
        const uint32_t value = ZipTest::Get32(bytes, at);
        if (value == 0x04034B50u || value == 0x02014B50u || value == 0x06054B50u)
            offsets.push_back(at);
    }
    return offsets;
}

}  // namespace

TEST(CktZipDamagedArchiveTest, DamagedVariantsFailWithACodeAndNeverCrash)
{
    for (const Bytes& good : {LibraryArchive(), RawArchiveWithStoredEntry()}) {
        // The undamaged archive has to pass first, or the failures counted below would prove
        // nothing.
        ASSERT_EQ(LoadAndReadEverything(good, "good"), -1);
        int failures = 0;

        // Every truncation.
        for (size_t length = 0; length < good.size(); ++length) {
            if (LoadAndReadEverything(Bytes(good.begin(), good.begin() + length), "cut at " + std::to_string(length)) != -1)
                ++failures;
        }
        // A cut archive always lacks its end record or part of an entry.
        EXPECT_EQ(failures, static_cast<int>(good.size()));

        // Every byte inverted, and every header field set to large values.
        for (size_t at = 0; at < good.size(); ++at) {
            Bytes bad(good);
            // Flipping all eight bits guarantees a changed byte. The returned code is ignored
            // because some bytes, such as those of a comment, may change without harm.
            bad[at] ^= 0xFF;
            LoadAndReadEverything(bad, "byte " + std::to_string(at) + " inverted");
        }
        for (size_t record : RecordOffsets(good)) {
            // Starts behind the 4-byte signature and goes up to 46, the fixed size of a central
            // header. Local headers have 30 bytes and end records 22, so there the writes run on
            // into whatever follows. Steps of 2 with 4-byte values reach 16-bit as well as 32-bit
            // fields, and the second condition keeps the write inside the archive.
            for (size_t field = 4; field < 46 && record + field + 4 <= good.size(); field += 2) {
                for (uint32_t value : {0xFFFFFFFFu, 0x7FFFFFFFu, 0x40000000u, 0x00010000u, 0u}) {
                    Bytes bad(good);
                    for (int shift = 0; shift < 32; shift += 8)
                        bad[record + field + shift / 8] = static_cast<unsigned char>(value >> shift);
                    LoadAndReadEverything(bad, "field " + std::to_string(record + field) + " = " + std::to_string(value));
                }
            }
        }
        // A few bytes at a time, at random places, with a fixed seed.
        uint32_t state = 12345;
        for (int round = 0; round < 3000; ++round) {
            Bytes bad(good);
            // Rounds cycle through 1, 2, 3 and 4 changes.
            const int changes = 1 + round % 4;
            for (int change = 0; change < changes; ++change) {
                // Unsigned arithmetic wraps modulo 2^32, so the sequence is the same on every run
                // and a failing round can be repeated. The position comes from the bits above the
                // lowest 8, the new value from the top 8.
                state = state * 1664525u + 1013904223u;
                bad[(state >> 8) % bad.size()] = static_cast<unsigned char>(state >> 24);
            }
            LoadAndReadEverything(bad, "random damage, round " + std::to_string(round));
        }

        // Trailing garbage after the end record, and garbage alone.
        Bytes trailing(good);
        trailing.insert(trailing.end(), 100, 0xAB);
        // No particular result is required here; the archive may load or be refused with a code.
        LoadAndReadEverything(trailing, "trailing garbage");
        EXPECT_EQ(LoadAndReadEverything(ZipTest::MixedData(5000, 99), "garbage"), CktZipException::directoryNotFound);
    }
}

TEST(CktZipDamagedArchiveTest, NamedDamageGivesItsCode)
{
    const Bytes good = LibraryArchive();
    const std::vector<size_t> records = RecordOffsets(good);
    std::vector<size_t> locals, centrals;
    for (size_t at : records) {
        if (ZipTest::Get32(good, at) == 0x04034B50u)
            locals.push_back(at);
        else if (ZipTest::Get32(good, at) == 0x02014B50u)
            centrals.push_back(at);
    }
    // One header per entry. A different number would mean that the scan hit entry data or that the
    // layout changed, and the offsets below would be wrong.
    ASSERT_EQ(locals.size(), 3u);
    ASSERT_EQ(centrals.size(), 3u);

    // Find a deflated entry's local header.
    size_t deflated = good.size();
    // Method 8 is deflate. Empty entries are skipped because their data cannot be damaged; if
    // several match, the last one is used.
    for (size_t at : locals)
        if (ZipTest::Get16(good, at + 8) == 8 && ZipTest::Get32(good, at + 18) > 0)
            deflated = at;
    ASSERT_LT(deflated, good.size());

    struct Case {
        const char* what;
        size_t at;
        std::vector<unsigned char> bytes;
        int code;
    };
    // Offsets count from the local header: 6 flags, 8 method, 14 CRC, 18 compressed size, 22
    // uncompressed size. The central directory keeps its values, so the two then disagree. Bytes
    // are little-endian: F0 FF FF 0F is 0x0FFFFFF0, far past the end of the file, and 01 00 00 40
    // is 0x40000001, one byte over 1 GiB. The end record starts 22 + 15 = 37 bytes before the end.
    const Case cases[] = {
        {"encrypted flag", deflated + 6, {0x01, 0x00}, CktZipException::encryptionNotSupported},
        {"method 14", deflated + 8, {14, 0}, CktZipException::methodNotSupported},
        {"local CRC differs from the central one", deflated + 14, {0x12, 0x34, 0x56, 0x78},
         CktZipException::invalidDirectoryHeader},
        {"end record signature gone", good.size() - 22 - 15, {0, 0, 0, 0}, CktZipException::directoryNotFound},
        {"compressed size beyond the file", deflated + 18, {0xF0, 0xFF, 0xFF, 0x0F}, CktZipException::bufferError},
        {"declared size above 1 GiB", deflated + 22, {0x01, 0x00, 0x00, 0x40}, CktZipException::memoryError},
    };
    ASSERT_EQ(ZipTest::Get32(good, good.size() - 22 - 15), 0x06054B50u);  // the comment is 15 bytes
    for (const Case& test : cases) {
        Bytes bad(good);
        std::copy(test.bytes.begin(), test.bytes.end(), bad.begin() + test.at);
        EXPECT_EQ(LoadAndReadEverything(bad, test.what), test.code) << test.what;
    }

    // A second entry renamed to the first one's name.
    Bytes duplicate(good);
    const uint16_t firstLength = ZipTest::Get16(good, locals[0] + 26);
    // A name can be patched in place only if both have the same length; otherwise the bytes after
    // it would be overwritten or left over. Only the local header is renamed.
    if (ZipTest::Get16(good, locals[1] + 26) == firstLength) {
        std::copy(good.begin() + locals[0] + 30, good.begin() + locals[0] + 30 + firstLength,
                  duplicate.begin() + locals[1] + 30);
        EXPECT_EQ(LoadAndReadEverything(duplicate, "duplicate"), CktZipException::duplicateFileName);
    }
    // Two entries of the same name, built directly.
    using ZipTest::RawEntry;
    // Method and content differ, so the refusal can rest on the name alone.
    EXPECT_EQ(LoadAndReadEverything(ZipTest::BuildRawArchive({RawEntry::Stored("x", Bytes(3, 'a')),
                                                             RawEntry::Deflated("x", Bytes(3, 'b'))}),
                                    "same name twice"),
              CktZipException::duplicateFileName);
}

TEST(CktZipDamagedArchiveTest, AReaderThatStopsAtTheDeclaredSizeStillMeetsTheStreamEnd)
{
    using ZipTest::RawEntry;
    const Bytes content = ZipTest::MixedData(5000, 7);
    // Reads exactly the declared size, as a reader trusting it does, then closes.
    auto readDeclared = [](const Bytes& archiveBytes, unsigned chunk) -> int {
        try {
            CktZipArchive archive(4096);
            ZipTest::LoadArchive(archive, archiveBytes);
            CktZipFile* entry = archive.FindFile(CString(u"part"));
            std::vector<unsigned char> buffer(chunk);
            for (uint64_t left = entry->GetLength(); left != 0;) {
                const unsigned got = entry->Read(buffer.data(), static_cast<unsigned>(std::min<uint64_t>(left, chunk)));
                // Without this a stream that ends early would loop forever, as left would never
                // reach 0.
                if (got == 0)
                    break;
                left -= got;
            }
            // The loop never asked for a byte past the declared size, so this is the last chance
            // for the entry to report a bad stream end or CRC.
            entry->Close();
        } catch (CktZipException& exception) {
            return exception.m_code;
        }
        return -1;
    };
    RawEntry longer = RawEntry::Deflated("part", content);
    // Declares 3000 of the 5000 bytes and gives the CRC of just those, so only the surplus in the
    // stream can cause the failure.
    longer.uncompressedSize = 3000;
    longer.crc = ZipTest::Crc(Bytes(content.begin(), content.begin() + 3000));
    RawEntry badCrc = RawEntry::Deflated("part", content);
    badCrc.crc ^= 1;
    RawEntry cut = RawEntry::Deflated("part", content);
    // Removes the last two bytes of the stream and corrects the compressed size, so the headers
    // stay consistent and the fault shows only while inflating.
    cut.data.resize(cut.data.size() - 2);
    cut.compressedSize = static_cast<uint32_t>(cut.data.size());
    const struct {
        const char* what;
        RawEntry entry;
        int code;
    } cases[] = {
        {"whole", RawEntry::Deflated("part", content), -1},
        {"stream runs past the declared size", longer, CktZipException::dataError},
        {"CRC differs", badCrc, CktZipException::crcError},
        {"stream cut before its end marker", cut, CktZipException::bufferError},
    };
    for (const auto& test : cases) {
        // For the 5000-byte entry this means 5000 reads, 5 reads, one exact read, and one whose
        // larger buffer is limited to the 5000 bytes left. The result must not depend on how the
        // reads are split.
        for (unsigned chunk : {1u, 1000u, 5000u, 65536u}) {
            const int code = readDeclared(ZipTest::BuildRawArchive({test.entry}), chunk);
            // A cut stream may fail with another code while the declared bytes are still coming.
            if (test.code == CktZipException::bufferError)
                EXPECT_NE(code, -1) << test.what << ", chunk " << chunk;
            else
                EXPECT_EQ(code, test.code) << test.what << ", chunk " << chunk;
        }
    }
}
