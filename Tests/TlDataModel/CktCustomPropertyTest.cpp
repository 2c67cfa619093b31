// The custom property: foreign attributes and children kept on an object, changed through its
// operations, matched by "Uri", and written back unchanged.
#include "CMemFile.h"
#include "CktCustomProperty.h"
#include "CktMap.h"
#include "CktXmlAttribute.h"
#include "CktXmlCharacters.h"
#include "CktXmlContext.h"
#include "CktXmlElement.h"
#include "DataModelTestSupport.h"
#include "FileFormatTestSupport.h"
#include "TlDataModelVocabulary.h"

#include <algorithm>
#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

// Serves in two roles: as the namespace of the foreign names and as the "Uri" by which a custom
// property is found and matched.
const char16_t VendorUri[] = u"urn:vendor:notes";

CktXmlName VendorName(const char16_t* local)
{
    return CktXmlName(CString(VendorUri), CString(local));
}

// Names in this namespace are the property's own, such as "Uri" and "Index"; the custom attribute
// operations have to leave them alone.
CktXmlName CustomCoreName(const char16_t* local)
{
    return CktXmlName(CString(ThoughtLoomCoreNamespaceUri), CString(local));
}

// Whether the text holds a custom property's start tag with this Uri and, after it, this Index.
bool HasCustomTag(const std::string& text, const char* uri, uint32_t index)
{
    // The leading space and the closing quote make the match exact: Index="1" is not found in
    // Index="10".
    const std::string uriAttribute = " Uri=\"" + std::string(uri) + "\"";
    const std::string indexAttribute = " Index=\"" + std::to_string(index) + "\"";
    // The space after the name keeps out longer element names that begin the same way. Searching
    // on from at + 1 reaches the next tag when this one does not fit.
    for (size_t at = text.find("<cor:Custom "); at != std::string::npos; at = text.find("<cor:Custom ", at + 1)) {
        // Cutting at the first '>' keeps attributes of later elements out, so both values have to
        // stand in the same tag.
        const size_t end = text.find('>', at);
        const std::string tag = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (tag.find(uriAttribute) != std::string::npos && tag.find(indexAttribute) != std::string::npos)
            return true;
    }
    return false;
}

// The custom attributes of the property as "name=text", in order.
std::vector<std::string> CustomAttributes(CktCustomProperty* custom)
{
    std::vector<std::string> found;
    const CktXmlAttributeMap& attributes = static_cast<const CktXmlElement*>(custom)->GetAttributeMap();
    for (POSITION pos = attributes.GetHeadPosition(); pos != nullptr;) {
        CktXmlAttribute* attribute = attributes.GetNext(pos)->m_value;
        // The core attributes share the map with the foreign ones and are skipped here. The
        // namespace is dropped from the result, so a vendor "color" and a plain one would look
        // alike.
        if (!custom->IsCoreAttributeName(attribute->GetName()))
            found.push_back(Utf8Of(attribute->GetName().GetLocalName()) + "=" + Utf8Of(attribute->GetText()));
    }
    return found;
}

size_t CustomChildCount(CktXmlElement* element)
{
    size_t count = 0;
    // GetNextChild is called only to move pos on; the node it returns is not looked at, so text
    // counts as a child just like an element.
    for (POSITION pos = element->GetFirstChildPosition(); pos != nullptr; element->GetNextChild(pos))
        ++count;
    return count;
}

// Foreign content: an element with an attribute and text, and text of the property itself.
void AddForeignContent(CktCustomProperty* custom, const char16_t* text)
{
    // The element becomes a child of the property, which is why it is not tracked. Its text goes
    // inside it, so the property ends up with two children: "Remark" and the characters "tail".
    auto* element = new CktXmlElement(custom->GetContext(), VendorName(u"Remark"));
    element->AddAttribute(VendorName(u"by"), u"Ann");
    custom->AddElement(element);
    element->AddCharacters(text);
    custom->AddCharacters(u"tail");
}

class CustomPropertyTest : public DataModelTest {
protected:
    void SetUp() override
    {
        DataModelTest::SetUp();
        FileFormatDomain();
        FreeFileFormatNodeMemory();
        m_pMap = MakeDocumentMap();
        m_pCustom = CktCustomProperty::New(m_pContext, CString(VendorUri));
        // The index is set before the property joins the map, so the map has index 0 taken from
        // the start.
        m_pCustom->SetArrayIndex(0);
        m_pMap->AddElement(m_pCustom);
        // Empties the log of whatever the preparation wrote, so that a test counts its own changes
        // only.
        m_pHost->Clear();
    }
    void TearDown() override
    {
        // FreeFileFormatNodeMemory is kept away from the test's own nodes: SetUp calls it before
        // the map is made, and here it waits until the base has torn down.
        DataModelTest::TearDown();
        FreeFileFormatNodeMemory();
    }

    // A running total since the last Clear, not the changes of one step; only entries with exactly
    // this text are counted.
    size_t Changes()
    {
        const std::vector<std::string>& log = m_pHost->GetLog();
        return static_cast<size_t>(std::count(log.begin(), log.end(), "ValuePropertyModified(Custom)"));
    }

    CktTestMap* m_pMap = nullptr;
    // Owned by the map once added to it, so the fixture does not track it.
    CktCustomProperty* m_pCustom = nullptr;
};

TEST_F(CustomPropertyTest, CoreNamesAreNoCustomAttributes)
{
    // The last name has no namespace and is still treated as the core "Uri". For each of the four
    // names, setting and removing must both be ignored, without so much as a log entry.
    for (const CktXmlName& name : {CustomCoreName(u"Uri"), CustomCoreName(u"Index"), CustomCoreName(u"Dirty"),
                                   CktXmlName(CString(), CString(u"Uri"))}) {
        m_pCustom->SetCustomAttributeValue(name, CString(u"urn:changed"));
        m_pCustom->RemoveCustomAttribute(name);
    }
    EXPECT_TRUE(m_pHost->GetLog().empty());
    EXPECT_EQ(Utf8Of(m_pCustom->GetUri()), "urn:vendor:notes");
    EXPECT_EQ(m_pCustom->GetArrayIndex(), 0u);
    EXPECT_TRUE(CustomAttributes(m_pCustom).empty());
}

TEST_F(CustomPropertyTest, SettingAnAttributeAgainReplacesItsText)
{
    m_pCustom->SetCustomAttributeValue(VendorName(u"color"), CString(u"red"));
    m_pCustom->SetCustomAttributeValue(VendorName(u"color"), CString(u"blue"));
    m_pCustom->SetCustomAttributeValue(CktXmlName(CString(), CString(u"plain")), CString(u"1"));
    EXPECT_EQ(CustomAttributes(m_pCustom), (std::vector<std::string>{"color=blue", "plain=1"}));
    // Three calls give three changes but only two attributes, since the second call replaced "red"
    // in place.
    EXPECT_EQ(Changes(), 3u);

    m_pCustom->RemoveCustomAttribute(VendorName(u"absent"));
    // Removing a name that is not there is no change, so the total stays at 3 until "color" really
    // goes.
    EXPECT_EQ(Changes(), 3u);
    m_pCustom->RemoveCustomAttribute(VendorName(u"color"));
    EXPECT_EQ(Changes(), 4u);
    EXPECT_EQ(CustomAttributes(m_pCustom), (std::vector<std::string>{"plain=1"}));
}

TEST_F(CustomPropertyTest, RemovingAllTakesTheChildrenTooAndKeepsTheCoreAttributes)
{
    m_pCustom->SetCustomAttributeValue(VendorName(u"color"), CString(u"red"));
    AddForeignContent(m_pCustom, u"text");
    // The attribute and both children must be there first, or the checks after the removal would
    // prove nothing.
    ASSERT_EQ(CustomChildCount(m_pCustom), 2u);
    m_pHost->Clear();

    m_pCustom->RemoveAllCustomAttributes();
    // One attribute and two children go, but the host hears of a single change.
    EXPECT_EQ(Changes(), 1u);
    EXPECT_TRUE(CustomAttributes(m_pCustom).empty());
    EXPECT_EQ(CustomChildCount(m_pCustom), 0u);
    EXPECT_EQ(Utf8Of(m_pCustom->GetUri()), "urn:vendor:notes");
    EXPECT_NE(m_pCustom->GetAttribute(CustomCoreName(u"Index")), nullptr);
}

TEST_F(CustomPropertyTest, APropertyIsEmptyWhileItHoldsNoForeignContent)
{
    // The property already has a "Uri" and an "Index" here; these do not count as content. A child
    // alone or a foreign attribute alone is enough to end the emptiness, as the next steps show.
    EXPECT_TRUE(m_pCustom->IsEmpty());
    m_pCustom->AddElement(new CktXmlElement(m_pContext, VendorName(u"Marker")));
    EXPECT_FALSE(m_pCustom->IsEmpty());
    m_pCustom->RemoveAllCustomAttributes();
    EXPECT_TRUE(m_pCustom->IsEmpty());
    m_pCustom->SetCustomAttributeValue(VendorName(u"color"), CString(u"red"));
    EXPECT_FALSE(m_pCustom->IsEmpty());
}

TEST_F(CustomPropertyTest, SetFromTakesOverTheOthersUriAttributesAndChildren)
{
    m_pCustom->SetCustomAttributeValue(VendorName(u"mine"), CString(u"1"));
    // Both properties get the same kind of content, so a count of 2 after SetFrom means replaced;
    // 4 would mean added to.
    AddForeignContent(m_pCustom, u"mine");
    CktCustomProperty* other = CktCustomProperty::New(m_pContext, CString(u"urn:other"));
    Track(other);
    other->SetCustomAttributeValue(VendorName(u"theirs"), CString(u"2"));
    AddForeignContent(other, u"theirs");
    m_pHost->Clear();

    m_pCustom->SetFrom(other);
    // Uri, attributes and children are all exchanged within one reported change.
    EXPECT_EQ(Changes(), 1u);
    EXPECT_EQ(Utf8Of(m_pCustom->GetUri()), "urn:other");
    EXPECT_EQ(CustomAttributes(m_pCustom), (std::vector<std::string>{"theirs=2"}));
    ASSERT_EQ(CustomChildCount(m_pCustom), 2u);
    POSITION pos = m_pCustom->GetFirstChildPosition();
    auto* remark = static_cast<CktXmlElement*>(m_pCustom->GetNextChild(pos));
    // Checked with ASSERT because the lines below use the node as an element; a character node
    // must not get that far.
    ASSERT_TRUE(remark->IsElement());
    EXPECT_EQ(remark->GetName(), VendorName(u"Remark"));
    EXPECT_EQ(Utf8Of(remark->GetAttribute(VendorName(u"by"))->GetText()), "Ann");
    EXPECT_TRUE(m_pCustom->GetNextChild(pos)->IsCharacters());
    // Copies: the other keeps its own.
    EXPECT_EQ(CustomChildCount(other), 2u);
    EXPECT_NE(remark->GetParentElement(), other);
}

TEST_F(CustomPropertyTest, PropertiesAreMatchedByUri)
{
    EXPECT_TRUE(m_pCustom->IsMatching());
    CktCustomProperty* same = CktCustomProperty::New(m_pContext, CString(VendorUri));
    CktCustomProperty* other = CktCustomProperty::New(m_pContext, CString(u"urn:other"));
    Track(same);
    Track(other);
    EXPECT_TRUE(m_pCustom->Match(same));
    EXPECT_FALSE(m_pCustom->Match(other));
    EXPECT_FALSE(m_pCustom->Match(nullptr));
    // A property of another kind is no match, whatever its values; null is answered with false as
    // well.
    EXPECT_FALSE(m_pCustom->Match(Make<CktTestValueProperty>(u"Value")));

    CktCustomProperty* created = CktCustomProperty::New(m_pContext);
    Track(created);
    // The new property was made without a Uri and takes it from the property it is to match, so
    // that the two match from then on.
    created->AfterMatchCreated(other);
    EXPECT_EQ(Utf8Of(created->GetUri()), "urn:other");
}

TEST_F(CustomPropertyTest, WithTheHostsAnswersAChangeRecordsNoUndoAndModifiesNothing)
{
    EXPECT_FALSE(m_pCustom->IsEmittingChangeRollbackDeltas());
    EXPECT_FALSE(m_pCustom->IsModifyingDocument());
    m_pCustom->SetCustomAttributeValue(VendorName(u"color"), CString(u"red"));
    const std::vector<std::string>& log = m_pHost->GetLog();
    // The host answers no to both questions, so the change can be played forward but leaves no
    // delta for going back. CktUndoingCustomHost further down gives the other answer.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Rollback ChangePropertyDelta"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Rollforward ChangePropertyDelta"), 1);
}

TEST_F(CustomPropertyTest, TheObjectFindsItsPropertyByUriOrMakesOneAtTheLowestFreeIndex)
{
    EXPECT_EQ(m_pMap->GetCustomProperty(CString(VendorUri)), m_pCustom);
    // An existing property counts only once it holds foreign content.
    EXPECT_FALSE(m_pMap->HasCustomProperty(CString(VendorUri)));
    m_pCustom->SetCustomAttributeValue(VendorName(u"color"), CString(u"red"));
    EXPECT_TRUE(m_pMap->HasCustomProperty(CString(VendorUri)));

    // Asking does not make one.
    EXPECT_FALSE(m_pMap->HasCustomProperty(CString(u"urn:other")));
    // Only index 0 is taken. Had the question above made a property, that one would hold index 1
    // and the answer would be 2.
    EXPECT_EQ(m_pMap->FindUniqueXmlIndex(), 1u);

    CktCustomProperty* third = CktCustomProperty::New(m_pContext, CString(u"urn:third"));
    // Leaves a gap: 0 and 2 are taken, and the next property made has to fill 1 rather than go on
    // at 3.
    third->SetArrayIndex(2);
    m_pMap->AddElement(third);
    m_pHost->Clear();

    CktCustomProperty* other = m_pMap->GetCustomProperty(CString(u"urn:other"));
    ASSERT_NE(other, nullptr);
    // Making a property on demand is silent; the host hears nothing until content is put in.
    EXPECT_TRUE(m_pHost->GetLog().empty());
    EXPECT_EQ(other->GetParentElement(), m_pMap);
    EXPECT_EQ(other->GetName(), CktCustomProperty::xmlElementNameCktCustomProperty);
    EXPECT_EQ(Utf8Of(other->GetUri()), "urn:other");
    EXPECT_EQ(other->GetArrayIndex(), 1u);
    EXPECT_NE(other->GetAttribute(CustomCoreName(u"Index")), nullptr);
    EXPECT_TRUE(other->IsEmpty());
    // The property exists now but is still empty, so the object does not claim to have it.
    // GetCustomProperty finds it all the same and does not make a second one.
    EXPECT_FALSE(m_pMap->HasCustomProperty(CString(u"urn:other")));
    EXPECT_EQ(m_pMap->GetCustomProperty(CString(u"urn:other")), other);

    // Uris compare exactly.
    CktCustomProperty* fourth = m_pMap->GetCustomProperty(CString(u"URN:OTHER"));
    EXPECT_NE(fourth, other);
    // The spelling differs in case only, so a new property is made; with 0, 1 and 2 in use it gets
    // 3.
    EXPECT_EQ(fourth->GetArrayIndex(), 3u);
    EXPECT_EQ(m_pMap->GetCustomProperty(CString(u"urn:third")), third);
}

// A host that lets the custom properties of one vocabulary take part in undo.
class CktUndoingCustomHost : public CktFileFormatHost {
public:
    // The answer depends on the Uri alone, so two properties in one context can be treated
    // differently.
    bool IsCustomPropertyEmittingChangeRollbackDeltas(const CString& uri) override { return uri == CString(VendorUri); }
    bool IsCustomPropertyModifyingDocument(const CString& uri) override { return uri == CString(VendorUri); }
};

class CustomPropertyDocumentTest : public FileFormatTest {};

TEST_F(CustomPropertyDocumentTest, TheHostIsAskedForTheUriOfTheProperty)
{
    CktUndoingCustomHost host;
    // The host is bound to the context, and the properties made in that context put their
    // questions to it.
    CktXmlContext* context = MakeContext(&host);
    CktCustomProperty* vendor = static_cast<CktCustomProperty*>(Track(CktCustomProperty::New(context, CString(VendorUri))));
    CktCustomProperty* other = static_cast<CktCustomProperty*>(Track(CktCustomProperty::New(context, CString(u"urn:other"))));
    EXPECT_TRUE(vendor->IsEmittingChangeRollbackDeltas());
    EXPECT_TRUE(vendor->IsModifyingDocument());
    EXPECT_FALSE(other->IsEmittingChangeRollbackDeltas());
    EXPECT_FALSE(other->IsModifyingDocument());
    // Deleted by hand because the host is a local variable: the fixture that tracks the properties
    // outlives it.
    vendor->Delete();
    other->Delete();
}

TEST_F(CustomPropertyDocumentTest, ForeignContentIsWrittenBackAsItWasRead)
{
    CktXmlElement* map = Track(CktMap::New(m_pContext));
    CktCustomProperty* custom = CktCustomProperty::New(m_pContext, CString(VendorUri));
    // The only property of the map gets index 3, so a save or load that renumbered from 0 would
    // show.
    custom->SetArrayIndex(3);
    map->AddElement(custom);
    // The value holds an ampersand and quotes and the text below a '<', characters that XML
    // requires to be escaped here and turned back on reading.
    custom->SetCustomAttributeValue(VendorName(u"color"), CString(u"red & \"blue\""));
    custom->SetCustomAttributeValue(CktXmlName(CString(), CString(u"plain")), CString(u"1"));
    AddForeignContent(custom, u"Remember < this");

    const std::string text = XmlText(map);
    // Custom attributes keep their namespace; the core ones are written as usual.
    EXPECT_NE(text.find("Uri=\"urn:vendor:notes\""), std::string::npos);
    EXPECT_NE(text.find("Index=\"3\""), std::string::npos);
    // The search starts at the colon because the prefix is left to the writer. The plain attribute
    // below is found by a space before its name, which proves that it has no prefix.
    EXPECT_NE(text.find(":color=\"red &amp; &quot;blue&quot;\""), std::string::npos) << text;
    EXPECT_NE(text.find(" plain=\"1\""), std::string::npos) << text;

    CMemFile raw;
    CktTestDocumentStorage::SaveRaw(map, &raw);
    CktXmlContext* context = nullptr;
    // OpenRaw makes a context of its own and passes it back through the last argument, so it has
    // to be tracked besides the element.
    CktXmlElement* read = Track(CktTestDocumentStorage::OpenRaw(&raw, m_pHost, context));
    TrackContext(context);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(XmlText(read), text);
    POSITION pos = read->GetFirstChildPosition();
    CktXmlNode* first = read->GetNextChild(pos);
    // The property must come back as its own class and not as a plain element, or the cast below
    // would be wrong.
    ASSERT_TRUE(first->IsKindOf(&CktCustomProperty::classCktCustomProperty));
    auto* readCustom = static_cast<CktCustomProperty*>(first);
    EXPECT_EQ(Utf8Of(readCustom->GetUri()), "urn:vendor:notes");
    EXPECT_EQ(readCustom->GetArrayIndex(), 3u);
    EXPECT_EQ(CustomAttributes(readCustom), CustomAttributes(custom));
    EXPECT_EQ(CustomChildCount(readCustom), 2u);
}

// Properties listed with index -1 are written without "Index".
using CustomPropertyList = std::vector<std::pair<const char*, int>>;

class CustomPropertyIndexTest : public CustomPropertyDocumentTest {
protected:
    // A saved map with one custom property per entry, in that order, each holding a custom
    // attribute.
    std::string SavedDocument(const CustomPropertyList& properties)
    {
        CktXmlElement* map = Track(CktMap::New(m_pContext));
        // Stands in for a missing index while the document is saved. It lies above the real
        // indexes used in the tests, so it cannot collide with them.
        uint32_t placeholder = 900;
        std::vector<std::string> dropped;
        for (const auto& [uri, index] : properties) {
            CktCustomProperty* custom = CktCustomProperty::New(m_pContext, CString(uri));
            const uint32_t written = index >= 0 ? static_cast<uint32_t>(index) : placeholder++;
            // Remembers the exact text to cut out later: the first entry with -1 is saved with
            // Index="900", the second with Index="901".
            if (index < 0)
                dropped.push_back(" Index=\"" + std::to_string(written) + "\"");
            custom->SetArrayIndex(written);
            map->AddElement(custom);
            // Gives the property foreign content, without which HasCustomProperty would answer no
            // after reading.
            custom->SetCustomAttributeValue(VendorName(u"mark"), CString(u"1"));
        }
        CMemFile raw;
        CktTestDocumentStorage::SaveRaw(map, &raw);
        std::string text(static_cast<size_t>(raw.GetLength()), '\0');
        // Saving leaves the position behind the data, so without this step the read would not
        // start at the first byte.
        raw.SeekToBegin();
        raw.Read(text.data(), static_cast<unsigned>(text.size()));
        // The placeholders are written in index order, after the real ones.
        for (const std::string& attribute : dropped) {
            // The text begins with the space before the attribute, so cutting it leaves a
            // well-formed tag.
            const size_t at = text.find(attribute);
            EXPECT_NE(at, std::string::npos) << text;
            if (at != std::string::npos)
                text.erase(at, attribute.size());
        }
        return text;
    }
};

TEST_F(CustomPropertyIndexTest, PropertiesReadWithoutIndexGetTheLowestFreeOnes)
{
    struct Case {
        CustomPropertyList read;
        std::vector<std::pair<const char*, uint32_t>> expected;
        // The index that a property made after reading has to get.
        uint32_t next;
    };
    // First case: 0 and 2 are read, "urn:c" fills the gap at 1, and the next one is 3. Second: 1
    // is read, "urn:b" gets 0, next is 2. Third: 4 is read, the other two get 0 and 1, and the
    // next is 2, not 5.
    const Case cases[] = {
        {{{"urn:a", 0}, {"urn:b", 2}, {"urn:c", -1}}, {{"urn:a", 0}, {"urn:b", 2}, {"urn:c", 1}}, 3},
        {{{"urn:a", 1}, {"urn:b", -1}}, {{"urn:a", 1}, {"urn:b", 0}}, 2},
        {{{"urn:a", -1}, {"urn:b", -1}, {"urn:c", 4}}, {{"urn:a", 0}, {"urn:b", 1}, {"urn:c", 4}}, 2},
    };
    for (const Case& c : cases) {
        const std::string document = SavedDocument(c.read);
        SCOPED_TRACE(document);
        CMemFile raw;
        raw.Write(document.data(), static_cast<unsigned>(document.size()));
        CktXmlContext* context = nullptr;
        CktXmlElement* read = Track(CktTestDocumentStorage::OpenRaw(&raw, m_pHost, context));
        TrackContext(context);
        ASSERT_NE(read, nullptr);
        ASSERT_TRUE(read->IsKindOf(&CktMap::classCktMap));
        auto* map = static_cast<CktMap*>(read);

        std::vector<uint32_t> indexes;
        for (const auto& [uri, index] : c.expected) {
            SCOPED_TRACE(uri);
            // This call would make a property that is missing. HasCustomProperty below tells the
            // cases apart, since a property just made is empty and one read from the document
            // holds "mark".
            CktCustomProperty* custom = map->GetCustomProperty(CString(uri));
            EXPECT_EQ(custom->GetArrayIndex(), index);
            EXPECT_NE(custom->GetAttribute(CustomCoreName(u"Index")), nullptr);
            EXPECT_TRUE(map->HasCustomProperty(CString(uri)));
            indexes.push_back(custom->GetArrayIndex());
        }
        // Sorting brings equal indexes side by side, where adjacent_find would see them; reaching
        // the end means that no index was given twice.
        std::sort(indexes.begin(), indexes.end());
        EXPECT_EQ(std::adjacent_find(indexes.begin(), indexes.end()), indexes.end());

        CktCustomProperty* added = map->GetCustomProperty(CString(u"urn:new"));
        EXPECT_EQ(added->GetArrayIndex(), c.next);
        // Written back, every property keeps its index.
        const std::string text = XmlText(map);
        for (const auto& [uri, index] : c.expected) {
            EXPECT_TRUE(HasCustomTag(text, uri, index)) << uri << " " << text;
        }
    }
}

}  // namespace
}  // namespace TlDataModelTest
