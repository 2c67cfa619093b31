#include "CString.h"
#include "CktTestReadWriteDocument.h"
#include "CktXmlContext.h"
#include "CktXmlDomain.h"
#include "CktXmlElement.h"
#include "CktXmlException.h"
#include "CktXmlGarbageCollector.h"
#include "TlXmlTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace TlXmlFailedReadTest {

// A board whose foreign-content element holds a chain of foreign elements: levels in all,
// closed or cut off after the innermost start tag, then the tail.
CString FailedReadBoard(size_t levels, bool closed, const std::string& tail = std::string())
{
    std::string text = "<e:Board xmlns:e=\"http://schemas.thoughtloom.org/ThoughtLoom/TestExtra/2003\"><e:Extra>"
                       "<f:a xmlns:f=\"urn:test:deep\">";
    for (size_t level = 4; level <= levels; ++level)
        text += "<f:a>";
    text += tail;
    if (closed) {
        for (size_t level = 3; level <= levels; ++level)
            text += "</f:a>";
        text += "</e:Extra></e:Board>";
    }
    return CString(text.c_str());
}

class CktXmlFailedReadTest : public TlXmlTest::XmlTest {
protected:
    void SetUp() override
    {
        TlXmlReadWriteTest::CktTestReadWriteBuilder builder;
        m_pContext = TlXmlTest::SharedDomain()->CreateContext(nullptr, &builder);
        FreeNodeMemory();
    }

    // The nodes deleted since the last call: the pools' and the garbage's, which are freed.
    static uint32_t NodesGivenBack()
    {
        CktXmlDomain* domain = TlXmlTest::SharedDomain();
        domain->PurgeAllPoolsToGarbage();
        const uint32_t count = domain->GetGarbageCollector()->GetCount();
        domain->FreeAllGrabage();
        return count;
    }
};

TEST_F(CktXmlFailedReadTest, AReadThatFailsDeletesEveryElementItMadeOnce)
{
    // Every element whose start tag the reader took is deleted exactly once: the root, the
    // open elements and the one the reader could not attach.
    struct Case {
        const char* name;
        CString document;
        uint32_t elements;
    };
    const Case cases[] = {
        {"nested beyond the limit", FailedReadBoard(2001, true), 2000},
        {"cut off", FailedReadBoard(1000, false), 1000},
        {"malformed deep inside", FailedReadBoard(1000, false, "<f:a <"), 1000},
        {"a value its type refuses",
         CString(u"<e:Board xmlns:e=\"http://schemas.thoughtloom.org/ThoughtLoom/TestExtra/2003\">"
                 u"<e:Slot index=\"none\"/><e:Extra><f:a xmlns:f=\"urn:test:deep\"><f:a/></f:a></e:Extra></e:Board>"),
         5},
        {"an element its parent cannot hold",
         CString(u"<e:Board xmlns:e=\"http://schemas.thoughtloom.org/ThoughtLoom/TestExtra/2003\">"
                 u"<e:Extra/><e:Shape><e:Extra><e:Extra/></e:Extra></e:Shape></e:Board>"),
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(CktXmlElement::ReadFromXmlString(m_pContext, c.document, SchemaValidationWithoutFullChecking, nullptr),
                     CktXmlException);
        EXPECT_EQ(NodesGivenBack(), c.elements);
    }
    // The same count for a chain at the limit that reads, once its tree is deleted.
    CktXmlElement* root = CktXmlElement::ReadFromXmlString(m_pContext, FailedReadBoard(2000, true),
                                                            SchemaValidationWithoutFullChecking, nullptr);
    ASSERT_NE(root, nullptr);
    root->Delete();
    EXPECT_EQ(NodesGivenBack(), 2000u);
}

TEST_F(CktXmlFailedReadTest, AFragmentNestedBeyondTheLimitGivesBackTheTreeAroundIt)
{
    // Map, topic and notes are three levels; the notes keep the chain as a fragment.
    auto map = [](size_t levels) {
        std::string text = "<c:Map xmlns:c=\"http://schemas.thoughtloom.org/ThoughtLoom/TestCore/2003\"><c:Topic id=\"t\">"
                           "<c:Title>t</c:Title><c:Notes><f:a xmlns:f=\"urn:test:deep\">";
        for (size_t level = 5; level <= levels; ++level)
            text += "<f:a>";
        for (size_t level = 4; level <= levels; ++level)
            text += "</f:a>";
        return CString((text + "</c:Notes></c:Topic></c:Map>").c_str());
    };
    CktXmlElement* root =
        CktXmlElement::ReadFromXmlString(m_pContext, map(2000), SchemaValidationWithoutFullChecking, nullptr);
    ASSERT_NE(root, nullptr);
    root->Delete();
    const uint32_t tree = NodesGivenBack();
    EXPECT_GE(tree, 4u);
    EXPECT_THROW(CktXmlElement::ReadFromXmlString(m_pContext, map(2001), SchemaValidationWithoutFullChecking, nullptr),
                 CktXmlException);
    EXPECT_EQ(NodesGivenBack(), tree);
}

}  // namespace TlXmlFailedReadTest
