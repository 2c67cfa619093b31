/*
 * Builds trees of test elements, writes them in several encodings, to strings and to files, reads
 * them back and compares the two sides through a text dump of the tree. The fixture makes a new
 * context for each test and supplies the read and write helpers, while MakeMap and MakeBoard
 * supply the sample trees. The type maps are static members that outlive a test, so a test that
 * empties or alters one has to restore it before it ends. Trees belong to the test that made or
 * read them and are released by Delete() on the root. Failures are checked by the message of the
 * exception, both for damaged documents and for writes that cannot finish.
 */
#include "CFile.h"
#include "CFileException.h"
#include "CMemFile.h"
#include "CMemoryException.h"
#include "CRuntimeClass.h"
#include "CktTestReadWriteDocument.h"
#include "CktXmlAttribute.h"
#include "CktXmlAttributeMarker.h"
#include "CktXmlAttributeMarkerMap.h"
#include "CktXmlAttributeNameMap.h"
#include "CktXmlCharacters.h"
#include "CktXmlComment.h"
#include "CktXmlContext.h"
#include "CktXmlDomain.h"
#include "CktXmlElement.h"
#include "CktXmlException.h"
#include "CktXmlMarker.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlSchemaCache.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlServiceFactory.h"
#include "CktXmlStringSimpleElement.h"
#include "CktXmlTypedSimpleElement.h"
#include "CktXmlWriter.h"
#include "TlXmlConstants.h"
#include "TlXmlServiceTestSupport.h"
#include "TlXmlTestSupport.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TlXmlReadWriteTest {
namespace {

using TlXmlServiceTest::Bytes;
using TlXmlServiceTest::Fill;
using TlXmlServiceTest::Text;
using TlXmlServiceTest::Utf8;

// The line end is part of the constant and the array also counts the closing NUL. So sizeof - 1 is
// the length of the text and the index where the root element begins, and sizeof - 2 is the index
// of the line end.
const char Declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";

// Namespace index 0 stands for no namespace and gives the bare local name, as in "plain"; any
// other name becomes "{uri}local". Prefixes stay out of it, so two documents that differ only in
// their prefixes give the same text.
std::string NameText(const CktXmlName& name)
{
    return name.GetNamespaceIndex() == 0 ? Utf8(name.GetLocalName())
                                         : "{" + Utf8(name.GetNamespaceUri()) + "}" + Utf8(name.GetLocalName());
}

// Everything of a tree that a write and a read must keep, as text: classes, names, attribute
// values as written, nil, character data, fragments; markers, comments and processing
// instructions left out.
std::string Dump(CktXmlElement* element, CktXmlContext* context)
{
    // The class name comes first so that an element read back as a plain CktXmlElement, instead of
    // its typed class, changes the dump even when its name and content agree.
    std::string text = Utf8(CString(element->GetRuntimeClass()->m_className)) + " " + NameText(element->GetName());
    const CktXmlAttributeMap& attributes = element->GetAttributeMap();
    // GetNext moves pos on and returns the pair. Attributes appear in the order of the map and are
    // not sorted, so a read that changed their order would show up as a difference.
    for (POSITION pos = attributes.GetHeadPosition(); pos != nullptr;) {
        CktXmlAttribute* attribute = attributes.GetNext(pos)->m_value;
        // An xsi:nil attribute on an element that is not nil is skipped because the writer leaves
        // it out: the tree read back does not have it, and the two dumps would differ.
        if (attribute->GetName() == CktXmlElement::XmlNilAttributeQName && !element->IsNil())
            continue;
        // WriteValue may give null, which is dumped like an empty value. The CString takes a copy
        // before the next attribute is asked for its text.
        const char16_t* value = attribute->WriteValue(context);
        text += " @" + NameText(attribute->GetName()) + "=" + Utf8(CString(value != nullptr ? value : u""));
    }
    if (element->IsNil())
        text += " nil";
    // The node kind is tested before the cast, as IsNull belongs to typed simple elements only.
    // Null and nil are dumped apart, so an element that is one but not the other is noticed.
    if ((element->GetNodeKind() & CktXmlSimpleNode::TypedSimpleElementNodeKind) != 0
        && static_cast<CktXmlTypedSimpleElement*>(element)->IsNull())
        text += " null";
    // Any element with a fragment is cast to CktTestCoreNotes. That holds while the notes are the
    // only class in these tests that keeps one; a second such class needs a test of its class
    // here.
    if (element->HasFragment())
        text += " fragment[" + static_cast<CktTestCoreNotes*>(element)->FragmentBytes() + "]";
    text += " (";
    // Each child is followed by one space, also one that is neither element nor characters and
    // adds no text of its own. Text "x", an element Child and text "yz" therefore end up as ('x'
    // CktXmlElement {...}Child () 'yz' ), with a space before the closing bracket.
    for (POSITION pos = element->GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = element->GetNextChild(pos);
        if (node->IsElement())
            text += Dump(static_cast<CktXmlElement*>(node), context);
        else if (node->IsCharacters())
            text += "'" + Utf8(CString(static_cast<CktXmlCharacters*>(node)->WriteCharacters(context))) + "'";
        text += " ";
    }
    return text + ")";
}

class CktXmlReadWriteTest : public TlXmlTest::XmlTest {
protected:
    void SetUp() override
    {
        // The last argument 1 replaces a value that is already set, so the tests do not depend on
        // the locale of the shell that starts them. The setting stays for the whole process.
        setenv("LC_ALL", "C", 1);
        CktTestReadWriteBuilder builder;
        m_pContext = TlXmlTest::SharedDomain()->CreateContext(nullptr, &builder);
        // The two asserts stop a test before its body runs if the builder did not register both
        // namespaces; without their schemas, later failures would only say indirectly what is
        // wrong.
        ASSERT_TRUE(m_pContext->IsInternalSchema(CString(CoreNamespaceUri)));
        ASSERT_TRUE(m_pContext->IsInternalSchema(CString(ExtraNamespaceUri)));
        FreeNodeMemory();
    }

    // Validates without full checking, while ReadBytes asks for full checking, so the two helpers
    // also cover both validation settings. The caller has to Delete() the tree it gets.
    CktXmlElement* ReadString(const std::string& utf8)
    {
        return CktXmlElement::ReadFromXmlString(m_pContext, Text(utf8), SchemaValidationWithoutFullChecking, nullptr);
    }

    // None of the tests passes an encoding, so the reader has to find it from the bytes
    // themselves. That is how the UTF-16 and ISO-8859-1 output of WriteBytes comes back in. The
    // file is gone when the call returns, so the tree cannot lean on it.
    CktXmlElement* ReadBytes(const std::string& bytes, const CString& encoding = CString())
    {
        CktXmlMemoryFile file;
        Fill(file, bytes);
        return CktXmlElement::ReadFromFile(m_pContext, &file, encoding, SchemaValidationFullChecking, nullptr);
    }

    // The bytes are copied out before the local file goes away. Running it twice on one tree is
    // meant to give the same bytes, which some tests rely on when they compare sizes or whole
    // documents.
    std::string WriteBytes(CktXmlElement* root, const char16_t* encoding = XmlUtf8Encoding)
    {
        CktXmlMemoryFile file;
        root->WriteToFile(&file, encoding, false, nullptr);
        return Bytes(file);
    }

    // Written in each encoding and to a string, the tree reads back as the dump says.
    void ExpectReadsBackAs(CktXmlElement* original, const std::string& expected,
                           const std::vector<const char16_t*>& encodings)
    {
        // The expected dump is handed in and not taken from the tree, because a tree with
        // characters that XML cannot hold reads back as a different one.
        for (const char16_t* encoding : encodings) {
            SCOPED_TRACE(Utf8(CString(encoding)));
            CktXmlElement* read = ReadBytes(WriteBytes(original, encoding));
            // A failed assert leaves only this helper, not the test: the caller carries on with
            // its next case. Helpers that use ASSERT have to return void for this reason.
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(Dump(read, m_pContext), expected);
            read->Delete();
        }
        // The string is turned into UTF-8 only because ReadString takes it that way and converts
        // it back, so this round tests the string functions and not a file encoding.
        CktXmlElement* fromString = ReadString(Utf8(original->WriteToXmlString(false, nullptr)));
        ASSERT_NE(fromString, nullptr);
        EXPECT_EQ(Dump(fromString, m_pContext), expected) << "through a string";
        fromString->Delete();
    }

    // The message of the CktXmlException the call throws; "(none)" without one.
    static std::string Failure(const std::function<void()>& call)
    {
        // Only a CktXmlException is caught; anything else passes through and fails the test. An
        // exception with an empty message gives "", which differs from "(none)", so a call that
        // throws without text can be told from one that does not throw.
        try {
            call();
        } catch (CktXmlException& e) {
            return Utf8(e.GetMessage());
        }
        return "(none)";
    }

    // The schemas of TestCore and of what it imports, from their files.
    static void AddCoreSchemas(CktXmlSchemaCache* cache)
    {
        // TestPrimitive is added before TestCore because TestCore imports it and should find it in
        // the cache already. The order of the list matters when another schema is added.
        for (const auto& [fixture, namespaceUri] : {std::pair{"Schemas/TestPrimitive.xsd", PrimitiveNamespaceUri},
                                                    std::pair{"Schemas/TestCore.xsd", CoreNamespaceUri}}) {
            CktXmlMemoryFile file;
            Fill(file, TlXmlServiceTest::ReadBytes(TlXmlServiceTest::FixturePath(fixture)));
            cache->AddSchemaFromFile(CString(), CString(namespaceUri), &file, true);
        }
    }

    // The title a topic is made with (the schema requires one).
    static CktTestCoreLabel* Title(CktTestCoreTopic* topic)
    {
        // EXPECT is used because a function that returns a value cannot use ASSERT. A null title
        // is reported here but still returned, and MakeMap uses the result without another check.
        CktTestCoreLabel* title = topic->m_title.GetTypedElement();
        EXPECT_NE(title, nullptr);
        return title;
    }

    // A map with every kind of content of TestCore.
    CktTestCoreMap* MakeMap()
    {
        // The name holds an ampersand and angle brackets, which have to be escaped in an
        // attribute. Callers release the whole tree by deleting the map they get.
        CktTestCoreMap* map = CktTestCoreMap::New(m_pContext);
        map->m_name.SetValue(CString(u"Plan & <more>"));
        // The empty keyword has to stay an element with empty text. In the last one the carriage
        // return is the hard part: an XML parser turns a literal CR into LF, so the text only
        // survives if the writer puts out a character reference.
        for (const char16_t* keyword : {u"alpha", u"", u"line\nbreak\r\ttab"}) {
            CktXmlStringSimpleElement* element = CktXmlStringSimpleElement::New(m_pContext, CString(keyword));
            map->m_keywords.AddTailTypedElement(element);
        }
        CktTestCoreTopic* topic = CktTestCoreTopic::New(m_pContext);
        map->m_topics.AddTailTypedElement(topic);
        topic->m_id.SetValue(CString(u"t1"));
        // The three values differ from what the schema supplies, which is true, 1.5 and no level,
        // so a value lost on the way cannot be mistaken for one that was read. 0.25 is exact in
        // binary and can be compared with ==.
        topic->m_visible.SetValue(false);
        topic->m_scale.SetValue(0.25f);
        topic->m_level.SetValue(7);
        CktTestCoreLabel* title = Title(topic);
        // U+4E2D does not exist in ISO-8859-1. So this map is not in the list of trees written in
        // that encoding, and the failure tests use exactly this combination to make a write fail.
        // Taking the character out would make those tests pass a write that should throw.
        title->AddCharacters(u"Quote \" and 'apostrophe' \u00e9\u4e2d");
        title->m_lang.SetValue(CString(u"de"));
        topic->m_note.SetTypedElement(CktXmlStringSimpleElement::New(m_pContext, CString(u"a < b && c > d")));
        // The child gets an id and a title only. Its visible, scale and level stay unset so that
        // the reading test can check what the schema's defaults give.
        CktTestCoreTopic* child = CktTestCoreTopic::New(m_pContext);
        topic->m_children.AddTailTypedElement(child);
        child->m_id.SetValue(CString(u"t2"));
        Title(child)->AddCharacters(u"Child");
        CktTestCoreNotes* notes = CktTestCoreNotes::New(m_pContext);
        // As the reader keeps a fragment: declarations on the elements that need them, each
        // end tag followed by CR LF.
        notes->SetFragmentBytes("<h:p xmlns:h=\"http://www.w3.org/1999/xhtml\">Note <h:b>bold</h:b>\r\n</h:p>\r\n");
        topic->m_notes.SetTypedElement(notes);
        return map;
    }
};

// A board with derived shapes (written with xsi:type), captions with text, empty and nil, an
// array of slots, and a plain element of a type without class holding foreign content.
CktTestExtraBoard* MakeBoard(CktXmlContext* context)
{
    // Every text in this tree is plain ASCII, which is why the board can be written in ISO-8859-1
    // as well. Other characters added here may make that write fail.
    CktTestExtraBoard* board = CktTestExtraBoard::New(context);
    CktTestExtraShape* shape = CktTestExtraShape::New(context);
    shape->m_label.SetValue(CString(u"plain shape"));
    board->m_shapes.AddTailTypedElement(shape);
    CktTestExtraCircle* circle = CktTestExtraCircle::New(context);
    circle->m_label.SetValue(CString(u"circle"));
    circle->m_radius.SetValue(2.5);
    board->m_shapes.AddTailTypedElement(circle);
    board->m_captions.AddTailTypedElement(CktXmlStringSimpleElement::New(context, CString(u"first")));
    // Three captions cover three states: a text, a null that is written with xsi:nil="true", and
    // an empty CString that is a text of no length. The reader has to keep the last two apart.
    CktXmlStringSimpleElement* nil = CktXmlStringSimpleElement::New(context);
    nil->SetNull(true);
    board->m_captions.AddTailTypedElement(nil);
    board->m_captions.AddTailTypedElement(CktXmlStringSimpleElement::New(context, CString()));
    // Slot 2 is set before slot 0 and slot 1 stays unset, so the array has to take an index beyond
    // its end and keep the gap through a write and a read.
    for (uint32_t index : {2u, 0u}) {
        CktTestExtraSlot* slot = CktTestExtraSlot::New(context);
        board->m_slots.SetTypedElementAt(index, slot);
    }
    CktXmlElement* extra = CktXmlElement::m_anyTypeMap.CreateElement(context, ExtraName(u"Extra"));
    board->AddElement(extra);
    // One attribute has a namespace and needs a prefix, the other has none and must be written
    // without one. The quotes in the second value have to come out as &quot;.
    extra->AddAttribute(CktXmlName(CString(u"urn:test:a"), CString(u"flag")), u"on");
    extra->AddAttribute(CktXmlName(CString(), CString(u"plain")), u"x \"y\"");
    // The space at the end of "before " and at the start of " after" is content, because it stands
    // beside an element inside mixed text. An indented or trimmed output would lose it.
    extra->AddCharacters(u"before ");
    CktXmlElement* inner = CktXmlElement::m_anyTypeMap.CreateElement(context, CktXmlName(CString(u"urn:test:b"), CString(u"Inner")));
    extra->AddElement(inner);
    inner->AddCharacters(u"inside");
    extra->AddCharacters(u" after");
    return board;
}

TEST_F(CktXmlReadWriteTest, WritesAndReadsBackEveryKindOfContent)
{
    struct Case {
        const char* what;
        std::function<CktXmlElement*(CktXmlContext*)> make;
        std::vector<const char16_t*> encodings;
    };
    // Both makers share one signature, though the map takes its context from the fixture and
    // ignores the argument. ISO-8859-1 is listed for the board alone, since the map's title has a
    // character outside it.
    const Case cases[] = {
        {"a map", [this](CktXmlContext*) { return MakeMap(); }, {XmlUtf8Encoding, XmlUtf16Encoding}},
        {"a board", [](CktXmlContext* context) { return MakeBoard(context); },
         {XmlUtf8Encoding, XmlUtf16Encoding, XmlIso88591Encoding}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CktXmlElement* original = c.make(m_pContext);
        // The dump is taken as an argument, so it shows the tree as it was built, before the first
        // write has run.
        ExpectReadsBackAs(original, Dump(original, m_pContext), c.encodings);
        original->Delete();
    }
}

TEST_F(CktXmlReadWriteTest, CharactersXmlCannotHoldAreWrittenAsReplacementCharacters)
{
    // The text as an attribute, as a simple element and as character data of foreign content.
    auto make = [this](const std::u16string& text) {
        CktTestExtraBoard* board = CktTestExtraBoard::New(m_pContext);
        CktTestExtraShape* shape = CktTestExtraShape::New(m_pContext);
        // The text goes through c_str(), so it ends at the first U+0000; a case with that
        // character would test only what stands before it.
        shape->m_label.SetValue(CString(text.c_str()));
        board->m_shapes.AddTailTypedElement(shape);
        board->m_captions.AddTailTypedElement(CktXmlStringSimpleElement::New(m_pContext, CString(text.c_str())));
        CktXmlElement* extra = CktXmlElement::m_anyTypeMap.CreateElement(m_pContext, ExtraName(u"Extra"));
        board->AddElement(extra);
        extra->AddAttribute(CktXmlName(CString(), CString(u"plain")), text.c_str());
        extra->AddCharacters(text.c_str());
        return board;
    };
    struct Case {
        const char* what;
        std::u16string written;
        std::u16string read;
    };
    const Case cases[] = {
        {"control characters", u"a\u0001b\u001Fc\u007F\u0080", u"a\uFFFDb\uFFFDc\u007F\u0080"},
        {"tab and line ends are kept", u"a\tb\nc\rd", u"a\tb\nc\rd"},
        {"non-characters", u"\uFFFE\uFFFF\uFFFD", u"\uFFFD\uFFFD\uFFFD"},
        {"surrogates without partner", std::u16string(u"x") + char16_t(0xD800) + u"y" + char16_t(0xDC00) + u"z" + char16_t(0xD83D),
         u"x\uFFFDy\uFFFDz\uFFFD"},
        {"a pair is kept", u"\U0001F600!", u"\U0001F600!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CktXmlElement* original = make(c.written);
        // A second tree is built from the text as it should be read, so both sides pass through
        // the same Dump and a difference can only come from the characters.
        CktXmlElement* expected = make(c.read);
        ExpectReadsBackAs(original, Dump(expected, m_pContext), {XmlUtf8Encoding, XmlUtf16Encoding});
        expected->Delete();
        original->Delete();
    }
}

TEST_F(CktXmlReadWriteTest, TheReadTreeIsBoundToItsMembers)
{
    CktTestCoreMap* map = MakeMap();
    CktXmlElement* read = ReadBytes(WriteBytes(map));
    // The source tree is deleted before the read one is looked at, so the checks below cannot
    // succeed through anything shared between the two.
    map->Delete();
    ASSERT_NE(read, nullptr);
    // The class is compared by the address of its runtime class object. This has to hold before
    // the static_cast, which checks nothing itself.
    ASSERT_EQ(read->GetRuntimeClass(), &CktTestCoreMap::classCktTestCoreMap);
    auto* readMap = static_cast<CktTestCoreMap*>(read);
    EXPECT_EQ(Utf8(readMap->m_name.GetValue()), "Plan & <more>");
    bool found = false;
    EXPECT_EQ(readMap->m_keywords.GetCount(), 3u);
    CktTestCoreTopic* topic = readMap->m_topics.GetTypedElementsHead();
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(Utf8(topic->m_id.GetValue()), "t1");
    EXPECT_FALSE(topic->m_visible.GetValue());
    EXPECT_EQ(topic->m_scale.GetValue(), 0.25f);
    EXPECT_EQ(topic->m_level.GetValue(), 7);
    ASSERT_NE(topic->m_title.GetTypedElement(), nullptr);
    EXPECT_EQ(Utf8(topic->m_title.GetTypedElement()->m_lang.GetValue()), "de");
    ASSERT_NE(topic->m_note.GetTypedElement(), nullptr);
    EXPECT_EQ(Utf8(topic->m_note.GetTypedElement()->GetValue()), "a < b && c > d");
    CktTestCoreTopic* child = topic->m_children.GetTypedElementsHead();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(topic->m_children.FindIndexOfTypedElement(child, found), 0u);
    // MakeMap sets none of these on the child. The schema gives visible the default true and scale
    // the default 1.5; level has no default and stays null.
    EXPECT_TRUE(child->m_visible.GetValue()) << "the default of the schema";
    EXPECT_EQ(child->m_scale.GetValue(), 1.5f);
    EXPECT_TRUE(child->m_level.IsNull());
    ASSERT_NE(topic->m_notes.GetTypedElement(), nullptr);
    read->Delete();
}

// Many elements of two types sharing attribute names, given in any order, some left to their
// defaults: each element binds its own values, and does so again after the schemas are loaded
// anew between two reads. A foreign attribute of a declared local name stays apart.
TEST_F(CktXmlReadWriteTest, RepeatedAttributesBindToEachElementsOwnMembers)
{
    // The tags differ in case on purpose: a language is expected back in lower case, so "EN" is
    // compared as "en" and "En-Gb" as "en-gb".
    const char* const tags[] = {"EN", "de", "en", "En-Gb", "de"};
    std::string document = "<Map xmlns=\"http://schemas.thoughtloom.org/ThoughtLoom/TestCore/2003\" name=\"m\">";
    std::string expected;
    // The remainders by 2, 3, 4 and 5 mix order, presence and value. For i = 9 the topic is
    // written with level="9" scale="9.5" id="t9" visible="false" and its title with lang="de"
    // level="L9". The expected line is then "t9 hidden 9.5 9 de L9".
    for (int i = 0; i < 40; ++i) {
        const std::string id = "t" + std::to_string(i);
        const std::string scale = std::to_string(i) + ".5";
        std::string attributes = i % 2 == 0 ? " id=\"" + id + "\" scale=\"" + scale + "\"" : " scale=\"" + scale + "\" id=\"" + id + "\"";
        // The remainder by 10 keeps the level at 9 or below. A level of 12 is outside the schema's
        // type, as a later test shows, so the plain counter would make the document invalid.
        if (i % 3 == 0)
            attributes = " level=\"" + std::to_string(i % 10) + "\"" + attributes;
        if (i % 4 == 1)
            attributes += " visible=\"false\"";
        // A title's level is a text, a topic's a number: the same name, declared by each type.
        const std::string titleLevel = i % 2 == 1 ? " level=\"L" + std::to_string(i) + "\"" : "";
        document += "<Topic" + attributes + "><Title lang=\"" + tags[i % 5] + "\"" + titleLevel + ">x</Title></Topic>";
        std::string tag = tags[i % 5];
        for (char& c : tag)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // A dash stands for a topic without a level, and the title's level is added only when it
        // has one. The summary below has to build its lines in exactly this form.
        expected += id + (i % 4 == 1 ? " hidden " : " visible ") + scale + " "
                    + (i % 3 == 0 ? std::to_string(i % 10) : std::string("-")) + " " + tag
                    + (i % 2 == 1 ? " L" + std::to_string(i) : std::string()) + "\n";
    }
    document += "</Map>";
    const CktXmlName levelName(CString(), CString(u"level"));
    auto summary = [&](CktXmlElement* root) {
        std::string text;
        auto* map = static_cast<CktTestCoreMap*>(root);
        for (POSITION pos = map->m_topics.GetHeadPosition(); pos != nullptr;) {
            CktTestCoreTopic* topic = map->m_topics.GetNextTypedElement(pos);
            char scale[32];
            // The scales end in .5 and go up to 39.5, which a float holds exactly, so one decimal
            // prints the same digits the document had.
            std::snprintf(scale, sizeof scale, "%.1f", static_cast<double>(topic->m_scale.GetValue()));
            CktTestCoreLabel* title = topic->m_title.GetTypedElement();
            text += Utf8(topic->m_id.GetValue()) + (topic->m_visible.GetValue() ? " visible " : " hidden ") + scale + " "
                    + (topic->m_level.IsNull() ? std::string("-") : std::to_string(topic->m_level.GetValue())) + " "
                    + (title != nullptr ? Utf8(title->m_lang.GetValue()) : std::string("(no title)"));
            // The title's level is found by name among its attributes and printed as it would be
            // written. A topic's value bound to a title by mistake would show as a number without
            // the L.
            if (CktXmlAttribute* level = title != nullptr ? title->GetAttribute(levelName) : nullptr)
                text += " " + Utf8(CString(level->WriteValue(m_pContext)));
            text += "\n";
        }
        return text;
    };
    CktXmlElement* first = ReadBytes(document);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(summary(first), expected);
    first->Delete();

    // These maps are static and shared with the other tests. They are emptied here and have to be
    // filled again by AddCoreSchemas before the test ends, or later reads of topics and titles
    // would have no description to go by.
    const CktXmlSchemaComplexTypeMap& topic = CktTestCoreTopic::xmlSchemaTypeMapCktTestCoreTopic;
    topic.UninitializeSchemaType();
    CktTestCoreLabel::xmlSchemaTypeMapCktTestCoreLabel.UninitializeSchemaType();
    // A separate cache is enough, because loading a schema fills the static maps whichever cache
    // does it. Startup has to come before the first schema is added, and Shutdown before the cache
    // is destroyed.
    std::unique_ptr<CktXmlSchemaCache> cache(CktXmlServiceFactory::Instance()->CreateSchemaCache());
    cache->Startup();
    AddCoreSchemas(cache.get());
    ASSERT_TRUE(topic.IsInitialized());
    CktXmlElement* second = ReadBytes(document);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(summary(second), expected);
    second->Delete();
    cache->Shutdown();

    // A foreign attribute of a declared attribute's local name is an attribute of its own.
    CktXmlElement* board = ReadString("<Board xmlns=\"http://schemas.thoughtloom.org/ThoughtLoom/TestExtra/2003\">"
                                      "<Shape label=\"s\" o:label=\"t\" xmlns:o=\"urn:test:other\"/></Board>");
    ASSERT_NE(board, nullptr);
    POSITION pos = static_cast<CktTestExtraBoard*>(board)->m_shapes.GetHeadPosition();
    CktTestExtraShape* shape = static_cast<CktTestExtraBoard*>(board)->m_shapes.GetNextTypedElement(pos);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(Utf8(shape->m_label.GetValue()), "s");
    std::string labels;
    // The unprefixed label is kept under the namespace of its type and o:label under the one its
    // prefix names. The two full names differ, so neither value replaces the other.
    for (POSITION at = shape->GetAttributeMap().GetHeadPosition(); at != nullptr;) {
        CktXmlAttribute* attribute = shape->GetAttributeMap().GetNext(at)->m_value;
        labels += NameText(attribute->GetName()) + "=" + Utf8(CString(attribute->WriteValue(m_pContext))) + " ";
    }
    EXPECT_EQ(labels, "{http://schemas.thoughtloom.org/ThoughtLoom/TestExtra/2003}label=s {urn:test:other}label=t ");
    board->Delete();
}

TEST_F(CktXmlReadWriteTest, DeclarationAndByteOrderMark)
{
    CktTestExtraBoard* board = CktTestExtraBoard::New(m_pContext);
    // The accented letter is what tells the encodings apart: it is the two bytes C3 A9 in UTF-8
    // and the single byte E9 in ISO-8859-1.
    board->m_captions.AddTailTypedElement(CktXmlStringSimpleElement::New(m_pContext, CString(u"caf\u00e9")));

    const std::string utf8 = WriteBytes(board);
    // The comparison starts at index 0, so it also shows that UTF-8 output has no byte order mark
    // in front of the declaration.
    EXPECT_EQ(utf8.substr(0, sizeof(Declaration) - 1), Declaration);
    EXPECT_NE(utf8.find("caf\xc3\xa9"), std::string::npos);
    EXPECT_EQ(utf8.find('\n'), sizeof(Declaration) - 2) << "the only line end is the declaration's";
    EXPECT_EQ(utf8.find('\n', sizeof(Declaration) - 1), std::string::npos);

    const std::string latin = WriteBytes(board, XmlIso88591Encoding);
    const std::string latinDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"no\"?>\n";
    EXPECT_EQ(latin.substr(0, latinDeclaration.size()), latinDeclaration);
    EXPECT_NE(latin.find("caf\xe9"), std::string::npos);

    const std::string wide = WriteBytes(board, XmlUtf16Encoding);
    std::u16string expected = u"\ufeff<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"no\"?>\n";
    // The size is checked in bytes, two for each char16_t, before the string below is built from
    // the raw data; a shorter output would otherwise be read past its end.
    ASSERT_GE(wide.size(), expected.size() * 2);
    // FF FE is U+FEFF with the low byte first. The comparison after it reads the bytes in the
    // order of the machine, so it agrees with these two checks on a little-endian host.
    EXPECT_EQ(static_cast<unsigned char>(wide[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(wide[1]), 0xFE);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(wide.data()), expected.size()), expected);

    const std::string text = Utf8(board->WriteToXmlString(false, nullptr));
    EXPECT_EQ(text.substr(0, sizeof(Declaration) - 1), Declaration);
    board->Delete();
}

TEST_F(CktXmlReadWriteTest, TheRootDeclaresTheSandboxPrefixesAndSchemaLocations)
{
    // The whole output is compared, so the order counts: the element's own attribute, then the
    // namespace declarations sorted by their URI, then the schema location. "Untitled" is the name
    // a new map has without anyone setting it.
    CktTestCoreMap* map = CktTestCoreMap::New(m_pContext);
    std::string expected(Declaration);
    expected += "<c:Map name=\"Untitled\""
                " xmlns:c=\"http://schemas.thoughtloom.org/ThoughtLoom/TestCore/2003\""
                " xmlns:p=\"http://schemas.thoughtloom.org/ThoughtLoom/TestPrimitive/2003\""
                " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                " xsi:schemaLocation=\"http://schemas.thoughtloom.org/ThoughtLoom/TestCore/2003 TestCore.xsd\"/>";
    EXPECT_EQ(WriteBytes(map), expected);
    map->Delete();
}

TEST_F(CktXmlReadWriteTest, NamespacesBelowTheRoot)
{
    // The extra namespace has no prefix of its own: it gets a custom one, declared where it
    // is first needed and kept for the sandbox.
    CktTestExtraBoard* board = MakeBoard(m_pContext);
    const std::string bytes = WriteBytes(board);
    // The prefix is looked up after the write, by which time the namespace must have one. Only its
    // first three letters are fixed here, so the following checks are built from the prefix found.
    const std::string prefix = Utf8(m_pContext->LookupNamespacePrefix(CString(ExtraNamespaceUri)));
    EXPECT_EQ(prefix.substr(0, 3), "cst");
    EXPECT_EQ(bytes.find("<" + prefix + ":Board xmlns:c="), sizeof(Declaration) - 1) << bytes;
    EXPECT_NE(bytes.find(" xmlns:" + prefix + "=\"" + Utf8(CString(ExtraNamespaceUri)) + "\" xmlns:p="), std::string::npos)
        << "declared on the root among its prefixes, in namespace order: " << bytes;
    EXPECT_NE(bytes.find("xsi:type=\"" + prefix + ":CircleType\""), std::string::npos) << bytes;
    // The board has captions that are not nil, so this would find a needless xsi:nil="false" if
    // one were written; the next line makes sure the nil caption does carry its mark.
    EXPECT_EQ(bytes.find("xsi:nil=\"false\""), std::string::npos) << "only nil elements say so";
    EXPECT_NE(bytes.find("xsi:nil=\"true\""), std::string::npos);
    // A plain element's attributes keep their namespaces; a typed element's are unqualified.
    EXPECT_NE(bytes.find(":flag=\"on\""), std::string::npos) << bytes;
    EXPECT_NE(bytes.find(" plain=\"x &quot;y&quot;\""), std::string::npos);
    EXPECT_NE(bytes.find(" label=\"circle\""), std::string::npos);
    EXPECT_EQ(WriteBytes(board), bytes) << "the same prefixes in every later document";
    board->Delete();

    // A namespace the documents of the sandbox use as default namespace stays without prefix:
    // declared on the element that needs it, not repeated below it, undeclared for an element
    // without namespace, and given a prefix where a name cannot use the default.
    CktXmlElement* read = ReadString(
        "<Board xmlns=\"http://schemas.thoughtloom.org/ThoughtLoom/TestExtra/2003\">"
        "<Extra><d:Outer xmlns:d=\"urn:test:unprefixed\"/></Extra></Board>");
    ASSERT_NE(read, nullptr);
    read->Delete();
    // The reservation has to come before the board is written, since it makes the writer declare
    // this namespace as a default one where it would otherwise choose a prefix.
    m_pContext->ReserveUnprefixedNamespace(CString(u"urn:test:default"));
    CktTestExtraBoard* second = CktTestExtraBoard::New(m_pContext);
    CktXmlElement* extra = CktXmlElement::m_anyTypeMap.CreateElement(m_pContext, ExtraName(u"Extra"));
    second->AddElement(extra);
    const CktXmlName outerName(CString(u"urn:test:default"), CString(u"Outer"));
    CktXmlElement* outer = CktXmlElement::m_anyTypeMap.CreateElement(m_pContext, outerName);
    extra->AddElement(outer);
    // A default namespace does not apply to attributes. So although Outer is written without a
    // prefix, this attribute needs one, and the same namespace ends up declared in both ways.
    outer->AddAttribute(CktXmlName(CString(u"urn:test:default"), CString(u"own")), u"1");
    CktXmlElement* same = CktXmlElement::m_anyTypeMap.CreateElement(m_pContext, outerName);
    outer->AddElement(same);
    CktXmlElement* bare = CktXmlElement::m_anyTypeMap.CreateElement(m_pContext, CktXmlName(CString(), CString(u"Bare")));
    outer->AddElement(bare);
    const std::string written = WriteBytes(second);
    EXPECT_NE(written.find("<Outer "), std::string::npos) << written;
    EXPECT_NE(written.find("xmlns=\"urn:test:default\""), std::string::npos) << written;
    // The inner Outer inherits the default namespace and needs nothing more, while Bare has no
    // namespace and has to cancel the inherited one with xmlns="". Without that it would read back
    // in the wrong namespace.
    EXPECT_NE(written.find("<Outer/>"), std::string::npos) << "no declaration repeated: " << written;
    EXPECT_NE(written.find("<Bare xmlns=\"\"/>"), std::string::npos) << written;
    EXPECT_EQ(written.find(" own="), std::string::npos) << "an attribute in a namespace needs a prefix: " << written;
    const std::string expected = Dump(second, m_pContext);
    CktXmlElement* back = ReadBytes(written);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Dump(back, m_pContext), expected);
    back->Delete();
    second->Delete();
}

// A map whose notes hold XHTML: a prefix declared on the root of the document, a default
// namespace, an element without namespace, an attribute with a quote, a comment and white
// space between the tags.
std::string NotesDocument()
{
    // The three topics cover notes with content, notes with white space only and empty notes. The
    // prefix h is declared on the root, outside the notes, so the fragment has to bring its
    // declaration along to stand alone.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<c:Map xmlns:c=\"http://schemas.thoughtloom.org/ThoughtLoom/TestCore/2003\""
           " xmlns:h=\"http://www.w3.org/1999/xhtml\">\n"
           "  <c:Topic id=\"t1\"><c:Title>T</c:Title><c:Notes>\n"
           "    <h:p class=\"a &quot;b&quot;\">One <h:b>two</h:b> three</h:p>\n"
           "    <!-- dropped -->\n"
           "    <div xmlns=\"http://www.w3.org/1999/xhtml\"><span>four &amp; five</span><br/></div>\n"
           "    <note xmlns=\"urn:test:other\"><bare xmlns=\"\">six</bare></note>\n"
           "  </c:Notes></c:Topic>\n"
           "  <c:Topic id=\"t2\"><c:Title>U</c:Title><c:Notes>\n    </c:Notes></c:Topic>\n"
           "  <c:Topic id=\"t3\"><c:Title>V</c:Title><c:Notes/></c:Topic>\n"
           "</c:Map>\n";
}

TEST_F(CktXmlReadWriteTest, FragmentsKeepTheirNamespacesThroughEveryLoadAndSave)
{
    CktXmlElement* root = ReadString(NotesDocument());
    ASSERT_NE(root, nullptr);
    auto* topic = static_cast<CktTestCoreMap*>(root)->m_topics.GetTypedElementsHead();
    ASSERT_NE(topic, nullptr);
    const std::string fragment = topic->m_notes.GetTypedElement()->FragmentBytes();
    // The white space between the notes' elements is not content (the notes hold elements
    // only); inside them it is.
    EXPECT_EQ(fragment,
              "<h:p xmlns:h=\"http://www.w3.org/1999/xhtml\" class=\"a &quot;b&quot;\">One <h:b>two</h:b>\r\n"
              " three</h:p>\r\n"
              "<div xmlns=\"http://www.w3.org/1999/xhtml\"><span>four &amp; five</span>\r\n<br></br>\r\n</div>\r\n"
              "<note xmlns=\"urn:test:other\"><bare xmlns=\"\">six</bare>\r\n</note>\r\n");
    // Index 1 is the second topic, so the two rounds of the loop take the notes with white space
    // only and the empty ones.
    POSITION pos = static_cast<CktTestCoreMap*>(root)->m_topics.FindIndex(1);
    for (int i = 1; i <= 2; ++i) {
        CktTestCoreTopic* other = static_cast<CktTestCoreMap*>(root)->m_topics.GetNextTypedElement(pos);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->m_notes.GetTypedElement()->FragmentBytes(), "") << "white space alone is no fragment";
    }

    std::string previous = WriteBytes(root);
    // Empty notes are written as a start tag and an end tag, unlike other empty elements, which
    // the writer closes in one tag.
    EXPECT_NE(previous.find("<c:Notes></c:Notes>"), std::string::npos);
    root->Delete();
    // Nine loads and saves must each give the same bytes. If the reader added its CR LF again to
    // an end tag that already has one, the document would grow and the first cycle would fail.
    for (int cycle = 1; cycle < 10; ++cycle) {
        SCOPED_TRACE(cycle);
        CktXmlElement* again = ReadBytes(previous);
        ASSERT_NE(again, nullptr);
        const std::string bytes = WriteBytes(again);
        EXPECT_EQ(bytes, previous);
        previous = bytes;
        again->Delete();
    }
}

TEST_F(CktXmlReadWriteTest, FragmentsInOtherEncodings)
{
    CktXmlElement* root = ReadString(
        "<Map xmlns=\"http://schemas.thoughtloom.org/ThoughtLoom/TestCore/2003\"><Topic id=\"t\"><Title>T</Title>"
        "<Notes><p xmlns=\"urn:test:x\">caf\u00e9 \u4e2d</p></Notes></Topic></Map>");
    ASSERT_NE(root, nullptr);
    const std::string expected = Dump(root, m_pContext);
    const std::string wide = WriteBytes(root, XmlUtf16Encoding);
    // The data is taken as 16-bit units in the machine's order, byte order mark included, which is
    // enough to search for a piece of text.
    const std::u16string text(reinterpret_cast<const char16_t*>(wide.data()), wide.size() / 2);
    EXPECT_NE(text.find(u"<p xmlns=\"urn:test:x\">caf\u00e9 \u4e2d</p>"), std::u16string::npos);
    // A character the output cannot hold becomes a character reference, not a lost one.
    const std::string latin = WriteBytes(root, XmlIso88591Encoding);
    // This holds for fragments only. The same character in a title makes the whole write fail in
    // this encoding, which WriteFailuresThrowTheWriterMessage relies on.
    EXPECT_NE(latin.find("caf\xe9 &#x4E2D;</p>"), std::string::npos) << latin;
    for (const std::string& bytes : {wide, latin}) {
        CktXmlElement* back = ReadBytes(bytes);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(Dump(back, m_pContext), expected);
        back->Delete();
    }
    root->Delete();
}

// Every note of one read is captured whole and apart from the others (one formatter serves
// them all), and what each keeps is no larger than its content; a kept note still grows.
TEST_F(CktXmlReadWriteTest, NotesOfOneReadAreCapturedApartAndKeptTight)
{
    const std::string core = "<Map xmlns=\"http://schemas.thoughtloom.org/ThoughtLoom/TestCore/2003\">";
    // The texts are already in the form in which the reader keeps a fragment, with their
    // declaration and a closing CR LF, so input and expected result are the same string. A long
    // note between short ones, and an empty one, would show leftovers of the note before.
    const std::string texts[] = {"<p xmlns=\"urn:test:x\">one &amp; two</p>\r\n", "",
                                 "<q xmlns=\"urn:test:y\">" + std::string(6000, 'w') + "</q>\r\n",
                                 "<p xmlns=\"urn:test:x\">three</p>\r\n"};
    std::string document = core;
    for (size_t i = 0; i < std::size(texts); ++i)
        document += "<Topic id=\"t" + std::to_string(i) + "\"><Title>T</Title><Notes>" + texts[i] + "</Notes></Topic>";
    CktXmlElement* root = ReadString(document + "</Map>");
    ASSERT_NE(root, nullptr);
    POSITION pos = static_cast<CktTestCoreMap*>(root)->m_topics.GetHeadPosition();
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 24));
        CktTestCoreTopic* topic = static_cast<CktTestCoreMap*>(root)->m_topics.GetNextTypedElement(pos);
        ASSERT_NE(topic, nullptr);
        CktTestCoreNotes* notes = topic->m_notes.GetTypedElement();
        EXPECT_EQ(notes->FragmentBytes(), text);
        if (!text.empty()) {
            // The buffer has to be exactly as large as the text. With 6000 characters in one note,
            // a shared buffer size or spare room kept from growing would show at once.
            EXPECT_EQ(notes->GetFragmentMemoryFile()->m_bufferSize, text.size());
        }
    }
    CktTestCoreNotes* first =
        static_cast<CktTestCoreMap*>(root)->m_topics.GetTypedElementsHead()->m_notes.GetTypedElement();
    CktXmlMemoryFile* kept = first->GetFragmentMemoryFile();
    // The position is moved to the end first, as it may stand anywhere after the capture. The
    // buffer is exactly full, so these four bytes can only be stored if it still grows.
    kept->Seek(0, CFile::end);
    kept->Write("<p/>", 4);
    EXPECT_EQ(first->FragmentBytes(), texts[0] + "<p/>");
    root->Delete();
}

TEST_F(CktXmlReadWriteTest, DamagedAndInvalidDocumentsFail)
{
    const std::string core = "<Map xmlns=\"http://schemas.thoughtloom.org/ThoughtLoom/TestCore/2003\">";
    struct Case {
        const char* what;
        std::string document;
        const char* message;  // a part of the message
    };
    // Each message is only searched for a telling part, such as the offending name or value, so
    // the wording around it may change. The entity case refers to a file on disk and has to end in
    // an error, not in a keyword with that file's text.
    const Case cases[] = {
        {"not well-formed", core + "<Topic id=\"t\"><Title>A</Topic></Map>", "Line 1"},
        {"truncated", core + "<Topic id=\"t\"><Title>A</Title>", "Line 1"},
        {"a required attribute missing", core + "<Topic><Title>A</Title></Topic></Map>", "id"},
        {"a value outside its type", core + "<Topic id=\"t\" level=\"12\"><Title>A</Title></Topic></Map>", "12"},
        {"both branches of a choice", core + "<Topic id=\"t\"><Title>A</Title><Note>n</Note><Link>l</Link></Topic></Map>",
         "Link"},
        {"an undeclared element", core + "<Unknown/></Map>", "Unknown"},
        {"a root of no schema", "<Other xmlns=\"urn:test:other\"/>", "Other"},
        {"no element at all", "<?xml version=\"1.0\"?>", "Line"},
        {"an index the array refuses",
         "<Board xmlns=\"http://schemas.thoughtloom.org/ThoughtLoom/TestExtra/2003\"><Slot index=\"4000000000\"/></Board>",
         "index"},
        {"an external entity", "<!DOCTYPE Map [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" + core + "<Keyword>&e;</Keyword></Map>",
         "Line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The read should throw, so there is no tree to delete. If it did succeed, Failure would
        // return "(none)" and the checks below would fail.
        const std::string message = Failure([&] { ReadBytes(c.document); });
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_EQ(message.substr(0, 5), "Line ") << "where the document failed";
        // The first CR LF has to begin four characters before the end. The message therefore
        // closes with exactly one CR LF CR LF and has no line break before it.
        EXPECT_EQ(message.find("\r\n"), message.size() - 4) << "one paragraph end";
    }
    // The expected value is "" and not "(none)": the read does throw, but its message has no text.
    EXPECT_EQ(Failure([&] { ReadString(""); }), "") << "an empty text throws its (empty) text";
    // The name that was asked for comes back with IDR_XML_ in front and a paragraph end behind,
    // and no line number, since no document was opened.
    EXPECT_EQ(Failure([&] {
                  CktXmlElement::ReadFromResource(m_pContext, CString(u"NoSuchDocument"), CString(),
                                                  SchemaValidationFullChecking, nullptr);
              }),
              "IDR_XML_NoSuchDocument\r\n\r\n");
    // A class whose type no schema has described takes nothing: the read fails rather than
    // drop what the document holds.
    const struct {
        const CktXmlSchemaTypeMap* map;
        std::string document;
        const char* message;
    } unknownTypes[] = {
        {&CktTestExtraSlot::xmlSchemaTypeMapCktTestExtraSlot,
         "<Board xmlns=\"http://schemas.thoughtloom.org/ThoughtLoom/TestExtra/2003\"><Slot index=\"1\"/></Board>",
         "cannot hold the attribute index"},
        {&CktTestCoreLabel::xmlSchemaTypeMapCktTestCoreLabel, core + "<Topic id=\"t\"><Title>A</Title></Topic></Map>",
         "Title cannot hold the attribute lang"},
        {&CktTestCoreTopic::xmlSchemaTypeMapCktTestCoreTopic, core + "<Topic id=\"t\"><Title>A</Title></Topic></Map>",
         "Topic cannot hold the attribute id"},
    };
    for (const auto& unknown : unknownTypes) {
        SCOPED_TRACE(unknown.message);
        // The map is shared by all tests, so its kind is saved and put back before the result is
        // checked. Failure catches the exception of the read, which is why the line that restores
        // the kind is reached.
        const uint32_t kind = unknown.map->GetContentKind();
        unknown.map->SetContentKind(CktXmlSchemaTypeMap::UnknownContentKind);
        const std::string message = Failure([&] { ReadBytes(unknown.document); });
        unknown.map->SetContentKind(kind);
        EXPECT_NE(message.find(unknown.message), std::string::npos) << message;
    }
    // Nothing of the failed reads is left behind: a good document reads as before.
    CktXmlElement* good = ReadBytes(core + "<Topic id=\"t\"><Title>A</Title></Topic></Map>");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(static_cast<CktTestCoreMap*>(good)->m_topics.GetCount(), 1u);
    good->Delete();
}

// A file whose writes fail as a full disk does.
class FullDiskFile : public CMemFile {
public:
    explicit FullDiskFile(unsigned allowed) : m_allowed(allowed) {}
    void Write(const void* buffer, unsigned count) override
    {
        // A block that does not fit is refused whole, and nothing of it is stored. With 0 allowed,
        // the first write that has any bytes fails.
        if (count > m_allowed)
            CFileException::ThrowOsError(-34);
        m_allowed -= count;
        CMemFile::Write(buffer, count);
    }

private:
    // The bytes the file still accepts; each successful write takes its count off, and as larger
    // counts are refused first, the unsigned value cannot wrap below zero.
    unsigned m_allowed;
};

// A file whose memory runs out.
class NoMemoryFile : public CMemFile {
public:
    // This throws a pointer, in the manner of MFC, and Failure catches only a CktXmlException by
    // reference. The test can pass only if the writer catches the pointer and throws its own
    // exception instead.
    void Write(const void*, unsigned) override { throw new CMemoryException(); }
};

TEST_F(CktXmlReadWriteTest, WriteFailuresThrowTheWriterMessage)
{
    const std::string message =
        "The Xerces write was unable to write the file.  ThoughtLoom may have run out of memory.\r\n\r\n";
    CktTestCoreMap* map = MakeMap();
    // The size of a complete write places the failure: half of it lets the output begin and then
    // stops it partway.
    const size_t size = WriteBytes(map).size();
    struct Case {
        const char* what;
        std::function<void()> write;
    };
    // Six different causes have to end in the same message, whether the file, the memory or the
    // encoding is to blame. The ISO-8859-1 case depends on the character in MakeMap's title.
    const Case cases[] = {
        {"a file whose write throws", [&] { FullDiskFile file(0); map->WriteToFile(&file, XmlUtf8Encoding, false, nullptr); }},
        {"a disk full in the middle",
         [&] { FullDiskFile file(static_cast<unsigned>(size / 2)); map->WriteToFile(&file, XmlUtf8Encoding, false, nullptr); }},
        {"a memory file that cannot grow",
         [&] { CMemFile file(0); map->WriteToFile(&file, XmlUtf8Encoding, false, nullptr); }},
        {"memory running out", [&] { NoMemoryFile file; map->WriteToFile(&file, XmlUtf8Encoding, false, nullptr); }},
        {"a character the encoding cannot hold",
         [&] { CMemFile file; map->WriteToFile(&file, XmlIso88591Encoding, false, nullptr); }},
        {"an unknown encoding", [&] { CMemFile file; map->WriteToFile(&file, u"NO-SUCH-ENCODING", false, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Failure(c.write), message);
    }
    // The writer is whole again after a failure.
    EXPECT_EQ(WriteBytes(map).size(), size);
    map->Delete();
}

TEST_F(CktXmlReadWriteTest, WritingToAPathNeverLeavesAHalfWrittenFile)
{
    // mkdtemp writes the folder's real name over the X characters, so this has to be an array that
    // can be changed and not a pointer to a literal.
    char folder[] = "/tmp/tlxml-readwrite-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/map.xml";
    CktTestCoreMap* map = MakeMap();
    map->WriteToFilePath(CString(path.c_str()), XmlUtf8Encoding, false, nullptr);
    const std::string first = TlXmlServiceTest::ReadBytes(path);
    EXPECT_EQ(first, WriteBytes(map));
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // This mode differs from the 0600 of a file made by mkstemp and from the usual 0644, so a
    // replaced file that merely has the mode of a new one is noticed at the end.
    chmod(path.c_str(), 0640);

    // A failed save leaves the old file whole and no temporary file behind.
    EXPECT_NE(Failure([&] { map->WriteToFilePath(CString(path.c_str()), XmlIso88591Encoding, false, nullptr); }), "(none)");
    EXPECT_EQ(TlXmlServiceTest::ReadBytes(path), first);
    int entries = 0;
    if (DIR* dir = opendir(folder)) {
        // Only "." and ".." should be left out. A temporary file such as ".map.xml.tmp-Ab3dE9"
        // also begins with a dot, but its second character is a letter, so it is counted and would
        // raise the result to 2.
        while (dirent* entry = readdir(dir))
            entries += entry->d_name[0] == '.' && (entry->d_name[1] == 0 || entry->d_name[1] == '.') ? 0 : 1;
        closedir(dir);
    }
    EXPECT_EQ(entries, 1) << "only map.xml";
    EXPECT_NE(Failure([&] { map->WriteToFilePath(CString(u"/tmp/no-such-folder-of-tlxml/map.xml"), XmlUtf8Encoding,
                                                 false, nullptr); }),
              "(none)");

    // A successful save replaces the file, keeps its permissions and removes the temporary a
    // killed save of the file left behind a minute ago.
    const std::string leftover = std::string(folder) + "/.map.xml.tmp-Ab3dE9";
    std::FILE* half = std::fopen(leftover.c_str(), "w");
    ASSERT_NE(half, nullptr);
    std::fclose(half);
    // The first entry is the time of last access and the second that of last change, and both are
    // set 60 seconds back. A file made just now could belong to a save that is still running, so
    // the age is part of the case.
    struct timespec earlier[2];
    clock_gettime(CLOCK_REALTIME, &earlier[0]);
    earlier[0].tv_sec -= 60;
    earlier[1] = earlier[0];
    ASSERT_EQ(utimensat(AT_FDCWD, leftover.c_str(), earlier, 0), 0);
    map->m_name.SetValue(CString(u"Second"));
    map->WriteToFilePath(CString(path.c_str()), XmlUtf8Encoding, false, nullptr);
    EXPECT_NE(TlXmlServiceTest::ReadBytes(path).find("name=\"Second\""), std::string::npos);
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The permissions are checked before info is used for the next stat call. That call is
    // expected to fail, because the leftover file should be gone.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_NE(stat(leftover.c_str(), &info), 0);
    map->Delete();
    // The file has to go first, as rmdir removes only an empty folder.
    std::remove(path.c_str());
    rmdir(folder);
}

TEST_F(CktXmlReadWriteTest, ElementsComeFromTheirSchemaTypes)
{
    // The document puts the special cases side by side: a derived shape with a class and one
    // without, captions that are nil and empty in two spellings, slots out of order, mixed content
    // split by a processing instruction and a comment, and an element the board refuses.
    const std::string document =
        "<Board xmlns=\"http://schemas.thoughtloom.org/ThoughtLoom/TestExtra/2003\""
        " xmlns:x=\"http://schemas.thoughtloom.org/ThoughtLoom/TestExtra/2003\""
        " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
        " xsi:schemaLocation=\"urn:test:nowhere nowhere.xsd\">"
        "<Shape label=\"s\"/>"
        "<Shape xsi:type=\"x:CircleType\" radius=\"3\"/>"
        "<Shape xsi:type=\"x:SquareType\" side=\"4\"/>"
        "<Caption>text</Caption><Caption xsi:nil=\"true\"/><Caption/><Caption></Caption>"
        "<Slot index=\"2\"/><Slot index=\"0\"/>"
        "<Extra a=\"1\">x<Child/>y<?pi data?><!-- note -->z</Extra>"
        "<Secret>hidden<Inner>deeper</Inner></Secret>"
        "</Board>";
    CktXmlElement* root = ReadString(document);
    ASSERT_NE(root, nullptr);
    auto* board = static_cast<CktTestExtraBoard*>(root);
    POSITION pos = board->m_shapes.GetHeadPosition();
    CktTestExtraShape* shape = board->m_shapes.GetNextTypedElement(pos);
    CktTestExtraShape* circle = board->m_shapes.GetNextTypedElement(pos);
    CktTestExtraShape* square = board->m_shapes.GetNextTypedElement(pos);
    // Only the last of the three shapes is checked for null, as it can be there only if the two
    // before it are.
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(shape->GetRuntimeClass(), &CktTestExtraShape::classCktTestExtraShape);
    EXPECT_EQ(circle->GetRuntimeClass(), &CktTestExtraCircle::classCktTestExtraCircle);
    EXPECT_EQ(static_cast<CktTestExtraCircle*>(circle)->m_radius.GetValue(), 3.0);
    // A type without class of its own is served by the class of its nearest bound base type,
    // and keeps the type the document named.
    EXPECT_EQ(square->GetRuntimeClass(), &CktTestExtraShape::classCktTestExtraShape);
    // The class alone no longer tells a square from a plain shape, so the xsi:type attribute has
    // to stay in the map for the type to be written again.
    EXPECT_NE(square->GetAttributeMap().Lookup(CktXmlElement::XmlTypeAttributeQName), nullptr);

    pos = board->m_captions.GetHeadPosition();
    std::string captions;
    while (pos != nullptr) {
        CktXmlStringSimpleElement* caption = board->m_captions.GetNextTypedElement(pos);
        // The four captions give "'text' (null) nil '' '' ". The last two come from <Caption/> and
        // <Caption></Caption>, which mean the same in XML: an empty text, not a null.
        captions += caption->IsNull() ? "(null)" : "'" + Utf8(caption->GetValue()) + "'";
        captions += caption->IsNil() ? " nil " : " ";
    }
    EXPECT_EQ(captions, "'text' (null) nil '' '' ") << "only xsi:nil makes an element null";

    // The count is one more than the highest index, 2, and not the number of Slot elements, of
    // which there are two. The entry between them is null.
    EXPECT_EQ(board->m_slots.GetCount(), 3u);
    ASSERT_NE(board->m_slots.GetTypedElementAt(0), nullptr);
    EXPECT_EQ(board->m_slots.GetTypedElementAt(1), nullptr);
    ASSERT_NE(board->m_slots.GetTypedElementAt(2), nullptr);

    CktXmlElement* extra = nullptr;
    CktXmlElement* secret = nullptr;
    // GetNextChild moves the position on. Extra and Secret are not reached through typed members
    // here, so they are looked for by full name among all children.
    for (POSITION child = root->GetFirstChildPosition(); child != nullptr;) {
        CktXmlNode* node = root->GetNextChild(child);
        if (node->IsElement() && static_cast<CktXmlElement*>(node)->GetName() == ExtraName(u"Extra"))
            extra = static_cast<CktXmlElement*>(node);
        if (node->IsElement() && static_cast<CktXmlElement*>(node)->GetName() == ExtraName(u"Secret"))
            secret = static_cast<CktXmlElement*>(node);
    }
    EXPECT_EQ(secret, nullptr) << "the board drops it with its content";
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->GetRuntimeClass(), &CktXmlElement::classCktXmlElement);
    // The text "y" and "z" stand on either side of a processing instruction and a comment. As
    // neither is kept, both become a single text node.
    EXPECT_EQ(TlXmlTest::ChildLabels(extra), "#text, Child, #text") << "x before the child, yz after it";
    EXPECT_EQ(Dump(extra, m_pContext),
              "CktXmlElement {http://schemas.thoughtloom.org/ThoughtLoom/TestExtra/2003}Extra @a=1 ('x' "
              "CktXmlElement {http://schemas.thoughtloom.org/ThoughtLoom/TestExtra/2003}Child () 'yz' )");
    // The location the document named is not kept as an attribute. The writer adds its own to the
    // root, so a kept one would appear twice.
    EXPECT_EQ(root->GetAttribute(CktXmlName(CString(XmlSchemaInstanceNamespaceUri), CString(u"schemaLocation"))), nullptr);

    // The derived type without class is written back as read.
    const std::string expected = Dump(root, m_pContext);
    const std::string bytes = WriteBytes(root);
    // The search leaves the prefix out, since the writer may use another one than the x of the
    // document; the closing quote shows that the type's name ends there.
    EXPECT_NE(bytes.find("SquareType\""), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("<!--"), std::string::npos) << "comments are not kept";
    EXPECT_EQ(bytes.find("<?pi"), std::string::npos) << "nor processing instructions";
    CktXmlElement* back = ReadBytes(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Dump(back, m_pContext), expected);
    back->Delete();
    root->Delete();
}

TEST_F(CktXmlReadWriteTest, PrefixesOfReadDocumentsAreKeptForTheSandbox)
{
    CktXmlElement* root = ReadString(
        "<b:Board xmlns:b=\"http://schemas.thoughtloom.org/ThoughtLoom/TestExtra/2003\">"
        "<b:Extra><zz:Item xmlns:zz=\"urn:test:kept-prefix\" zz:at=\"1\"/></b:Extra></b:Board>");
    ASSERT_NE(root, nullptr);
    // Reading alone is enough for the context to learn the prefix; nothing has been written up to
    // here.
    EXPECT_EQ(Utf8(m_pContext->LookupNamespacePrefix(CString(u"urn:test:kept-prefix"))), "zz");
    // The namespace is declared on Item, the element that needs it, and after its other attribute.
    // The prefix has to be the one read and not a custom one starting with cst.
    EXPECT_NE(WriteBytes(root).find("<zz:Item zz:at=\"1\" xmlns:zz=\"urn:test:kept-prefix\"/>"), std::string::npos)
        << WriteBytes(root);
    root->Delete();
}

TEST_F(CktXmlReadWriteTest, DocumentsMoveBetweenContextsAsText)
{
    CktTestCoreMap* map = MakeMap();
    CktTestReadWriteBuilder builder;
    // The second context is released when the test ends, so the copy that lives in it has to be
    // deleted before that.
    std::unique_ptr<CktXmlContext> other(TlXmlTest::SharedDomain()->CreateContext(nullptr, &builder));
    CktXmlElement* copy = map->CloneToContext(other.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetContext(), other.get());
    // Each tree is dumped with its own context, which is the one its values are written with.
    EXPECT_EQ(Dump(copy, other.get()), Dump(map, m_pContext));
    // This yields only the name of the root element, not a tree, so there is nothing to delete.
    EXPECT_EQ(NameText(CktXmlElement::PreReadFromXmlString(m_pContext, map->WriteToXmlString(false, nullptr))),
              "{http://schemas.thoughtloom.org/ThoughtLoom/TestCore/2003}Map");
    copy->Delete();
    map->Delete();
    FreeNodeMemory();
}
// Lists the child elements a type allows, in order, as name[min,max]:class, for example
// "{...}Title[1,1]:CktTestCoreLabel ". The class is left out for an element without a type map.
// The cast expects the template list to hold nothing but markers.
std::string MarkerText(const CktXmlSchemaComplexTypeMap& map)
{
    std::string text;
    for (const CktXmlNode* node = map.GetTemplateMarkers().GetHead(); node != nullptr; node = node->GetNextNode()) {
        const auto* marker = static_cast<const CktXmlMarker*>(node);
        text += NameText(marker->GetName()) + "[" + std::to_string(marker->GetMinOccurs()) + ","
                + std::to_string(marker->GetMaxOccurs()) + "]";
        text += marker->GetTypeMap() != nullptr
                    ? ":" + Utf8(CString(marker->GetTypeMap()->GetTypeRuntimeClass()->m_className)) + " "
                    : " ";
    }
    return text;
}

// The lookup takes the full name, with the namespace. An attribute that is not declared gives
// "(none)", and one without a default shows empty quotes, as in "optional ''
// CktXmlUnsignedByteAttribute".
std::string AttributeText(const CktXmlSchemaComplexTypeMap& map, const CktXmlName& name)
{
    const auto* pair = map.GetAttributeMarkers().Lookup(name);
    if (pair == nullptr)
        return "(none)";
    const CktXmlAttributeMarker* marker = pair->m_value;
    return std::string(marker->IsRequired() ? "required" : "optional") + " '" + Utf8(marker->GetDefaultText()) + "' "
           + (marker->GetTypeMap() != nullptr ? Utf8(CString(marker->GetTypeMap()->GetTypeRuntimeClass()->m_className))
                                              : std::string("(no class)"));
}

TEST_F(CktXmlReadWriteTest, TypeMapsFollowTheSchemas)
{
    const CktXmlSchemaComplexTypeMap& topic = CktTestCoreTopic::xmlSchemaTypeMapCktTestCoreTopic;
    EXPECT_TRUE(topic.IsInitialized());
    EXPECT_EQ(topic.GetContentKind(), CktXmlSchemaTypeMap::ElementOnlyContentKind);
    // The particles flattened in document order; the members of the optional choice are
    // optional themselves.
    const std::string core = "{" + Utf8(CString(CoreNamespaceUri)) + "}";
    // Note and Link are the two branches of a choice. Each gets a minimum of 0, because a valid
    // topic can have only one of them, so neither may be demanded.
    EXPECT_EQ(MarkerText(topic), core + "Title[1,1]:CktTestCoreLabel " + core + "Note[0,1]:CktXmlStringSimpleElement "
                                     + core + "Link[0,1]:CktXmlAnyUriSimpleElement " + core
                                     + "Child[0,255]:CktTestCoreTopic " + core + "Notes[0,1]:CktTestCoreNotes ");
    // Unqualified local attributes are known under the namespace of their type; a default
    // makes an attribute required; a type without class is served by its nearest bound base.
    EXPECT_EQ(AttributeText(topic, CoreName(u"id")), "required '' CktXmlNCNameAttribute");
    EXPECT_EQ(AttributeText(topic, CoreName(u"visible")), "required 'true' CktXmlBooleanAttribute");
    EXPECT_EQ(AttributeText(topic, CoreName(u"scale")), "required '1.5' CktXmlFloatAttribute");
    EXPECT_EQ(AttributeText(topic, CoreName(u"level")), "optional '' CktXmlUnsignedByteAttribute");
    EXPECT_EQ(AttributeText(topic, CoreName(u"color")), "optional '' CktXmlHexBinaryAttribute");
    // This second map leads from the bare local name to the full one, which is how an unprefixed
    // attribute in a document finds its declaration.
    EXPECT_EQ(Utf8(topic.GetAttributeNames().Lookup(CString(u"id"))->m_value.GetNamespaceUri()),
              Utf8(CString(CoreNamespaceUri)));

    const CktXmlSchemaComplexTypeMap& label = CktTestCoreLabel::xmlSchemaTypeMapCktTestCoreLabel;
    EXPECT_EQ(label.GetContentKind(), CktXmlSchemaTypeMap::SimpleContentKind);
    // A title holds text and attributes but no child elements, so its list of markers is empty
    // although the map is filled.
    EXPECT_EQ(MarkerText(label), "");
    EXPECT_EQ(AttributeText(label, CoreName(u"lang")), "required 'en' CktXmlLanguageAttribute");
    EXPECT_EQ(CktTestExtraCircle::xmlSchemaTypeMapCktTestExtraCircle.GetContentKind(), CktXmlSchemaTypeMap::EmptyContentKind);
    EXPECT_EQ(AttributeText(CktTestExtraCircle::xmlSchemaTypeMapCktTestExtraCircle, ExtraName(u"label")),
              "optional '' CktXmlStringAttribute")
        << "attributes of the base type are the derived type's too";

    // The built-in types are bound from the internal schema.
    EXPECT_TRUE(CktXmlStringSimpleElement::xmlSchemaTypeMapCktXmlStringSimpleElement.IsInitialized());
    EXPECT_EQ(CktXmlStringSimpleElement::xmlSchemaTypeMapCktXmlStringSimpleElement.GetContentKind(),
              CktXmlSchemaTypeMap::SimpleTypeContentKind);
    EXPECT_EQ(CktXmlElement::m_anyTypeMap.GetContentKind(), CktXmlSchemaTypeMap::MixedContentKind);

    // Uninitialised, a map is filled again by the next schema of its namespace; a schema of
    // another namespace leaves it alone.
    const std::string markers = MarkerText(topic);
    // As the map is shared by all tests, it has to be filled again before this one ends; the text
    // saved above shows that it comes back the same.
    topic.UninitializeSchemaType();
    EXPECT_EQ(MarkerText(topic), "");
    std::unique_ptr<CktXmlSchemaCache> cache(CktXmlServiceFactory::Instance()->CreateSchemaCache());
    cache->Startup();
    // The foreign schema also declares a TopicType. Only the namespace tells it from the topic's
    // own type, so a match by local name alone would fill the map with the wrong content here.
    cache->AddSchemaFromXmlString(
        CString(u"urn:test:foreign"),
        Text("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:test:foreign\">"
             "<xs:complexType name=\"TopicType\"><xs:sequence><xs:element name=\"Other\"/></xs:sequence></xs:complexType>"
             "</xs:schema>"),
        true);
    EXPECT_FALSE(topic.IsInitialized());
    AddCoreSchemas(cache.get());
    EXPECT_TRUE(topic.IsInitialized());
    EXPECT_EQ(MarkerText(topic), markers);
    cache->Shutdown();
}

}  // namespace
}  // namespace TlXmlReadWriteTest
