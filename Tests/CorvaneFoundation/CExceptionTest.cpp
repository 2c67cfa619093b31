/*
 * Pins down how exceptions carry their details, how runtime class records describe the classes,
 * and what the dump context prints. In the throwing tests a Throw function turns a system result
 * or an errno value into a cause and throws a pointer to an exception holding cause, raw value and
 * name; the test inspects it and then calls Delete. The dump tests redirect std::cerr into a
 * string. Since the dump context and the stream's number base outlive a single test, those tests
 * must put back what they change.
 */
#include "CDumpContext.h"
#include "CException.h"
#include "CFile.h"
#include "CFileException.h"
#include "CMemFile.h"
#include "CMemoryException.h"
#include "CString.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Runs body and returns the file exception it throws (null when it throws none).
template <typename Body>
CFileException* CatchFileException(Body body)
{
    // The exception travels as a pointer, so the caller takes it over and must call Delete on it.
    // An exception of another type passes straight through.
    try {
        body();
    } catch (CFileException* e) {
        return e;
    }
    return nullptr;
}

TEST(CExceptionTest, ZeroErrorsDoNotThrow)
{
    // Zero means success in both numbering schemes, so a caller may hand over a result without
    // testing it first.
    EXPECT_NO_THROW(CFileException::ThrowOsError(0, u"name"));
    EXPECT_NO_THROW(CFileException::ThrowErrno(0, u"name"));
}

TEST(CExceptionTest, ThrowOsErrorCarriesCauseErrorAndName)
{
    CFileException* e = CatchFileException([] { CFileException::ThrowOsError(-43, u"notes.txt"); });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_cause, 2);
    EXPECT_EQ(e->m_osError, -43);
    EXPECT_EQ(e->m_fileName, u"notes.txt");
    e->Delete();

    // A null name is accepted and becomes an empty one, and -1, which has no cause of its own,
    // gets the general cause 1.
    e = CatchFileException([] { CFileException::ThrowOsError(-1, nullptr); });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_cause, 1);
    EXPECT_EQ(e->m_osError, -1);
    EXPECT_TRUE(e->m_fileName.IsEmpty());
    e->Delete();
}

TEST(CExceptionTest, FileExceptionIsCaughtAsItsBase)
{
    bool caught = false;
    try {
        AfxThrowFileException(13, -34, u"full.bin");
    } catch (CException* e) {
        caught = true;
        // This has to hold before the static_cast below, which does no check of its own; ASSERT
        // leaves the test if it fails.
        ASSERT_TRUE(e->IsKindOf(&CFileException::classCFileException));
        auto* fileError = static_cast<CFileException*>(e);
        EXPECT_EQ(fileError->m_cause, 13);
        EXPECT_EQ(fileError->m_osError, -34);
        EXPECT_EQ(fileError->m_fileName, u"full.bin");
        e->Delete();
    }
    EXPECT_TRUE(caught);
}

TEST(CExceptionTest, OsErrorCauses)
{
    const struct {
        long osError;
        int cause;
    } cases[] = {{0, 0},     {-43, 2},  {-37, 3},  {-42, 4},   {-33, 8},   {-40, 9},  {-36, 10},
                 {-200, 10}, {-201, 10}, {-45, 12}, {-46, 12},  {-34, 13},  {-39, 14}, {-1, 1},
                 {-108, 1},  {-5000, 1}, {-54, 1},  {-48, 1},   {-1302, 1}};
    // Several results may share a cause: -36, -200 and -201 all give 10. Results without a
    // specific cause, such as -5000, give 1.
    for (const auto& c : cases)
        EXPECT_EQ(CFileException::OsErrorToException(c.osError), c.cause) << c.osError;
}

TEST(CExceptionTest, ErrnoCausesFollowSymbolicNames)
{
    const struct {
        int errnoValue;
        int cause;
    } cases[] = {{0, 0},      {ENOENT, 2}, {ENFILE, 2},  {EMFILE, 4},  {EPERM, 5},   {EACCES, 5},
                 {EBADF, 6},  {EIO, 10}, {EINVAL, 10}, {EDEADLK, 11}, {ENOSPC, 13}, {EAGAIN, 1},
                 {ENOTDIR, 1}, {EEXIST, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(CFileException::ErrnoToException(c.errnoValue), c.cause) << c.errnoValue;
    // A cause and an errno value are different numberings: on Linux errno 13 is EACCES and gives
    // cause 5, while cause 13 is what ENOSPC gives.
    EXPECT_EQ(CFileException::ErrnoToException(13), 5);
}

TEST(CExceptionTest, ThrowErrnoKeepsTheGivenValueNotTheCurrentErrno)
{
    // The global errno would lead to cause 5; the argument ENOSPC leads to 13, so the result shows
    // which of the two was used.
    errno = EPERM;
    CFileException* e = CatchFileException([] { CFileException::ThrowErrno(ENOSPC, u"disk"); });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_cause, 13);
    EXPECT_EQ(e->m_osError, ENOSPC);
    EXPECT_EQ(e->m_fileName, u"disk");
    e->Delete();
}

TEST(CExceptionTest, FileNameOutlivesTheThrowersBuffer)
{
    CFileException* e = CatchFileException([] {
        auto name = std::make_unique<std::u16string>(u"temporary-name.xml");
        try {
            CFileException::ThrowOsError(-39, name->c_str());
        } catch (...) {
            // The new text has the same 18 units as the old, so it overwrites the buffer in place
            // before the buffer is freed. An exception that had kept only the pointer would lose
            // its name here.
            name->assign(u"overwritten-text!!");
            name.reset();
            // Rethrows the same pointer, so the outer handler receives the very object whose name
            // was put to the test.
            throw;
        }
    });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_fileName, u"temporary-name.xml");
    EXPECT_EQ(e->m_cause, 14);
    e->Delete();
}

TEST(CExceptionTest, MemoryExceptionIsAKindOfException)
{
    bool caught = false;
    try {
        AfxThrowMemoryException();
    } catch (CException* e) {
        caught = true;
        EXPECT_EQ(e->GetRuntimeClass(), &CMemoryException::classCMemoryException);
        EXPECT_TRUE(e->IsKindOf(&CException::classCException));
        EXPECT_FALSE(e->IsKindOf(&CFileException::classCFileException));
        // CSimpleException has no runtime class record, so IsKindOf cannot ask for it and the C++
        // cast is used instead.
        auto* simple = dynamic_cast<CSimpleException*>(e);
        ASSERT_NE(simple, nullptr);
        EXPECT_EQ(std::u16string(simple->GetMessageText()), u"Out of memory exception");
        e->Delete();
    }
    EXPECT_TRUE(caught);

    // A simple exception has no record of its own.
    CSimpleException simple(u"static text");
    EXPECT_EQ(simple.GetRuntimeClass(), &CException::classCException);
    EXPECT_EQ(std::u16string(simple.GetMessageText()), u"static text");
}

TEST(CExceptionTest, LibraryClassesAreRegisteredByName)
{
    const char16_t* names[] = {u"CException", u"CMemoryException", u"CFile", u"CFileException", u"CMemFile",
                               u"CObject"};
    for (const char16_t* name : names) {
        const CRuntimeClass* record = CRuntimeClass::FromName(CString(name));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(CString(record->m_className), CString(name));
    }
    // A class without a record of its own is not found by name.
    EXPECT_EQ(CRuntimeClass::FromName(CString(u"CSimpleException")), nullptr);
    EXPECT_EQ(CMemoryException::classCMemoryException.m_pBaseClass, &CException::classCException);
    EXPECT_EQ(CFileException::classCFileException.m_pBaseClass, &CException::classCException);

    CMemFile memory(16);
    CFileException fileError;
    EXPECT_TRUE(memory.IsKindOf(&CFile::classCFile));
    EXPECT_FALSE(fileError.IsKindOf(&CFile::classCFile));
    EXPECT_TRUE(fileError.IsKindOf(&CObject::classCObject));
}

// Captures what the dump context writes to the standard error stream.
class CDumpContextTest : public ::testing::Test {
protected:
    // Swapping the buffer returns the old one, which must be kept: TearDown has to put it back
    // before m_captured is destroyed, or std::cerr would go on writing into a dead buffer.
    void SetUp() override { m_saved = std::cerr.rdbuf(m_captured.rdbuf()); }
    void TearDown() override
    {
        std::cerr.rdbuf(m_saved);
        // std::hex stays set on a stream until it is changed, so without this later output to
        // std::cerr would still be in hex.
        std::cerr << std::dec;
    }
    std::string Output() const { return m_captured.str(); }

    std::ostringstream m_captured;
    std::streambuf* m_saved = nullptr;
};

TEST_F(CDumpContextTest, WritesTextAndNumbers)
{
    CDumpContext& dc = *CreateCDumpContext();
    const CString text(u"caf\u00e9");
    const CString* none = nullptr;
    // A CString pointer prints the text it points to and a null one prints nothing, hence the "||"
    // in the result. An unsigned char prints as the number 200, not as a character.
    dc << text << "|" << &text << "|" << none << "|" << std::string("std") << "|" << static_cast<unsigned char>(200)
       << "|" << static_cast<unsigned short>(65535) << "|" << -7 << "|" << 7u << "|" << -8L << "|" << 8UL << "|"
       << -9LL << "|" << 9ULL << "|" << 1.5f << "|" << 2.25;
    EXPECT_EQ(Output(), "caf\xc3\xa9|caf\xc3\xa9||std|200|65535|-7|7|-8|8|-9|9|1.5|2.25");
}

TEST_F(CDumpContextTest, HexFormsLeaveTheStreamInHex)
{
    CDumpContext& dc = *CreateCDumpContext();
    // After 255 is written as ff the base remains hex, so the plain 16 that follows comes out as
    // 10.
    dc.DumpAsHex(255);
    dc << "," << 16;
    EXPECT_EQ(Output(), "ff,10");

    // Emptying the captured text does not touch the number base, so that is reset separately on
    // std::cerr.
    m_captured.str("");
    std::cerr << std::dec;
    dc << reinterpret_cast<const void*>(0xabc0) << "," << 10;
    EXPECT_EQ(Output(), "abc0,a");

    m_captured.str("");
    std::cerr << std::dec;
    CException object;
    dc << object;
    std::ostringstream expected;
    // An object is shown by its address in hex with no prefix, whether it is passed by reference
    // or by pointer.
    expected << std::hex << reinterpret_cast<uintptr_t>(&object);
    EXPECT_EQ(Output(), expected.str());
    m_captured.str("");
    dc << &object;
    EXPECT_EQ(Output(), expected.str());

    m_captured.str("");
    std::cerr << std::dec;
    // No width is padded: 0x0f gives a single f, and the six values run together as f, beef, 10,
    // 11, 12, 13.
    dc.DumpAsHex(static_cast<unsigned char>(0x0f)).DumpAsHex(static_cast<unsigned short>(0xbeef));
    dc.DumpAsHex(0x10L).DumpAsHex(0x11UL).DumpAsHex(0x12LL).DumpAsHex(0x13ULL);
    EXPECT_EQ(Output(), "fbeef10111213");
}

TEST_F(CDumpContextTest, OneProcessWideContextKeepsItsValue)
{
    CDumpContext* first = CreateCDumpContext();
    EXPECT_EQ(first, CreateCDumpContext());
    first->SetDumpValue(42);
    EXPECT_EQ(CreateCDumpContext()->GetDumpValue(), 42);
    // The context is shared by the whole process, so the value is cleared for whatever uses it
    // next.
    first->SetDumpValue(0);
}

}  // namespace
