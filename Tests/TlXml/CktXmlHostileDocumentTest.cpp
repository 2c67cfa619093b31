#include "CString.h"
#include "CktTestReadWriteDocument.h"
#include "CktXmlCharacters.h"
#include "CktXmlContext.h"
#include "CktXmlDomain.h"
#include "CktXmlElement.h"
#include "CktXmlException.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlPreReader.h"
#include "CktXmlSchemaCache.h"
#include "CktXmlServiceFactory.h"
#include "CktXmlSimpleReader.h"
#include "CktXmlVerifier.h"
#include "CktXmlWriter.h"
#include "TlXmlConstants.h"
#include "TlXmlServiceTestSupport.h"
#include "TlXmlTestSupport.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TlXmlHostileDocumentTest {
namespace {

using TlXmlServiceTest::Fill;
using TlXmlServiceTest::Text;
using TlXmlServiceTest::Utf8;

// count nested foreign elements, the innermost holding a text.
std::string Nested(size_t count)
{
    std::string text;
    text.reserve(count * 9 + 64);
    text += "<f:a xmlns:f=\"urn:test:deep\">";
    for (size_t i = 1; i < count; ++i)
        text += "<f:a>";
    text += "deep";
    for (size_t i = 0; i < count; ++i)
        text += "</f:a>";
    return text;
}

// The message of the CktXmlException the call throws; "(none)" without one.
template <typename Call>
std::string Failure(Call call)
{
    try {
        call();
    } catch (CktXmlException& e) {
        return Utf8(e.GetMessage());
    }
    return "(none)";
}

// Runs the work on a thread whose stack is far too small for a call per level of the trees
// the work handles.
void OnSmallStack(const std::function<void()>& work)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 4 * 1024 * 1024);
    pthread_t thread;
    auto run = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// The elements on the path from the element to its deepest first descendant, and that one.
size_t DepthBelow(CktXmlElement* element, CktXmlElement** deepest = nullptr)
{
    size_t depth = 0;
    while (element != nullptr) {
        ++depth;
        if (deepest != nullptr)
            *deepest = element;
        POSITION first = element->GetFirstChildPosition();
        CktXmlNode* child = first != nullptr ? element->GetNextChild(first) : nullptr;
        element = child != nullptr && child->IsElement() ? static_cast<CktXmlElement*>(child) : nullptr;
    }
    return depth;
}

// The nesting error of a reader, at a place in the document.
::testing::AssertionResult IsNestingError(const std::string& message)
{
    if (message.rfind("Line ", 0) == 0 && message.find(", column ") != std::string::npos &&
        message.find("The elements are nested more than 2000 levels deep.") != std::string::npos)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "message: " << message;
}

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

TEST_F(CktXmlHostileDocumentTest, TheTypedReaderRefusesElementsNestedBeyondTheLimit)
{
    // The board and its foreign-content element are the first two levels.
    for (size_t levels : {size_t(100000), size_t(2001)}) {
        SCOPED_TRACE(levels);
        const CString document = Board(Text(Nested(levels - 2)));
        EXPECT_TRUE(IsNestingError(Failure([&] {
            CktXmlElement::ReadFromXmlString(m_pContext, document, SchemaValidationWithoutFullChecking, nullptr);
        })));
    }
    CktXmlElement* root = Read(Board(Text(Nested(2000 - 2))));
    ASSERT_NE(root, nullptr);
    size_t depth = 1;
    for (CktXmlElement* element = Extra(root); element != nullptr; ++depth) {
        POSITION first = element->GetFirstChildPosition();
        CktXmlNode* child = first != nullptr ? element->GetNextChild(first) : nullptr;
        element = child != nullptr && child->IsElement() ? static_cast<CktXmlElement*>(child) : nullptr;
    }
    EXPECT_EQ(depth, 2000u);
    // A tree at the limit goes through a copy, a write and a move to another context.
    CktXmlElement* clone = root->Clone();
    EXPECT_EQ(DepthBelow(clone), 2000u);
    CktXmlElement* moved = root->CloneToContext(m_pContext);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->WriteToXmlString(false, nullptr), root->WriteToXmlString(false, nullptr));
    moved->Delete();
    clone->Delete();
    root->Delete();
}

// Elements of no namespace nested deep in foreign content, with an element of a namespace
// below them: refused at the first one past the 15th level, before the parser reaches it.
TEST_F(CktXmlHostileDocumentTest, ElementsOfNoNamespaceNestedDeepAreRefused)
{
    const auto unqualified = [](size_t count) {
        std::string text;
        for (size_t i = 0; i < count; ++i)
            text += "<a>";
        text += "<f:b xmlns:f=\"urn:test:deep\">deep</f:b>";
        for (size_t i = 0; i < count; ++i)
            text += "</a>";
        return text;
    };
    // The board and its foreign-content element are levels 0 and 1.
    for (size_t count : {size_t(14), size_t(450)}) {
        SCOPED_TRACE(count);
        const std::string message = Failure([&] {
            CktXmlElement::ReadFromXmlString(m_pContext, Board(Text(unqualified(count))), SchemaValidationWithoutFullChecking, nullptr);
        });
        EXPECT_NE(message.find("Elements of no namespace are nested more than 15 levels deep."), std::string::npos) << message;
    }
    CktXmlElement* root = Read(Board(Text(unqualified(13))));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(DepthBelow(root), 16u);
    root->Delete();
}

TEST_F(CktXmlHostileDocumentTest, AFileIsWrittenOnlyAsDeepAsItCanBeReadBack)
{
    CktXmlElement* root = Read(Board(Text(Nested(2000 - 2))));
    ASSERT_NE(root, nullptr);
    CktXmlElement* deepest = nullptr;
    ASSERT_EQ(DepthBelow(root, &deepest), 2000u);
    // At the limit the file is written and read back whole.
    CktXmlMemoryFile file;
    EXPECT_EQ(Failure([&] { root->WriteToFile(&file, XmlUtf8Encoding, false, nullptr); }), "(none)");
    file.SeekToBegin();
    CktXmlElement* reread = nullptr;
    EXPECT_EQ(Failure([&] {
                  reread = CktXmlElement::ReadFromFile(m_pContext, &file, CString(), SchemaValidationWithoutFullChecking, nullptr);
              }),
              "(none)");
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(DepthBelow(reread), 2000u);
    reread->Delete();
    // One level more and the write fails rather than leave a file no reader opens; a text
    // (a copy through XML text) is still written at any depth.
    const CktXmlName name(CString(u"urn:test:deep"), CString(u"a"));
    deepest->AddElement(CktXmlElement::m_anyTypeMap.CreateElement(m_pContext, name));
    CktXmlMemoryFile tooDeep;
    EXPECT_EQ(Failure([&] { root->WriteToFile(&tooDeep, XmlUtf8Encoding, false, nullptr); })
                  .rfind(Utf8(CString(CktXmlWriter::WriteFailedMessage)), 0),
              0u);
    EXPECT_NE(root->WriteToXmlString(false, nullptr).Find(CString(u">deep<f:a/>")), -1);
    root->Delete();
}

TEST_F(CktXmlHostileDocumentTest, TreesOfAnyDepthAreCopiedWrittenMovedAndDeletedWithoutRecursion)
{
    // 200,000 levels: a call per level would need far more than the thread's stack.
    constexpr size_t Levels = 200000;
    const CktXmlName name(CString(u"urn:test:deep"), CString(u"a"));
    OnSmallStack([&] {
        // A board holds the chain in its foreign-content element.
        CktXmlElement* root = Read(Board(CString()));
        ASSERT_NE(root, nullptr);
        CktXmlElement* middle = nullptr;
        CktXmlElement* last = Extra(root);
        for (size_t level = 2; level < Levels; ++level) {
            CktXmlElement* child = CktXmlElement::m_anyTypeMap.CreateElement(m_pContext, name);
            last->AddElement(child);
            last = child;
            if (level == 10)
                middle = child;
        }
        last->AddCharacters(u"deep");
        ASSERT_EQ(DepthBelow(root), Levels);

        CktXmlElement* clone = root->Clone();
        CktXmlElement* deepest = nullptr;
        EXPECT_EQ(DepthBelow(clone, &deepest), Levels);
        EXPECT_EQ(deepest->GetFirstChildPosition() != nullptr, true);

        const CString text = root->WriteToXmlString(false, nullptr);
        EXPECT_EQ(text.Right(23), CString(u":a></e:Extra></e:Board>"));
        EXPECT_NE(text.Find(CString(u">deep</")), -1);
        EXPECT_EQ(clone->WriteToXmlString(false, nullptr), text);
        // Read back, the text is refused by the nesting limit, with the reader's error.
        EXPECT_TRUE(IsNestingError(Failure([&] { root->CloneToContext(m_pContext); })));

        // A move tells the whole subtree of its new ancestors.
        CktXmlElement* parent = middle->GetParentElement();
        parent->RemoveNodeInternal(middle);
        EXPECT_EQ(DepthBelow(root), 10u);
        parent->AddElement(middle);
        EXPECT_EQ(DepthBelow(root), Levels);

        clone->Delete();
        root->Delete();
        FreeNodeMemory();
    });
}

// Counts every hook of recording elements heard while the work runs.
size_t HooksHeard(const std::function<void()>& work)
{
    TlXmlTest::g_hooksCounted = 0;
    work();
    return TlXmlTest::g_hooksCounted;
}

TEST_F(CktXmlHostileDocumentTest, CopyingMovingAndDeletingAChainTakeWorkLinearInItsLength)
{
    // Each hook an element hears is a step of work: ten times the chain, at most eleven
    // times the hooks (a quadratic walk would hear a hundred times as many).
    // Counted, not recorded: the test needs only their number.
    TlXmlTest::g_countHooksOnly = true;
    auto hooks = [&](size_t levels) {
        std::vector<size_t> heard;
        TlXmlTest::CktTestRecordingElement* root = TlXmlTest::CktTestRecordingElement::New(m_pContext);
        CktXmlElement* last = root;
        for (size_t level = 1; level < levels; ++level)
            last = TlXmlTest::CktTestRecordingElement::NewAndAdd(last, TlXmlTest::Name(u"a"));
        CktXmlElement* clone = nullptr;
        heard.push_back(HooksHeard([&] { clone = root->Clone(); }));
        CktXmlElement* top = Extra(root);
        heard.push_back(HooksHeard([&] { root->RemoveNodeInternal(top); }));
        heard.push_back(HooksHeard([&] { root->AddElement(top); }));
        heard.push_back(HooksHeard([&] { clone->Delete(); }));
        heard.push_back(HooksHeard([&] { root->Delete(); }));
        FreeNodeMemory();
        return heard;
    };
    const std::vector<size_t> small = hooks(2000);
    const std::vector<size_t> large = hooks(20000);
    TlXmlTest::g_countHooksOnly = false;
    for (size_t i = 0; i < small.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(small[i], 2000u);
        EXPECT_LE(large[i], small[i] * 11);
    }
}

TEST_F(CktXmlHostileDocumentTest, AFragmentCountsTheLevelsAroundIt)
{
    // Map, topic and notes are three levels; the fragment below them takes the rest.
    auto map = [](size_t fragmentLevels) {
        return "<c:Map xmlns:c=\"http://schemas.thoughtloom.org/ThoughtLoom/TestCore/2003\"><c:Topic id=\"t\">"
               "<c:Title>t</c:Title><c:Notes>" +
               Nested(fragmentLevels) + "</c:Notes></c:Topic></c:Map>";
    };
    EXPECT_TRUE(IsNestingError(Failure([&] {
        CktXmlElement::ReadFromXmlString(m_pContext, Text(map(100000)), SchemaValidationWithoutFullChecking, nullptr);
    })));
    EXPECT_TRUE(IsNestingError(Failure([&] {
        CktXmlElement::ReadFromXmlString(m_pContext, Text(map(1998)), SchemaValidationWithoutFullChecking, nullptr);
    })));
    CktXmlElement* root = Read(Text(map(1997)));
    ASSERT_NE(root, nullptr);
    root->Delete();
}

TEST_F(CktXmlHostileDocumentTest, TheSimpleReaderThePreReaderAndTheVerifierStopAtTheLimit)
{
    for (size_t levels : {size_t(100000), size_t(2001), size_t(2000)}) {
        SCOPED_TRACE(levels);
        CktXmlMemoryFile file;
        Fill(file, Nested(levels));
        TlXmlServiceTest::RecordingHandler handler;
        std::unique_ptr<CktXmlSimpleReader> reader(CktXmlServiceFactory::Instance()->CreateSimpleReader(&handler));
        const std::string failure = Failure([&] { reader->ReadFromFile(&file, CString(), false); });
        if (levels > 2000) {
            EXPECT_TRUE(IsNestingError(failure));
            EXPECT_EQ(handler.events.size(), 2000u);
        } else {
            EXPECT_EQ(failure, "(none)");
            EXPECT_EQ(handler.events.back(), "chars deep");
        }
        // The pre-reader stops at the root's start tag, whatever follows.
        std::unique_ptr<CktXmlPreReader> preReader(CktXmlServiceFactory::Instance()->CreatePreReader(m_pContext));
        file.SeekToBegin();
        EXPECT_EQ(preReader->PreReadFromFile(&file, CString()).GetLocalName(), CString(u"a"));
        // The verifier fails without a message, as it fails for anything.
        std::unique_ptr<CktXmlVerifier> verifier(CktXmlServiceFactory::Instance()->CreateVerifier(m_pContext));
        file.SeekToBegin();
        EXPECT_EQ(Failure([&] { verifier->VerifyFromFile(&file, u"", false); }), levels > 2000 ? "" : "(none)");
    }
}

TEST_F(CktXmlHostileDocumentTest, AnEntityWithALongTextEndsTheRead)
{
    // A 7 KB document whose entity of 50,000 characters, referenced 1,000 times, would make
    // fifty million characters of text.
    auto document = [](size_t entityLength, size_t references) {
        std::string text = "<!DOCTYPE e:Board [<!ENTITY big \"" + std::string(entityLength, 'x') +
                           "\">]><e:Board xmlns:e=\"http://schemas.thoughtloom.org/ThoughtLoom/TestExtra/2003\"><e:Extra>";
        for (size_t i = 0; i < references; ++i)
            text += "&big;";
        return text + "</e:Extra></e:Board>";
    };
    const std::string bomb = document(50000, 1000);
    const std::string message = "An entity of the document has more than 1024 characters.";
    EXPECT_NE(Failure([&] {
                  CktXmlElement::ReadFromXmlString(m_pContext, Text(bomb), SchemaValidationWithoutFullChecking, nullptr);
              }).find(message),
              std::string::npos);
    CktXmlMemoryFile file;
    Fill(file, bomb);
    TlXmlServiceTest::RecordingHandler handler;
    std::unique_ptr<CktXmlSimpleReader> reader(CktXmlServiceFactory::Instance()->CreateSimpleReader(&handler));
    EXPECT_EQ(Failure([&] { reader->ReadFromFile(&file, CString(), false); }), message + "\r\n\r\n");
    EXPECT_TRUE(handler.events.empty());

    CktXmlElement* root = Read(Text(document(1024, 100)));
    ASSERT_NE(root, nullptr);
    POSITION first = Extra(root)->GetFirstChildPosition();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CString(static_cast<CktXmlCharacters*>(Extra(root)->GetNextChild(first))->WriteCharacters(m_pContext))
                  .GetLength(),
              102400);
    root->Delete();
}

// Counts the opens of one file while it lives.
class OpenWatch {
public:
    explicit OpenWatch(const std::string& path)
    {
        m_descriptor = inotify_init1(IN_NONBLOCK);
        if (m_descriptor >= 0)
            inotify_add_watch(m_descriptor, path.c_str(), IN_OPEN);
    }
    ~OpenWatch()
    {
        if (m_descriptor >= 0)
            close(m_descriptor);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool Works() const { return m_descriptor >= 0; }
    int Opens()
    {
        int opens = 0;
        alignas(inotify_event) char events[4096];
        for (ssize_t length; (length = read(m_descriptor, events, sizeof(events))) > 0;) {
            for (char* at = events; at < events + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                opens += (event->mask & IN_OPEN) != 0 ? 1 : 0;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return opens;
    }

private:
    int m_descriptor = -1;
};

TEST_F(CktXmlHostileDocumentTest, ASchemaWithADocumentTypeReachesNothingOutside)
{
    TlXmlServiceTest::LoopbackListener listener;
    char folder[] = "/tmp/tlxml-schema-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string marker = std::string(folder) + "/marker.dtd";
    TlXmlServiceTest::WriteBytes(marker, "<!ENTITY x \"marker\">");
    OpenWatch watch(marker);
    ASSERT_TRUE(watch.Works());

    const std::string schema = "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:test:dtd\" "
                               "version=\"1.0\"><xs:element name=\"Root\" type=\"xs:string\"/></xs:schema>";
    const std::string withEntity = "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:test:dtd\" "
                                   "version=\"1.0\"><xs:annotation><xs:documentation>&e;</xs:documentation>"
                                   "</xs:annotation></xs:schema>";
    std::vector<std::string> schemas;
    for (const std::string& location : {listener.Url("/schema.dtd"), "file://" + marker}) {
        schemas.push_back("<!DOCTYPE xs:schema SYSTEM \"" + location + "\">" + schema);
        schemas.push_back("<!DOCTYPE xs:schema PUBLIC \"-//X//DTD X//EN\" \"" + location + "\">" + schema);
        schemas.push_back("<!DOCTYPE xs:schema [<!ENTITY e SYSTEM \"" + location + "\">]>" + withEntity);
        schemas.push_back("<!DOCTYPE xs:schema [<!ENTITY % p SYSTEM \"" + location + "\"> %p;]>" + schema);
    }
    std::unique_ptr<CktXmlSchemaCache> cache(CktXmlServiceFactory::Instance()->CreateSchemaCache());
    cache->Startup();
    for (const std::string& text : schemas) {
        SCOPED_TRACE(text);
        cache->AddSchemaFromXmlString(CString(u"urn:test:dtd"), Text(text), false);
        CktXmlMemoryFile file;
        Fill(file, text);
        // As an archive's schema entry is added.
        cache->AddSchemaFromFile(CString(XmlUtf8Encoding), CString(u"urn:test:dtd"), &file, false);
        EXPECT_FALSE(cache->HasSchema(CString(u"urn:test:dtd")));
    }
    // The same schema without a document type is taken.
    cache->AddSchemaFromXmlString(CString(u"urn:test:dtd"), Text(schema), false);
    EXPECT_TRUE(cache->HasSchema(CString(u"urn:test:dtd")));
    cache->Shutdown();
    EXPECT_EQ(listener.Connections(), 0);
    EXPECT_EQ(watch.Opens(), 0);
    std::remove(marker.c_str());
    rmdir(folder);
}

TEST_F(CktXmlHostileDocumentTest, ASchemaNestedBeyondTheLimitIsNotCompiled)
{
    std::string deep = "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:test:deep\" "
                       "version=\"1.0\"><xs:element name=\"Root\"><xs:annotation><xs:appinfo>";
    deep += Nested(100000);
    deep += "</xs:appinfo></xs:annotation></xs:element></xs:schema>";
    std::unique_ptr<CktXmlSchemaCache> cache(CktXmlServiceFactory::Instance()->CreateSchemaCache());
    cache->Startup();
    cache->AddSchemaFromXmlString(CString(u"urn:test:deep"), Text(deep), false);
    EXPECT_FALSE(cache->HasSchema(CString(u"urn:test:deep")));
    cache->Shutdown();
}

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
    // The escaped end of the text comes just before the closing tags: looked for there, not along
    // the millions of characters before it.
    EXPECT_NE(written.Right(64).Find(CString(u"xxx&amp;</e:Extra>")), -1);
    CktXmlElement* copy = root->CloneToContext(m_pContext);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->WriteToXmlString(false, nullptr).GetLength(), written.GetLength());
    copy->Delete();
    root->Delete();
}

}  // namespace
}  // namespace TlXmlHostileDocumentTest
