#include "CString.h"
#include "CktTestReadWriteDocument.h"
#include "CktXmlCharacters.h"
#include "CktXmlContext.h"
#include "CktXmlDomain.h"
#include "CktXmlElement.h"
#include "CktXmlException.h"
#include "TlXmlConstants.h"
#include "TlXmlServiceTestSupport.h"
#include "TlXmlTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace TlXmlHostileDocumentTest {
namespace {

using TlXmlServiceTest::Text;
using TlXmlServiceTest::Utf8;

// Documents made to hurt the readers and the tree: deep nesting, long texts, schemas that
// point outside.
class CktXmlHostileDocumentTest : public TlXmlTest::XmlTest {
protected:
    void SetUp() override
    {
        setenv("LC_ALL", "C", 1);
        TlXmlReadWriteTest::CktTestReadWriteBuilder builder;
        m_pContext = TlXmlTest::SharedDomain()->CreateContext(nullptr, &builder);
        FreeNodeMemory();
    }

    // A board whose foreign-content element holds the given content.
    static CString Board(const CString& content)
    {
        return CString(u"<e:Board xmlns:e=\"http://schemas.thoughtloom.org/ThoughtLoom/TestExtra/2003\"><e:Extra>") +
               content + CString(u"</e:Extra></e:Board>");
    }
    // The foreign-content element of a board.
    static CktXmlElement* Extra(CktXmlElement* board)
    {
        POSITION first = board->GetFirstChildPosition();
        return first != nullptr ? static_cast<CktXmlElement*>(board->GetNextChild(first)) : nullptr;
    }

    CktXmlElement* Read(const CString& text)
    {
        try {
            return CktXmlElement::ReadFromXmlString(m_pContext, text, SchemaValidationWithoutFullChecking, nullptr);
        } catch (CktXmlException& e) {
            ADD_FAILURE() << Utf8(e.GetMessage());
        }
        return nullptr;
    }
};

TEST_F(CktXmlHostileDocumentTest, ALongTextIsReadAndWrittenInTimeLinearInItsLength)
{
    // 16M characters: growing by a fixed step (or copying the whole text per append) would
    // copy terabytes here.
    constexpr int Length = 16 * 1024 * 1024;
    const std::u16string body(Length, u'x');
    CktXmlElement* root = Read(Board(CString(body.c_str()) + CString(u"&amp;")));
    ASSERT_NE(root, nullptr);
    CktXmlElement* extra = Extra(root);
    ASSERT_NE(extra, nullptr);
    POSITION first = extra->GetFirstChildPosition();
    ASSERT_NE(first, nullptr);
    CktXmlNode* node = extra->GetNextChild(first);
    ASSERT_TRUE(node->IsCharacters());
    const CString text(static_cast<CktXmlCharacters*>(node)->WriteCharacters(m_pContext));
    EXPECT_EQ(text.GetLength(), Length + 1);
    EXPECT_EQ(text.Right(2), CString(u"x&"));

    const CString written = root->WriteToXmlString(false, nullptr);
    EXPECT_GT(written.GetLength(), Length);
    EXPECT_NE(written.Find(CString(u"xxx&amp;</e:Extra>")), -1);
    CktXmlElement* copy = root->CloneToContext(m_pContext);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->WriteToXmlString(false, nullptr).GetLength(), written.GetLength());
    copy->Delete();
    root->Delete();
}

}  // namespace
}  // namespace TlXmlHostileDocumentTest
