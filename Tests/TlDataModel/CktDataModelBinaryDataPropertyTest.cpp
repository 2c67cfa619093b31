// The binary-data property: its bytes and their change protocol, the names of archive parts,
// and how the property moves its bytes into a part while it is written and fetches them back
// while it is read.
#include "CMemFile.h"
#include "CktCrypto.h"
#include "CktCryptoException.h"
#include "CktDataModelBinaryDataProperty.h"
#include "CktDataModelReadingWritingContext.h"
#include "CktXmlAnyUriSimpleElement.h"
#include "CktXmlBase64BinarySimpleElement.h"
#include "CktXmlByteArray.h"
#include "CktXmlName.h"
#include "CktXmlNodeReadingContext.h"
#include "CktXmlNodeWritingContext.h"
#include "CktZipArchive.h"
#include "CktZipFile.h"
#include "DataModelTestSupport.h"
#include "FileFormatTestSupport.h"

#include <algorithm>
#include <vector>

namespace TlDataModelTest {
namespace {

// Compares whole entries, so a count of "ValuePropertyModified(Data)" does not include
// "BeforeValuePropertyModified(Data)", although the one text ends with the other.
size_t BinaryCount(const std::vector<std::string>& log, const std::string& entry)
{
    return static_cast<size_t>(std::count(log.begin(), log.end(), entry));
}

// The change protocol, with a property in the recording host's document.
class BinaryDataPropertyTest : public DataModelTest {
protected:
    void SetUp() override
    {
        DataModelTest::SetUp();
        FileFormatDomain();
        FreeFileFormatNodeMemory();
        m_pMap = MakeDocumentMap();
        m_pData = MakeChild<CktDataModelBinaryDataProperty>(m_pMap, u"Data");
        // Building the map and its child may leave entries in the log. Clearing it here lets each
        // test count brackets from zero.
        m_pHost->Clear();
    }
    void TearDown() override
    {
        DataModelTest::TearDown();
        FreeFileFormatNodeMemory();
    }

    // Counts the closing half of each change bracket. The opening half has an entry of its own
    // with the prefix "Before", which the first test checks once.
    size_t Brackets() { return BinaryCount(m_pHost->GetLog(), "ValuePropertyModified(Data)"); }

    CktTestMap* m_pMap = nullptr;
    CktDataModelBinaryDataProperty* m_pData = nullptr;
};

// The bracket count is a running total that is not reset between steps: 1 after the first SetData,
// 2 after setting no bytes, still 2 after emptying null data, 4 after setting and emptying again,
// and 5 after SetDataNull. The last step shows that SetDataNull reports a change even when the
// data is null already, while Empty does not.
TEST_F(BinaryDataPropertyTest, EveryChangeIsOneBracketAndNoBytesMakeTheDataNull)
{
    EXPECT_TRUE(m_pData->IsDataNull());
    CktXmlByteArray bytes;
    FillTestBytes(bytes, 3, 1);
    m_pData->SetData(bytes);
    EXPECT_EQ(Brackets(), 1u);
    EXPECT_EQ(BinaryCount(m_pHost->GetLog(), "BeforeValuePropertyModified(Data)"), 1u);
    EXPECT_FALSE(m_pData->IsDataNull());
    EXPECT_TRUE(HoldsTestBytes(m_pData->GetData(), 3, 1));

    CktXmlByteArray none;
    m_pData->SetData(none);
    EXPECT_EQ(Brackets(), 2u);
    EXPECT_TRUE(m_pData->IsDataNull());
    // Null data does not mean a missing child: the Base64 element stays in place after its bytes
    // are gone.
    EXPECT_NE(m_pData->GetBase64Element(), nullptr);

    // Emptying null data changes nothing; emptying data is one change.
    m_pData->Empty();
    EXPECT_EQ(Brackets(), 2u);
    m_pData->SetData(bytes);
    m_pData->Empty();
    EXPECT_EQ(Brackets(), 4u);
    EXPECT_TRUE(m_pData->IsDataNull());
    m_pData->SetDataNull();
    EXPECT_EQ(Brackets(), 5u);
}

TEST_F(BinaryDataPropertyTest, AUriAloneHoldsNoDataAndGetDataPutsEmptyBytesInItsPlace)
{
    // This call swaps the Base64 child for a URI child. The value is set on the URI element
    // directly, so the property's own notification is not involved.
    m_pData->CreateUriAndDeleteBase64()->SetValue(CString(u"tlarch://bin/x.bin"));
    EXPECT_TRUE(m_pData->IsDataNull());
    EXPECT_NE(m_pData->GetUriElement(), nullptr);
    // GetData is more than a getter here. It has to return a reference to a byte array, so it
    // replaces the URI child by an empty Base64 child, and the URI is lost. Code that needs the
    // URI must read it before asking for the data, as the preceding check does.
    EXPECT_TRUE(m_pData->GetData().IsEmpty());
    EXPECT_EQ(m_pData->GetUriElement(), nullptr);
    EXPECT_NE(m_pData->GetBase64Element(), nullptr);
    // Outside the change protocol.
    EXPECT_EQ(Brackets(), 0u);
    // At most one of the two children at a time.
    m_pData->CreateUriAndDeleteBase64();
    EXPECT_EQ(m_pData->GetBase64Element(), nullptr);
}

TEST_F(BinaryDataPropertyTest, SetFromAndMergeWithTakeTheOthersBytesOrDropTheirOwn)
{
    // This property stands alone, outside the document map, and serves as the source of both
    // SetFrom and MergeWith.
    auto* other = Make<CktDataModelBinaryDataProperty>(u"Other");
    CktXmlByteArray bytes;
    FillTestBytes(bytes, 40, 3);
    m_pData->SetData(bytes);

    // Merging a property without data clears the data: bytes are never mixed.
    m_pData->MergeWith(other);
    EXPECT_TRUE(m_pData->IsDataNull());
    FillTestBytes(bytes, 7, 5);
    other->SetData(bytes);
    m_pData->SetFrom(other);
    EXPECT_TRUE(HoldsTestBytes(m_pData->GetData(), 7, 5));
    // Both sides hold the same seven bytes at this point. Merging must leave seven, not append the
    // other's bytes to make fourteen.
    m_pData->MergeWith(other);
    EXPECT_TRUE(HoldsTestBytes(m_pData->GetData(), 7, 5));
    // Taking its own bytes keeps them.
    m_pData->SetFrom(m_pData);
    // Were the old bytes cleared before the source is read, a property given itself as source
    // would end up empty.
    EXPECT_TRUE(HoldsTestBytes(m_pData->GetData(), 7, 5));
}

TEST_F(BinaryDataPropertyTest, FilesGiveTheRestOfTheirBytesAndTakeAllOfThem)
{
    CMemFile file;
    const unsigned char content[] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    file.Write(content, sizeof(content));
    // Reading starts at the file's current position. From offset 4 of ten bytes, six remain:
    // content[4], which is 5, becomes data[0], and content[9], which is 0, becomes data[5].
    file.Seek(4, CFile::begin);
    m_pData->ReadFromFile(&file);
    // Reading from a file counts as one change, however many bytes it brings in.
    EXPECT_EQ(Brackets(), 1u);
    const CktXmlByteArray& data = m_pData->GetData();
    ASSERT_EQ(data.GetCount(), 6u);
    EXPECT_EQ(data[0], 5);
    EXPECT_EQ(data[5], 0);

    CMemFile out;
    m_pData->WriteToFile(&out);
    out.SeekToBegin();
    unsigned char written[16] = {};
    // The buffer has room for 16 bytes, so a result of 6 shows that the whole data and nothing
    // more was written.
    EXPECT_EQ(out.Read(written, sizeof(written)), 6u);
    EXPECT_TRUE(std::equal(written, written + 6, content + 4));
}

TEST(BinaryDataPartNameTest, UrisNameTheirPartsOnlyWithTheArchiveScheme)
{
    const struct {
        const char16_t* uri;
        const char16_t* name;
        bool encrypted;  // as told; "unchanged" stays true
    } cases[] = {
        {u"tlarch://bin/a.bin", u"bin/a.bin", false},
        {u"tlarch://bin/a.bin.zencr", u"bin/a.bin.zencr", true},
        {u"tlarch://bin/a.zencr.bin", u"bin/a.zencr.bin", true},
        {u"tlarch://", u"", false},
        {u"http://bin/a.bin", u"", true},
        {u"tlarch:/bin/a.bin", u"", true},
        {u"TLARCH://bin/a.bin", u"", true},
        {u"", u"", true},
    };
    for (const auto& test : cases) {
        // Starting from true makes an untouched flag visible: false can only come from the call.
        bool encrypted = true;
        const CString name = CktDataModelBinaryDataProperty::MakeFileNameFromUri(CString(test.uri), encrypted);
        EXPECT_EQ(Utf8Of(name), Utf8Of(CString(test.name))) << Utf8Of(CString(test.uri));
        EXPECT_EQ(encrypted, test.encrypted) << Utf8Of(CString(test.uri));
    }
    EXPECT_EQ(Utf8Of(CktDataModelBinaryDataProperty::MakeUriFromFileName(CString(u"bin/a.bin"))), "tlarch://bin/a.bin");
}

TEST(BinaryDataPartNameTest, OnlyPlainPartNamesAreLookedUp)
{
    // An accepted name is "bin/", an id of hexadecimal digits in groups of 8-4-4-4-12, then ".bin"
    // with at most one ".zencr" after it. Digits may be in either case. The rejected rows each
    // bend one part of that shape: a second or different suffix, a longer extension, a G among the
    // digits, an underscore for a hyphen, a leading slash, another folder or a path that climbs
    // upwards.
    const struct {
        const char16_t* name;
        bool part;
    } cases[] = {
        {u"bin/0272192D-BBF6-4E59-8EBE-7114B0DDDB29.bin", true},
        {u"bin/0272192d-bbf6-4e59-8ebe-7114b0dddb29.bin", true},
        {u"bin/0272192D-BBF6-4E59-8EBE-7114B0DDDB29.bin.zencr", true},
        {u"bin/0272192D-BBF6-4E59-8EBE-7114B0DDDB29.bin.encr", false},
        {u"bin/0272192D-BBF6-4E59-8EBE-7114B0DDDB29.bin.zencr.zencr", false},
        {u"bin/0272192D-BBF6-4E59-8EBE-7114B0DDDB29.binx", false},
        {u"bin/0272192G-BBF6-4E59-8EBE-7114B0DDDB29.bin", false},
        {u"bin/0272192D_BBF6-4E59-8EBE-7114B0DDDB29.bin", false},
        {u"bin/../../../../etc/passwd-0000000000000000.bin", false},
        {u"bin/../0272192D-BBF6-4E59-8EBE-7114B0DD.bin", false},
        {u"/bin/0272192D-BBF6-4E59-8EBE-7114B0DDDB29.bin", false},
        {u"ico/0272192D-BBF6-4E59-8EBE-7114B0DDDB29.bin", false},
        {u"Document.xml", false},
        {u"xsd/ThoughtLoomCore.xsd", false},
        {u"", false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(CktDataModelBinaryDataProperty::IsPartFileName(CString(test.name)), test.part) << Utf8Of(CString(test.name));
}

// Node contexts of a read or write, as the XML layer hands them to each node.
class CktTestNodeContext : public CktXmlNodeReadingContext, public CktXmlNodeWritingContext {
public:
    // The object handed in is the storage of the read or write. It is held as a plain pointer, so
    // the storage must outlive the context; the tests declare it first.
    explicit CktTestNodeContext(CObject* object) : m_pObject(object) {}
    // The hooks under test do not depend on element names, so reading and writing names give back
    // empty values.
    CktXmlName ReadName(const CString&) override { return CktXmlName(); }
    CObject* GetReadingContextObject() override { return m_pObject; }
    // Reading and writing share one frame stack. That works because a context in these tests is
    // used for one direction at a time.
    void PushReadingFrameObject(CObject* object) override { m_frames.push_back(object); }
    CObject* PopReadingFrameObject() override { return Pop(); }
    CObject* PeekReadingFrameObject() override { return m_frames.back(); }
    const char16_t* WriteName(const CktXmlName&, bool) override { return u""; }
    CObject* GetWritingContextObject() override { return m_pObject; }
    void PushWritingFrameObject(CObject* object) override { m_frames.push_back(object); }
    CObject* PopWritingFrameObject() override { return Pop(); }
    CObject* PeekWritingFrameObject() override { return m_frames.back(); }

    // Public so that a test can see how many frames a hook has left behind.
    std::vector<CObject*> m_frames;

private:
    // The stack must not be empty: back() and pop_back() on an empty vector are undefined. Each
    // pop has to match an earlier push.
    CObject* Pop()
    {
        CObject* top = m_frames.back();
        m_frames.pop_back();
        return top;
    }
    CObject* m_pObject;
};

// The reading and writing hooks, with standalone properties.
class BinaryDataArchiveTest : public FileFormatTest {
protected:
    // A count of 0 skips SetData, which leaves the property null. Otherwise byte i is i times the
    // step, cut to eight bits, so the contents can be checked without keeping a copy.
    CktDataModelBinaryDataProperty* MakeData(unsigned count, unsigned char step)
    {
        auto* data = static_cast<CktDataModelBinaryDataProperty*>(Track(CktDataModelBinaryDataProperty::New(m_pContext)));
        data->SetName(PictureName(u"Picture"));
        if (count != 0) {
            CktXmlByteArray bytes;
            FillTestBytes(bytes, count, step);
            data->SetData(bytes);
        }
        return data;
    }

    CktDataModelBinaryDataProperty* MakeReference(const CString& uri)
    {
        // The step is irrelevant with a count of 0. The result is in the state a property has
        // after its XML was parsed: a URI child and no bytes yet.
        CktDataModelBinaryDataProperty* data = MakeData(0, 0);
        data->CreateUriAndDeleteBase64()->SetValue(uri);
        return data;
    }

    // Writes the property into the writing archive and returns the part's name.
    CString WritePart(CktDataModelBinaryDataProperty* data, CktZipArchive& archive, CktCrypto* crypto)
    {
        // The URI exists only between the two hooks. BeforeWrite puts it in place of the bytes and
        // AfterWrite removes it again, so it is copied out in between; asked for later,
        // GetUriElement would return null. The encrypted flag is required by the call but not
        // passed on.
        CktDataModelReadingWritingContext storage(&archive, crypto);
        CktTestNodeContext context(&storage);
        data->BeforeWrite(&context);
        const CString uri = data->GetUriElement()->GetValue();
        data->AfterWrite(&context);
        bool encrypted = false;
        return CktDataModelBinaryDataProperty::MakeFileNameFromUri(uri, encrypted);
    }

    // The written archive loaded again, for reading.
    void Reload(CktZipArchive& written, CMemFile& file, CktZipArchive& reading)
    {
        // Saving leaves the file position behind the written bytes, so it is set back to the start
        // before loading. The callers own both objects and declare the file before the reading
        // archive, which means the archive is destroyed first.
        written.Save(&file);
        file.SeekToBegin();
        reading.Load(&file);
    }

    void Read(CktDataModelBinaryDataProperty* data, CktDataModelReadingWritingContext& storage)
    {
        // The two hooks run back to back because the URI is already in the property. In a real
        // read the element's content is parsed between them. An exception from either hook passes
        // through to the caller.
        CktTestNodeContext context(&storage);
        data->BeforeRead(&context);
        data->AfterRead(&context);
    }
};

TEST_F(BinaryDataArchiveTest, WritingIntoAnArchiveParksTheBytesBehindAUriAndBringsThemBack)
{
    CktDataModelBinaryDataProperty* data = MakeData(300, 7);
    CktZipArchive archive(CString(), 0, CktZipArchive::DefaultBufferSize, CktZipArchive::DefaultGrowSize);
    // The null crypto object makes the part a plain one, which the checks on its flag and name
    // below rely on.
    CktDataModelReadingWritingContext storage(&archive, nullptr);
    CktTestNodeContext context(&storage);

    data->BeforeWrite(&context);
    // While the property is written it holds the part's URI, and its bytes wait on the frame
    // stack.
    ASSERT_NE(data->GetUriElement(), nullptr);
    EXPECT_EQ(data->GetBase64Element(), nullptr);
    const CString uri = data->GetUriElement()->GetValue();
    // Set to true beforehand, so the check for false proves that the call recognised the scheme
    // and found a plain part.
    bool encrypted = true;
    const CString name = CktDataModelBinaryDataProperty::MakeFileNameFromUri(uri, encrypted);
    EXPECT_FALSE(encrypted);
    EXPECT_TRUE(CktDataModelBinaryDataProperty::IsPartFileName(name));
    // BeforeWrite pushed exactly one frame, which AfterWrite has to take off again.
    EXPECT_EQ(context.m_frames.size(), 1u);
    CktZipFile* entry = archive.FindFile(name);
    ASSERT_NE(entry, nullptr);
    // The part is complete when BeforeWrite returns: its entry is closed, so the archive can take
    // the next part. The entry's comment repeats the whole URI, scheme included.
    EXPECT_TRUE(entry->IsClosed());
    EXPECT_EQ(entry->GetComment(), uri);

    data->AfterWrite(&context);
    // The stack is balanced, the URI child is gone and the bytes are back, so the property looks
    // as it did before the write.
    EXPECT_TRUE(context.m_frames.empty());
    EXPECT_EQ(data->GetUriElement(), nullptr);
    EXPECT_TRUE(HoldsTestBytes(data->GetData(), 300, 7));

    // A second write makes a part of another name.
    EXPECT_NE(WritePart(data, archive, nullptr), name);

    CMemFile file;
    CktZipArchive reading(CktZipArchive::DefaultBufferSize);
    Reload(archive, file, reading);
    CktZipFile* part = reading.FindFile(name);
    ASSERT_NE(part, nullptr);
    unsigned char bytes[400];
    // The buffer holds 400 bytes, so 300 is the real length of the part and not a limit set by the
    // reader.
    ASSERT_EQ(part->Read(bytes, sizeof(bytes)), 300u);
    EXPECT_EQ(bytes[1], 7);
    // The cast wraps the product as the fill pattern does: 299 * 7 is 2093, which leaves 45 in
    // eight bits.
    EXPECT_EQ(bytes[299], static_cast<unsigned char>(299 * 7));
}

TEST_F(BinaryDataArchiveTest, WithoutAnArchiveTheBytesAreWrittenInPlace)
{
    CktDataModelBinaryDataProperty* data = MakeData(30, 1);
    // With no archive there is nowhere to put a part. Both hooks then leave the property alone, no
    // frame is pushed, and the bytes stay in the Base64 child that goes into the XML.
    CktDataModelReadingWritingContext storage(nullptr, nullptr);
    CktTestNodeContext context(&storage);
    data->BeforeWrite(&context);
    EXPECT_EQ(data->GetUriElement(), nullptr);
    EXPECT_TRUE(context.m_frames.empty());
    data->AfterWrite(&context);
    EXPECT_TRUE(HoldsTestBytes(data->GetData(), 30, 1));
    EXPECT_NE(XmlText(data).find("<cor:Base64>"), std::string::npos);
}

TEST_F(BinaryDataArchiveTest, AWriteThatBreaksOffDoesNotLoseTheBytes)
{
    CktDataModelBinaryDataProperty* data = MakeData(64, 3);
    CktZipArchive archive(CString(), 0, CktZipArchive::DefaultBufferSize, CktZipArchive::DefaultGrowSize);
    {
        // The inner scope destroys the context, and with it the frame stack, before AfterWrite was
        // called. What the frame refers to can no longer be reached from there.
        CktDataModelReadingWritingContext storage(&archive, nullptr);
        CktTestNodeContext context(&storage);
        data->BeforeWrite(&context);
        // The writer failed here: the node context and its frame stack are gone.
    }
    // The property has to recover through its own accessors, without the missing AfterWrite. It
    // reports data although the URI had taken the place of the bytes, gives them back through
    // GetData, and holds no URI afterwards.
    EXPECT_FALSE(data->IsDataNull());
    EXPECT_TRUE(HoldsTestBytes(data->GetData(), 64, 3));
    EXPECT_EQ(data->GetUriElement(), nullptr);
}

TEST_F(BinaryDataArchiveTest, APartNamedTwiceIsReadOnceAndCopied)
{
    CktZipArchive written(CString(), 0, CktZipArchive::DefaultBufferSize, CktZipArchive::DefaultGrowSize);
    const CString name = WritePart(MakeData(250, 11), written, nullptr);
    CMemFile file;
    CktZipArchive archive(CktZipArchive::DefaultBufferSize);
    Reload(written, file, archive);

    const CString uri = CktDataModelBinaryDataProperty::MakeUriFromFileName(name);
    // Two separate properties with the same URI, as when a document uses one picture in two
    // places.
    CktDataModelBinaryDataProperty* first = MakeReference(uri);
    CktDataModelBinaryDataProperty* second = MakeReference(uri);
    CktDataModelReadingWritingContext storage(&archive, nullptr);
    Read(first, storage);
    EXPECT_TRUE(HoldsTestBytes(first->GetData(), 250, 11));
    // The first read uses the part up and closes its entry. The second property therefore has to
    // get its bytes from the first one, which the storage has recorded under the part's name.
    EXPECT_TRUE(archive.FindFile(name)->IsClosed());
    EXPECT_EQ(storage.FindDataModelBinaryDataPropertyRead(name), first);

    Read(second, storage);
    EXPECT_TRUE(HoldsTestBytes(second->GetData(), 250, 11));
    // The copy does not replace the record: the name still leads to the property that read the
    // part, and copying does not count as a failure.
    EXPECT_EQ(storage.FindDataModelBinaryDataPropertyRead(name), first);
    EXPECT_FALSE(storage.HasPartReadFailure());
}

TEST_F(BinaryDataArchiveTest, AUriThatNamesNoPlainPartLeavesThePropertyWithoutDataAndFailsTheRead)
{
    // An archive whose entries a document may try to reach.
    CktZipArchive written(CString(), 0, CktZipArchive::DefaultBufferSize, CktZipArchive::DefaultGrowSize);
    // These entries really exist in the archive, so a failed lookup below is due to the check on
    // the name and not to a missing entry.
    for (const char16_t* name : {u"Document.xml", u"xsd/ThoughtLoomCore.xsd", u"bin/secret"}) {
        CktZipFile* entry = written.AddFile(CString(name), CString(), 0, 0, 0, nullptr);
        entry->Write("<x/>", 4);
        entry->Close();
    }
    CMemFile file;
    CktZipArchive archive(CktZipArchive::DefaultBufferSize);
    Reload(written, file, archive);

    // The first URI has the right shape but no entry behind it. The next three name existing
    // entries whose names do not have that shape. The last three climb out of the folder, use
    // another scheme or are empty.
    for (const char16_t* uri : {u"tlarch://bin/0272192D-BBF6-4E59-8EBE-7114B0DDDB29.bin", u"tlarch://Document.xml",
                                u"tlarch://xsd/ThoughtLoomCore.xsd", u"tlarch://bin/secret", u"tlarch://../bin/secret",
                                u"file:///etc/passwd", u""}) {
        CktDataModelBinaryDataProperty* data = MakeReference(CString(uri));
        // Each URI gets a storage of its own. With a shared one, the failure recorded for the
        // first URI would make the later checks pass by themselves.
        CktDataModelReadingWritingContext storage(&archive, nullptr);
        Read(data, storage);
        EXPECT_TRUE(data->IsDataNull()) << Utf8Of(CString(uri));
        // Unlike a successful read, a refused one keeps the URI child but empties it, so the
        // rejected address is not written out again with the property.
        ASSERT_NE(data->GetUriElement(), nullptr) << Utf8Of(CString(uri));
        EXPECT_TRUE(data->GetUriElement()->IsNull()) << Utf8Of(CString(uri));
        EXPECT_TRUE(storage.HasPartReadFailure()) << Utf8Of(CString(uri));
    }
    // A part that was read is closed afterwards, as the test for repeated parts shows. Entries
    // that are still not closed were not read through any of the URIs.
    for (const char16_t* name : {u"Document.xml", u"xsd/ThoughtLoomCore.xsd", u"bin/secret"})
        EXPECT_FALSE(archive.FindFile(CString(name))->IsClosed()) << Utf8Of(CString(name));
}

TEST_F(BinaryDataArchiveTest, EncryptedPartsGoThroughTheCryptoObjectAndFailWhenDamaged)
{
    CktCrypto crypto(CString(u"pw"), CktCrypto::MinOpsLimit, CktCrypto::MinMemLimit);
    CktZipArchive written(CString(), 0, CktZipArchive::DefaultBufferSize, CktZipArchive::DefaultGrowSize);
    const CString name = WritePart(MakeData(1000, 13), written, &crypto);
    // The last ten characters are the two suffixes together: four for ".bin" and six for ".zencr".
    EXPECT_EQ(Utf8Of(name).substr(Utf8Of(name).size() - 10), ".bin.zencr");
    CMemFile file;
    CktZipArchive archive(CktZipArchive::DefaultBufferSize);
    Reload(written, file, archive);

    // Through the crypto object the bytes come back; without it the part is not the bytes.
    const CString uri = CktDataModelBinaryDataProperty::MakeUriFromFileName(name);
    CktDataModelBinaryDataProperty* clear = MakeReference(uri);
    {
        // This read gets an archive of its own, because reading a part closes its entry. The first
        // archive stays untouched for the read with the right password below.
        CktZipArchive again(CktZipArchive::DefaultBufferSize);
        file.SeekToBegin();
        again.Load(&file);
        CktDataModelReadingWritingContext storage(&again, nullptr);
        Read(clear, storage);
        // The check says no more than that the original bytes do not come out. It leaves open what
        // the property holds instead.
        EXPECT_FALSE(HoldsTestBytes(clear->GetData(), 1000, 13));
    }
    CktDataModelBinaryDataProperty* data = MakeReference(uri);
    CktDataModelReadingWritingContext storage(&archive, &crypto);
    // The crypto object that wrote the part also reads it here, so the password and the limits
    // agree.
    Read(data, storage);
    EXPECT_TRUE(HoldsTestBytes(data->GetData(), 1000, 13));

    // A wrong password: the failure reaches the caller and the storage learns of it.
    CktCrypto wrong(CString(u"other"), CktCrypto::MinOpsLimit, CktCrypto::MinMemLimit);
    CktZipArchive again(CktZipArchive::DefaultBufferSize);
    // Loading moved the file position, so the file is rewound before it is loaded once more.
    file.SeekToBegin();
    again.Load(&file);
    CktDataModelReadingWritingContext failing(&again, &wrong);
    CktDataModelBinaryDataProperty* refused = MakeReference(uri);
    // A wrong password is reported differently from a bad URI: the exception leaves the hooks
    // instead of being turned into a flag alone. The storage still records the failure and the
    // part's name, and no partly decrypted bytes remain in the property.
    EXPECT_THROW(Read(refused, failing), CktCryptoException);
    EXPECT_TRUE(failing.HasPartReadFailure());
    EXPECT_EQ(failing.GetFailedPartName(), name);
    EXPECT_TRUE(refused->IsDataNull());
}

}  // namespace
}  // namespace TlDataModelTest
