// View groups, the small view properties, zoom, scroll and the notes window: their placement
// by view index, their change protocol (view state records no rollback delta and leaves the
// document unmodified) and their reading and writing.
#include "CktChangePropertyDelta.h"
#include "CktId.h"
#include "CktCollapsedProperty.h"
#include "CktDataModelReadingWritingContext.h"
#include "CktMap.h"
#include "CktMapViewGroupProperty.h"
#include "CktNotesWindowProperty.h"
#include "CktScrollPositionProperty.h"
#include "CktSubTopicsVisibilityProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicAncestryScope.h"
#include "CktTopicProperty.h"
#include "CktTopicViewGroupProperty.h"
#include "CktVisibilityProperty.h"
#include "CktXmlBase64BinaryAttribute.h"
#include "CktXmlContext.h"
#include "CktZoomFactorProperty.h"
#include "MapView/MapViewHostTestSupport.h"
#include "TlDataModelVocabulary.h"
#include "TlXmlConstants.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace TlDataModelTest {
namespace {

using MapViewStateTest = MapViewTest;

// A cache object that counts how many of its kind are alive.
class CktCountedCacheObject : public CObject {
public:
    CktCountedCacheObject() { ++s_alive; }
    ~CktCountedCacheObject() override { --s_alive; }
    // The count is shared by all tests in the program and is never set back, so a test can expect
    // exact numbers only if every cache object made earlier has been freed by then.
    static int s_alive;
};
int CktCountedCacheObject::s_alive = 0;

// The null context stands for writing outside a document's storage, so properties that a storage
// would leave out are in this text too. Two maps with equal text therefore agree in their change
// marks and view state, not just in their topics.
std::string ViewText(CktMap* map)
{
    return Utf8Of(map->WriteToXmlString(false, nullptr));
}

TEST_F(MapViewStateTest, AViewGroupIsMadeAsACopyOfTheLowestViewOrNew)
{
    CktMap* map = NewMap();
    // With false the call only looks: it gives null for a missing group, and the array size on the
    // next line stays 0 because nothing was made.
    EXPECT_EQ(nullptr, map->GetViewGroupProperty(2, false));
    EXPECT_EQ(0u, map->GetDataModelViewGroupPropertiesArraySize());

    CktMapViewGroupProperty* fresh = map->GetViewGroupProperty(2, true);
    ASSERT_NE(nullptr, fresh);
    EXPECT_EQ(2u, fresh->GetArrayIndex());
    // The array is indexed by view, so a group at index 2 stretches it to 3 slots, with 0 and 1
    // left empty.
    EXPECT_EQ(3u, map->GetDataModelViewGroupPropertiesArraySize());
    EXPECT_TRUE(fresh->m_zoomFactor.IsNull());

    // The zoom and the cache object mark this group, so that the next one made shows what a copy
    // takes over and what it leaves behind.
    fresh->GetZoomFactorProperty()->SetZoomFactor(2.0f);
    fresh->SetViewCacheObject(new CktCountedCacheObject());
    // Slot 2 is the lowest one filled, so the group for view 5 starts as its copy: it has the zoom
    // of 2.0 but its own index, and no cache object. The group owns its cache object and frees it,
    // so a shared pointer would be freed twice.
    CktMapViewGroupProperty* copy = map->GetViewGroupProperty(5, true);
    EXPECT_EQ(5u, copy->GetArrayIndex());
    EXPECT_FLOAT_EQ(2.0f, copy->GetZoomFactorProperty()->m_zoomFactor.GetValue());
    EXPECT_EQ(nullptr, copy->GetViewCacheObject());
    EXPECT_EQ(6u, map->GetDataModelViewGroupPropertiesArraySize());
    EXPECT_TRUE(map->HasViewGroupProperty(2));
    EXPECT_FALSE(map->HasViewGroupProperty(3));
    // An index far past the end of the array (700 against 6 slots) is answered with false, just
    // like the empty slot 3 inside it.
    EXPECT_FALSE(map->HasViewGroupProperty(700));
    // Groups stand in index order among the map's children.
    m_pViewHost->SetValidViewCount(6);
    // The host's view count decides which groups are written. Index 5 needs a count of at least 6.
    const std::string text = ViewText(map);
    EXPECT_LT(text.find("ViewIndex=\"2\""), text.find("ViewIndex=\"5\""));
}

// The index is the group's one "ViewIndex" attribute: absent in a new group, set in place again,
// copied with the group and gone with the attribute.
TEST_F(MapViewStateTest, TheViewIndexIsTheGroupsOneAttributeSetInPlaceAndCopied)
{
    auto* group = static_cast<CktTopicViewGroupProperty*>(Track(CktTopicViewGroupProperty::New(m_pViewContext)));
    group->SetName(CktTopicViewGroupProperty::xmlElementNameCktTopicViewGroupProperty);
    const CktXmlName& name = CktViewGroupProperty::ViewIndexAttributeXmlName();
    // An absent attribute reads as index 0, so the value alone does not tell a new group from one
    // explicitly set to 0. The null attribute on the next line does.
    EXPECT_EQ(0u, group->GetArrayIndex());
    EXPECT_EQ(nullptr, group->GetAttribute(name));
    // Counted before the loop, so that each pass can show that setting the index adds exactly one
    // attribute the first time and none after that.
    const size_t attributes = std::as_const(*group).GetAttributeMap().GetCount();
    // The 0 comes after 7 to show that setting 0 writes ViewIndex="0" and does not remove the
    // attribute. The largest value shows that all 32 bits survive as unsigned decimal text.
    for (const uint32_t index : {4u, 7u, 0u, std::numeric_limits<uint32_t>::max()}) {
        SCOPED_TRACE(index);
        group->SetArrayIndex(index);
        EXPECT_EQ(index, group->GetArrayIndex());
        EXPECT_EQ(attributes + 1, std::as_const(*group).GetAttributeMap().GetCount());
        const std::string text = Utf8Of(group->WriteToXmlString(false, nullptr));
        EXPECT_NE(std::string::npos, text.find("ViewIndex=\"" + std::to_string(index) + "\"")) << text;
        auto* copy = static_cast<CktTopicViewGroupProperty*>(Track(group->Clone()));
        EXPECT_EQ(index, copy->GetArrayIndex());
        // For the largest index the sum wraps to 0, which is well defined for unsigned numbers and
        // still differs from the group's own index, so the check of independence holds in that
        // pass too.
        copy->SetArrayIndex(index + 1);
        EXPECT_EQ(index, group->GetArrayIndex());
    }
    group->GetAttribute(name)->Delete();
    EXPECT_EQ(0u, group->GetArrayIndex());
    // The name belongs to the class and not to the attribute object, so it stays a core name after
    // the attribute has been deleted.
    EXPECT_TRUE(group->IsCoreAttributeName(name));
}

// How the tree keeps the names' values, element by element in document order: 'h' where the
// element holds the value with no attribute object, 'a' where an attribute object does.
std::string KeptAs(CktXmlElement* element, const std::vector<CktXmlName>& names)
{
    // The element's own letters come first, in the order of the names, then those of its children.
    // The first letter is thus the root's if it has the value, and the length is the number of
    // values found in the tree.
    std::string kept;
    // The entries are looked up directly, because asking through GetAttributeMap or GetAttribute
    // would turn held values into attribute objects and so change what is being measured. A name
    // the element lacks adds no letter.
    for (const CktXmlName& name : names) {
        if (const CktXmlAttributeMap::CPair* entry = element->GetAttributeEntries().Lookup(name))
            kept += CktXmlAttributeMap::IsHeld(entry->m_value) ? 'h' : 'a';
    }
    // GetNextChild moves the position on, so it must be called once in each pass, for nodes that
    // are not elements too.
    for (POSITION pos = element->GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = element->GetNextChild(pos);
        if (node->IsElement())
            kept += KeptAs(static_cast<CktXmlElement*>(node), names);
    }
    return kept;
}

// "Gen" and "Dirty" of every object and property and the groups' "ViewIndex", read from a file,
// are held by their elements with no attribute object; written, copied, asked for as attributes
// and taken away they are the attributes they were. Values that could not be written back the
// same keep an attribute object.
TEST_F(MapViewStateTest, ChangeMarksAndViewIndexesReadFromAFileAreHeldByTheirElements)
{
    // The order matters below: names[0] is "Gen", names[1] is "Dirty" and names[2] is "ViewIndex".
    const std::vector<CktXmlName> names{CktDataModelObject::GenAttributeXmlName(), CktDataModelProperty::DirtyAttributeXmlName(),
                                        CktViewGroupProperty::ViewIndexAttributeXmlName()};
    CktMap* map = BuildWholeMap().map;
    const std::string text = ViewText(map);
    // Reads with full schema checking, so the changed texts further down must still be valid
    // documents.
    const auto read = [&](const std::string& xml) {
        return static_cast<CktMap*>(Track(CktXmlElement::ReadFromXmlString(m_pViewContext, CString(xml.c_str()),
                                                                          SchemaValidationFullChecking, nullptr)));
    };
    CktMap* back = read(text);
    const std::string kept = KeptAs(back, names);
    EXPECT_EQ(std::string::npos, kept.find('a')) << kept;
    // The letters differ between a built map and a read one, but their number must not: each value
    // written has to be found again in the tree.
    EXPECT_EQ(kept.size(), KeptAs(map, names).size());
    EXPECT_NE(std::string::npos, text.find("ViewIndex=\"1\""));
    EXPECT_EQ(text, ViewText(back));
    EXPECT_EQ(map->GetGenBitset(), back->GetGenBitset());
    EXPECT_EQ(map->GetDirtyBitset(), back->GetDirtyBitset());
    EXPECT_EQ(1u, back->GetViewGroupProperty(1, false)->GetArrayIndex());

    // A copy holds them too, and changes apart.
    auto* copy = static_cast<CktMap*>(Track(back->Clone()));
    EXPECT_EQ(kept, KeptAs(copy, names));
    EXPECT_EQ(text, ViewText(copy));
    // A new baseline changes the copy's "Gen" bits. If the copy shared its held values with the
    // source, the source's bits and text would change with it.
    copy->AddBaseline();
    EXPECT_NE(copy->GetGenBitset(), back->GetGenBitset());
    EXPECT_EQ(text, ViewText(back));

    // Asked for as attributes they become attribute objects, in the same order, with the same text.
    std::vector<CktXmlName> held;
    // The keys are gathered from the entries first. The GetAttributeMap call in the second loop
    // turns the held values into objects, so the order before it could not be read afterwards.
    for (POSITION pos = back->GetAttributeEntries().GetHeadPosition(); pos != nullptr;)
        held.push_back(back->GetAttributeEntries().GetNext(pos)->m_key);
    std::vector<CktXmlName> objects;
    for (POSITION pos = back->GetAttributeMap().GetHeadPosition(); pos != nullptr;)
        objects.push_back(back->GetAttributeMap().GetNext(pos)->m_value->GetName());
    EXPECT_EQ(held, objects);
    // The first letter is the root's "Gen", which the loop above has just turned into an attribute
    // object. The text must not show the difference.
    EXPECT_EQ('a', KeptAs(back, names).front());
    EXPECT_EQ(text, ViewText(back));
    CktXmlAttribute* index = back->GetViewGroupProperty(1, false)->GetAttribute(names[2]);
    ASSERT_NE(nullptr, index);
    EXPECT_EQ("1", Utf8Of(CString(index->WriteValue(nullptr))));
    // The group stays in slot 1 of the map's array when its attribute goes; only the index it
    // reports falls back to 0.
    index->Delete();
    EXPECT_EQ(0u, back->GetViewGroupProperty(1, false)->GetArrayIndex());

    // Values a held entry cannot keep, read or made by a change.
    struct Case {
        const char* name;
        std::string from, to, written;
    };
    // The lengths cover a whole attribute: Dirty=" is 7 characters, then 16 hex digits and the
    // closing quote make 24. For Gen=" it is 5 + 16 + 1 = 22. Both are the first in the text, so
    // replacing the first match below changes the same element they were taken from.
    const std::string mapDirty = text.substr(text.find("Dirty=\""), 24);
    const std::string mapGen = text.substr(text.find("Gen=\""), 22);
    // A value with the top bit set is written back as it was, but from an attribute object. Upper
    // case hex digits are read as well and are written in lower case, A4 as a4.
    for (const Case& c : {Case{"the top bit", mapDirty, "Dirty=\"8000000000000005\"", "Dirty=\"8000000000000005\""},
                          Case{"upper case", mapDirty, "Dirty=\"00000000000000A4\"", "Dirty=\"00000000000000a4\""}}) {
        SCOPED_TRACE(c.name);
        std::string xml = text;
        xml.replace(xml.find(c.from), c.from.size(), c.to);
        CktMap* odd = read(xml);
        EXPECT_EQ('a', KeptAs(odd, {names[1]}).front());
        EXPECT_NE(std::string::npos, ViewText(odd).find(c.written));
    }
    std::string xml = text;
    // The highest bit a held entry can keep is the one below the top, so 4000000000000000 is still
    // held after reading.
    xml.replace(xml.find(mapGen), mapGen.size(), "Gen=\"4000000000000000\"");
    CktMap* grown = read(xml);
    EXPECT_EQ('h', KeptAs(grown, {names[0]}).front());
    // The baseline moves the bits up by one and sets the lowest: 0x4000000000000000 becomes
    // 0x8000000000000001. That sets the top bit, so the value has to move from the held entry to
    // an attribute object while the map is in use.
    grown->AddBaseline();
    EXPECT_EQ(0x8000000000000001u, grown->GetGenBitset().GetValue());
    EXPECT_EQ('a', KeptAs(grown, {names[0]}).front());
    EXPECT_NE(std::string::npos, ViewText(grown).find("Gen=\"8000000000000001\""));
}

// The topic of the id in the tree; null when there is none.
CktTopic* FindTopic(CktXmlElement* element, const CktId& id)
{
    // The class is checked before the cast, since most calls arrive here with elements that are no
    // topics. The element itself is tried before its children, so the first match in document
    // order is returned.
    if (element->IsKindOf(&CktTopic::classCktTopic) && static_cast<CktTopic*>(element)->GetObjectId() == id)
        return static_cast<CktTopic*>(element);
    // Topics are nested inside other property elements, so the search goes down through every
    // element and not just through topics.
    for (POSITION pos = element->GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = element->GetNextChild(pos);
        if (CktTopic* found = node->IsElement() ? FindTopic(static_cast<CktXmlElement*>(node), id) : nullptr)
            return found;
    }
    return nullptr;
}

// Every object's "OId" and every text's "PlainText", read from a file, are kept by their members
// with no attribute object: written, copied, edited, set back from a copy as undo does, given a
// new id and asked for as attributes, they are what they were.
TEST_F(MapViewStateTest, IdsAndPlainTextsReadFromAFileAreKeptByTheirMembers)
{
    // The two names lie in different namespaces, the id in the core one and the text in the
    // application's. A lookup with the wrong namespace would find nothing and leave the letters
    // short.
    const std::vector<CktXmlName> names{CktXmlName(CString(ThoughtLoomCoreNamespaceUri), CString(OidAttributeName)),
                                        CktXmlName(CString(ThoughtLoomApplicationNamespaceUri), CString(PlainTextAttributeName))};
    const CktWholeMap whole = BuildWholeMap();
    // The ampersand and angle brackets must be escaped in the XML, so the comparisons below also
    // show that a kept text is escaped when written and unescaped when read.
    whole.main->GetTextProperty()->SetPlainText(CString(u"Main & <more>"));
    whole.deep->GetTextProperty()->SetPlainText(CString(u"Deep"));
    // This gives the map the one alignment that the last part of the test looks for and changes.
    whole.main->GetTextProperty()->m_textAlignment.SetValue(kTextAlignmentRight);
    const std::string text = ViewText(whole.map);
    auto* back = static_cast<CktMap*>(Track(CktXmlElement::ReadFromXmlString(m_pViewContext, CString(text.c_str()),
                                                                             SchemaValidationFullChecking, nullptr)));
    const std::string kept = KeptAs(back, names);
    EXPECT_EQ(std::string::npos, kept.find('a')) << kept;
    EXPECT_EQ(KeptAs(whole.map, names).size(), kept.size());
    // A fixed number guards against both maps losing the same values, which comparing their sizes
    // with each other would not show.
    EXPECT_EQ(12u, kept.size());
    EXPECT_EQ(text, ViewText(back));
    // Ids are written with the map, so this one finds the matching topic in the map read back and
    // in its copy.
    const CktId id = whole.main->GetObjectId();
    CktTopic* topic = FindTopic(back, id);
    ASSERT_NE(nullptr, topic);
    CktTextProperty* topicText = topic->GetTextProperty();
    const CString original = topicText->GetPlainText();
    EXPECT_EQ(Utf8Of(whole.main->GetTextProperty()->GetPlainText()), Utf8Of(original));
    EXPECT_FALSE(original.IsEmpty());

    // A copy keeps them in its own members, and changes apart.
    auto* copy = static_cast<CktMap*>(Track(back->Clone()));
    EXPECT_EQ(kept, KeptAs(copy, names));
    EXPECT_EQ(text, ViewText(copy));
    FindTopic(copy, id)->GetTextProperty()->SetPlainText(CString(u"Copied"));
    EXPECT_EQ(Utf8Of(original), Utf8Of(topicText->GetPlainText()));
    EXPECT_EQ(text, ViewText(back));

    // An edit stays in the member; the text set back from a copy made before, as undo does,
    // gives the document as read.
    auto* before = static_cast<CktTextProperty*>(Track(topicText->Clone()));
    topicText->SetPlainText(CString(u"Edited"));
    EXPECT_EQ(kept, KeptAs(back, names));
    EXPECT_NE(std::string::npos, ViewText(back).find("PlainText=\"Edited\""));
    // Equal text afterwards means that the change marks came back along with the string. With the
    // string alone restored, the marks left by the edit could still differ.
    topicText->SetFrom(before);
    EXPECT_EQ(kept, KeptAs(back, names));
    EXPECT_EQ(text, ViewText(back));

    // A new id likewise, and the old one again.
    CktId other;
    other.MakeUnique();
    // The topic can no longer be found by its old id from here on, so the pointer got earlier is
    // used to give it back.
    topic->InitializeObjectId(other);
    EXPECT_EQ(kept, KeptAs(back, names));
    EXPECT_EQ(nullptr, FindTopic(back, id));
    EXPECT_NE(text, ViewText(back));
    topic->InitializeObjectId(id);
    EXPECT_EQ(text, ViewText(back));

    // Asked for as attributes they become attribute objects with the same values and text.
    back->GetAttributeMap();
    EXPECT_EQ('a', KeptAs(back, names).front());
    auto* idAttribute = static_cast<CktXmlTypedAttribute*>(topic->GetAttribute(names[0]));
    ASSERT_NE(nullptr, idAttribute);
    // The attribute object points at the topic's own id member and holds no second copy, so the
    // two cannot come to differ.
    EXPECT_TRUE(idAttribute->HoldsValueAt(&topic->GetObjectId()));
    auto* textAttribute = static_cast<CktXmlTypedAttribute*>(topicText->GetAttribute(names[1]));
    ASSERT_NE(nullptr, textAttribute);
    EXPECT_EQ(Utf8Of(original), Utf8Of(CString(textAttribute->WriteValue(nullptr))));
    EXPECT_EQ(text, ViewText(back));
    EXPECT_EQ(id, topic->GetObjectId());
    // Because the value lives in the member, deleting the attribute must also clear the id from
    // the topic. Its Base64 form, as ids are written, may then appear nowhere in the text.
    idAttribute->Delete();
    EXPECT_FALSE(topic->HasObjectId());
    EXPECT_EQ(std::string::npos, ViewText(back).find(Utf8Of(CString(CktXmlBase64BinaryAttribute::Encode(id.GetBytes(), CktId::ByteCount)))));

    // Taken away through the member, a kept text leaves no entry behind.
    CktTopic* second = FindTopic(back, whole.deep->GetObjectId());
    ASSERT_NE(nullptr, second);
    EXPECT_EQ('h', KeptAs(second->GetTextProperty(), {names[1]}).front());
    // Going back to the default drops the topic's own text entirely. An entry left behind would be
    // written as an attribute with no value of its own.
    second->GetTextProperty()->SetPlainTextDefault();
    EXPECT_FALSE(second->GetTextProperty()->HasOwnPlainText());
    EXPECT_EQ("", KeptAs(second->GetTextProperty(), {names[1]}));

    // Values of the other simple classes likewise (an alignment, zoom factors); a text
    // read that an attribute keeps as it was keeps its object, a value read as absent goes (and
    // the zoom factor left empty with it).
    const std::vector<CktXmlName> others{
        CktXmlName(CString(ThoughtLoomApplicationNamespaceUri), CString(TextAlignmentAttributeName)),
        CktXmlName(CString(ThoughtLoomApplicationNamespaceUri), CString(ZoomFactorAttributeName))};
    const auto readBack = [&](const std::string& xml) {
        return static_cast<CktMap*>(Track(CktXmlElement::ReadFromXmlString(m_pViewContext, CString(xml.c_str()),
                                                                          SchemaValidationFullChecking, nullptr)));
    };
    // One letter for the alignment set above, then one for each of the two zoom factors, in
    // document order.
    EXPECT_EQ("hhh", KeptAs(readBack(text), others));
    struct Case {
        const char* name;
        std::string from, to, kept, dropped;
    };
    // The odd alignment stays in the file, so only its letter changes, from "hhh" to "ahh". The
    // zoom that is not a number leaves two letters, and its whole element is missing from the
    // written text even though it also carried a change mark.
    for (const Case& c : {Case{"an alignment of no known value", "\"urn:corvane:Right\"", "\"urn:test:Odd\"", "ahh", ""},
                          Case{"a zoom factor that is not a number", "\"1.500000\"", "\"NaN\"", "hh",
                               "<ap:ZoomFactor Dirty=\"0000000000000001\" ZoomFactor=\"NaN\"/>"}}) {
        SCOPED_TRACE(c.name);
        std::string xml = text;
        // The text to replace must be there: with no match, find gives npos and replace would
        // throw instead of failing the test with a message.
        ASSERT_NE(std::string::npos, xml.find(c.from));
        xml.replace(xml.find(c.from), c.from.size(), c.to);
        CktMap* odd = readBack(xml);
        EXPECT_EQ(c.kept, KeptAs(odd, others));
        // The changed input is itself the expected output, less the dropped element, so nothing
        // else in the document may differ after reading and writing.
        std::string expected = xml;
        if (!c.dropped.empty())
            expected.erase(expected.find(c.dropped), c.dropped.size());
        EXPECT_EQ(expected, ViewText(odd));
    }
}

TEST_F(MapViewStateTest, TheCacheObjectIsFreedWhenReplacedAndWithTheGroupButNotWhenGivenAgain)
{
    CktMap* map = NewMap();
    CktMapViewGroupProperty* group = map->GetViewGroupProperty(0, true);
    auto* first = new CktCountedCacheObject();
    group->SetViewCacheObject(first);
    // Giving the same object again must not free it, or the group would be left holding a dangling
    // pointer.
    group->SetViewCacheObject(first);
    EXPECT_EQ(1, CktCountedCacheObject::s_alive);
    EXPECT_EQ(first, group->GetViewCacheObject());
    group->SetViewCacheObject(new CktCountedCacheObject());
    // One object is alive both before and after the replacement, so this shows that the old one
    // was freed when the new one was taken.
    EXPECT_EQ(1, CktCountedCacheObject::s_alive);
    group->Delete();
    EXPECT_EQ(0, CktCountedCacheObject::s_alive);
}

TEST_F(MapViewStateTest, AViewGroupIsNeverEmptyAndKeepsItsDirtinessToItself)
{
    CktMap* map = NewDocumentMap();
    m_pViewHost->SetValidViewCount(1);
    // The group holds no property at all, yet it is written with its index, so the fact that the
    // view exists survives saving.
    map->GetViewGroupProperty(0, true);
    EXPECT_NE(std::string::npos, ViewText(map).find("<ap:MapViewGroup ViewIndex=\"0\"/>"));

    // Taken before the second group is made, so that neither making a group nor changing its zoom
    // may mark the map itself.
    const CktBitset before = map->GetDirtyBitset();
    map->GetViewGroupProperty(1, true)->GetZoomFactorProperty()->SetZoomFactor(1.5f);
    EXPECT_EQ(before, map->GetDirtyBitset());
}

TEST_F(MapViewStateTest, GroupsOfTheSameIndexReadFromAFileTakeTheNextFreeSlot)
{
    CktMap* map = NewMap();
    m_pViewHost->SetValidViewCount(1);
    map->GetViewGroupProperty(0, true);
    std::string text = ViewText(map);
    const std::string group = "<ap:MapViewGroup ViewIndex=\"0\"/>";
    // The second group claims index 0 as well. Its RowIndex of 7 tells the two apart once they
    // have been read.
    text.insert(text.find(group) + group.size(), "<ap:MapViewGroup ViewIndex=\"0\" RowIndex=\"7\"/>");
    auto* read = static_cast<CktMap*>(Track(CktXmlElement::ReadFromXmlString(m_pViewContext, CString(text.c_str()),
                                                                             SchemaValidationFullChecking, nullptr)));
    ASSERT_EQ(2u, read->GetDataModelViewGroupPropertiesArraySize());
    // The first in document order keeps slot 0 and the later one moves to slot 1, so neither group
    // is lost or overwrites the other.
    EXPECT_TRUE(read->GetViewGroupProperty(0, false)->m_rowIndex.IsNull());
    EXPECT_EQ(7u, read->GetViewGroupProperty(1, false)->m_rowIndex.GetValue());
    // Slot 1 is written only once the host counts two views. The text then carries the new index,
    // so the next reading finds no clash.
    m_pViewHost->SetValidViewCount(2);
    EXPECT_NE(std::string::npos, ViewText(read).find("<ap:MapViewGroup RowIndex=\"7\" ViewIndex=\"1\"/>"));
}

TEST_F(MapViewStateTest, TopicViewPropertiesAreMadeOnRequestAndCopiedWithTheGroup)
{
    auto* group = static_cast<CktTopicViewGroupProperty*>(Track(CktTopicViewGroupProperty::New(m_pViewContext)));
    group->GetCollapsedProperty()->m_collapsed.SetValue(true);
    group->GetVisibilityProperty()->m_faded.SetValue(true);
    // An explicit false is a value of its own and is written as such, unlike a value that was
    // never set.
    group->GetDataContainerVisibilityProperty()->m_collapsed.SetValue(false);
    EXPECT_TRUE(group->GetCollapsedProperty()->IsMergedInRange());
    EXPECT_TRUE(group->GetVisibilityProperty()->IsMergedInRange());
    const std::string text = Utf8Of(group->WriteToXmlString(false, nullptr));
    EXPECT_NE(std::string::npos, text.find("<ap:Collapsed Collapsed=\"true\"")) << text;
    EXPECT_NE(std::string::npos, text.find("Faded=\"true\"")) << text;
    EXPECT_NE(std::string::npos, text.find("<ap:DataContainerVisibility Collapsed=\"false\"")) << text;

    auto* copy = static_cast<CktTopicViewGroupProperty*>(Track(group->Clone()));
    EXPECT_TRUE(copy->GetCollapsedProperty()->m_collapsed.GetValue());
    EXPECT_TRUE(copy->GetVisibilityProperty()->m_faded.GetValue());
}

TEST_F(MapViewStateTest, TopicViewPropertiesReadFromAFileAreFoundUnderTheirOwnNames)
{
    CktWholeMap whole = BuildWholeMap();
    // Two children of one class under two names, and the visibility.
    auto* group = static_cast<CktTopicViewGroupProperty*>(whole.deep->GetViewGroupProperty(0, true));
    // The Find methods give null for a child that is missing, while the Get methods make it.
    // Looking first shows that the group starts without the three.
    EXPECT_EQ(nullptr, group->FindCollapsedProperty());
    EXPECT_EQ(nullptr, group->FindVisibilityProperty());
    EXPECT_EQ(nullptr, group->FindDataContainerVisibilityProperty());
    // "Collapsed" and the data container's visibility share one class and are told apart by
    // element name alone. They get opposite values, so that mixing them up would fail the checks.
    group->GetDataContainerVisibilityProperty()->m_collapsed.SetValue(true);
    group->GetVisibilityProperty()->m_faded.SetValue(true);
    group->GetCollapsedProperty()->m_collapsed.SetValue(false);
    const auto expectStates = [](CktTopicViewGroupProperty* states) {
        ASSERT_NE(nullptr, states);
        ASSERT_NE(nullptr, states->FindCollapsedProperty());
        ASSERT_NE(nullptr, states->FindDataContainerVisibilityProperty());
        ASSERT_NE(nullptr, states->FindVisibilityProperty());
        EXPECT_FALSE(states->FindCollapsedProperty()->m_collapsed.GetValue());
        EXPECT_TRUE(states->FindDataContainerVisibilityProperty()->m_collapsed.GetValue());
        EXPECT_TRUE(states->FindVisibilityProperty()->m_faded.GetValue());
        // Once a child exists, Get must return the same object as Find. A second one made beside
        // it would hide the value that was read.
        EXPECT_EQ(states->FindCollapsedProperty(), states->GetCollapsedProperty());
        EXPECT_EQ(states->FindDataContainerVisibilityProperty(), states->GetDataContainerVisibilityProperty());
        EXPECT_EQ(states->FindVisibilityProperty(), states->GetVisibilityProperty());
    };
    expectStates(group);

    const std::string text = ViewText(whole.map);
    auto* read = static_cast<CktMap*>(Track(CktXmlElement::ReadFromXmlString(m_pViewContext, CString(text.c_str()),
                                                                             SchemaValidationFullChecking, nullptr)));
    ASSERT_NE(nullptr, read);
    // The topic built as whole.deep lies three levels below the central one, so the path is walked
    // again in the map read back.
    CktTopic* deep = read->GetTopicProperty()->GetTopic()->GetFirstSubTopic()->GetFirstSubTopic()->GetFirstSubTopic();
    expectStates(static_cast<CktTopicViewGroupProperty*>(deep->GetViewGroupProperty(0, false)));
    // Asking made nothing: the map reads as it was written.
    EXPECT_EQ(text, ViewText(read));
    // The group of another view held only "Collapsed".
    auto* main = static_cast<CktTopicViewGroupProperty*>(read->GetTopicProperty()->GetTopic()->GetFirstSubTopic()->GetViewGroupProperty(1, false));
    ASSERT_NE(nullptr, main);
    ASSERT_NE(nullptr, main->FindCollapsedProperty());
    EXPECT_TRUE(main->FindCollapsedProperty()->m_collapsed.GetValue());
    EXPECT_EQ(nullptr, main->FindDataContainerVisibilityProperty());
    EXPECT_EQ(nullptr, main->FindVisibilityProperty());
}

TEST_F(MapViewStateTest, AMandatorySubTopicsVisibilityCarriesAnExplicitValue)
{
    auto* property = static_cast<CktSubTopicsVisibilityProperty*>(Track(CktSubTopicsVisibilityProperty::New(m_pViewContext)));
    EXPECT_TRUE(property->m_hidden.IsNull());
    // The call fills in false only where no value is set. The second call below must leave the
    // true alone, or a user's choice would be lost.
    property->ValidateMandatoryDefaultsProperty();
    ASSERT_FALSE(property->m_hidden.IsNull());
    EXPECT_FALSE(property->m_hidden.GetValue());
    property->m_hidden.SetValue(true);
    property->ValidateMandatoryDefaultsProperty();
    EXPECT_TRUE(property->m_hidden.GetValue());
}

TEST_F(MapViewStateTest, ZoomIsClampedSteppedAndIgnoresNotANumber)
{
    CktZoomFactorProperty* zoom = NewMap()->GetViewGroupProperty(0, true)->GetZoomFactorProperty();
    // With no zoom set the step starts from 0 and lands on 0.1, which is also the lower limit.
    zoom->ZoomIn();
    EXPECT_FLOAT_EQ(0.1f, zoom->m_zoomFactor.GetValue()) << "a zoom never set steps from 0";

    // Each case sets a start value and then calls one step through a member pointer. The steps
    // stay within 0.1 and 4: at either limit a further step changes nothing.
    struct Case {
        float start;
        void (CktZoomFactorProperty::*step)();
        float expected;
    };
    const Case cases[] = {
        {4.0f, &CktZoomFactorProperty::ZoomIn, 4.0f},
        {0.1f, &CktZoomFactorProperty::ZoomOut, 0.1f},
        {1.0f, &CktZoomFactorProperty::ZoomIn, 1.24f},
        {1.24f, &CktZoomFactorProperty::ZoomOut, 1.0f},
        {3.0f, &CktZoomFactorProperty::Zoom100, 1.0f},
    };
    for (const Case& c : cases) {
        zoom->SetZoomFactor(c.start);
        (zoom->*c.step)();
        EXPECT_FLOAT_EQ(c.expected, zoom->m_zoomFactor.GetValue()) << c.start;
    }
    // Infinity can be compared and so clamps to 4 like 9 does. It stands last on purpose: the
    // check after the loop expects the 4 it leaves behind.
    const std::pair<float, float> sets[] = {{0.05f, 0.1f}, {9.0f, 4.0f}, {-1.0f, 0.1f}, {2.5f, 2.5f},
                                            {std::numeric_limits<float>::infinity(), 4.0f}};
    for (const auto& [value, expected] : sets) {
        zoom->SetZoomFactor(value);
        EXPECT_FLOAT_EQ(expected, zoom->m_zoomFactor.GetValue()) << value;
    }
    // A NaN fails every comparison, so clamping alone could not handle it. Setting it is ignored
    // and the 4.0 stays.
    zoom->SetZoomFactor(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(4.0f, zoom->m_zoomFactor.GetValue());
}

TEST_F(MapViewStateTest, AZoomReadFromAFileIsClampedAndNotANumberReadsAsAbsent)
{
    CktMap* map = NewMap();
    m_pViewHost->SetValidViewCount(1);
    map->GetViewGroupProperty(0, true)->GetZoomFactorProperty()->SetZoomFactor(1.0f);
    const std::string text = ViewText(map);
    const std::string written = "ZoomFactor=\"1.000000\"";
    ASSERT_NE(std::string::npos, text.find(written)) << text;
    // The -1 stands for "absent" and cannot be mistaken for an expected zoom, since none lies
    // below 0.1. The others show the same limits as setting a value: 10 gives 4, 0.01 and -3 give
    // 0.1.
    const std::pair<const char*, float> cases[] = {{"NaN", -1.0f}, {"10", 4.0f}, {"0.01", 0.1f}, {"-3", 0.1f}, {"2", 2.0f}};
    for (const auto& [value, expected] : cases) {
        std::string changed = text;
        changed.replace(changed.find(written), written.size(), std::string("ZoomFactor=\"") + value + "\"");
        auto* read = static_cast<CktMap*>(Track(CktXmlElement::ReadFromXmlString(
            m_pViewContext, CString(changed.c_str()), SchemaValidationFullChecking, nullptr)));
        // For "NaN" the emptied zoom element was dropped on reading, so this call makes a new one,
        // whose value is null.
        CktZoomFactorProperty* zoom = read->GetViewGroupProperty(0, false)->GetZoomFactorProperty();
        if (expected < 0)
            EXPECT_TRUE(zoom->m_zoomFactor.IsNull()) << value;
        else
            EXPECT_FLOAT_EQ(expected, zoom->m_zoomFactor.GetValue()) << value;
    }
}

TEST_F(MapViewStateTest, ZoomScrollAndNotesWindowRecordNoRollbackDeltaAndNotifyOnce)
{
    CktMap* map = NewDocumentMap();
    // The host must be emitting deltas, or a rollback count of 0 would prove nothing.
    m_pViewHost->SetEmittingDeltas(true);
    CktMapViewGroupProperty* group = map->GetViewGroupProperty(0, true);
    struct Case {
        const char* name;
        CktDataModelValueProperty* property;
        std::function<void()> change;
    };
    // The properties are made before the loop, and the log and deltas are cleared at the start of
    // each case, so what is counted comes from the change alone.
    CktZoomFactorProperty* zoom = group->GetZoomFactorProperty();
    CktScrollPositionProperty* scroll = group->GetScrollPositionProperty();
    CktNotesWindowProperty* notes = map->GetNotesWindowProperty();
    const Case cases[] = {
        {"zoom", zoom, [zoom] { zoom->SetZoomFactor(2.0f); }},
        {"scroll", scroll, [scroll] { scroll->SetScrollOffset(10.0f, -4.5f); }},
        {"notes window", notes, [notes] { notes->SetVisible(true); }},
    };
    for (const Case& c : cases) {
        m_pViewHost->m_log.clear();
        m_pViewHost->ClearDeltas();
        c.change();
        // The whole log is compared, so a second notification would fail. Scrolling sets two
        // values, cx and cy, and must still report them as one change.
        EXPECT_EQ((std::vector<std::string>{"BeforeValuePropertyModified", "ValuePropertyModified"}), m_pViewHost->m_log)
            << c.name;
        EXPECT_EQ(0u, m_pViewHost->GetRollbackCount()) << c.name;
        EXPECT_FALSE(c.property->IsModifyingDocument()) << c.name;
        // The notes window is the exception: this check lets it pass either way, while zoom and
        // scroll must count as changes to a document that cannot be edited.
        EXPECT_TRUE(c.property->IsModifyingNonEditableDocument() || c.property == notes) << c.name;
    }
    EXPECT_FLOAT_EQ(10.0f, scroll->m_cx.GetValue());
    EXPECT_FLOAT_EQ(-4.5f, scroll->m_cy.GetValue());
    EXPECT_TRUE(notes->m_visible.GetValue());
}

// View state gives no default to anything below it: the map's zoom and scroll position are told
// to no topic, a topic's collapse and visibility only to itself (each topic told counts a
// change). Its other values still reach the topics below it.
TEST_F(MapViewStateTest, ViewStateIsToldToNoTopicBelowIt)
{
    const CktWholeMap whole = BuildWholeMap();
    CktMapViewGroupProperty* group = whole.map->GetViewGroupProperty(0, false);
    ASSERT_NE(nullptr, group);
    CktZoomFactorProperty* zoom = group->GetZoomFactorProperty();
    CktScrollPositionProperty* scroll = group->GetScrollPositionProperty();
    CktTopicViewGroupProperty* own = whole.main->GetTopicViewGroupProperty(0, true);
    CktCollapsedProperty* collapsed = own->GetCollapsedProperty();
    CktVisibilityProperty* visibility = own->GetVisibilityProperty();
    const struct {
        const char* what;
        std::function<void()> change;
        // By how much the change count must rise, which is the number of topics told.
        uint64_t told;
    } changes[] = {
        {"zoom in", [zoom] { zoom->ZoomIn(); }, 0},
        {"zoom out", [zoom] { zoom->ZoomOut(); }, 0},
        {"scroll", [scroll] { scroll->SetScrollOffset(12.0f, -3.0f); }, 0},
        {"collapse or expand", [collapsed] { collapsed->m_collapsed.SetValue(!collapsed->m_collapsed.GetValue()); }, 1},
        {"back", [collapsed] { collapsed->m_collapsed.SetValue(!collapsed->m_collapsed.GetValue()); }, 1},
        {"fade", [visibility] { visibility->m_faded.SetValue(true); }, 1},
    };
    for (const auto& c : changes) {
        // The count is shared and keeps growing, so only the difference across one change means
        // anything.
        const uint64_t before = CktTopicAncestryScope::GetChangeCount();
        c.change();
        EXPECT_EQ(before + c.told, CktTopicAncestryScope::GetChangeCount()) << c.what;
    }
    const uint64_t before = CktTopicAncestryScope::GetChangeCount();
    whole.main->GetTextProperty()->SetPlainText(CString(u"changed"));
    // The rise must be more than 1: the topic itself and at least one below it were told. This
    // shows that the zeros and ones above come from view state and not from a counter that stands
    // still.
    EXPECT_LT(before + 1, CktTopicAncestryScope::GetChangeCount());
}

TEST_F(MapViewStateTest, TheNotesWindowIsWrittenOnlyWhenTheStorageAsksForIt)
{
    CktMap* map = NewMap();
    map->GetNotesWindowProperty()->SetVisible(true);
    // A storage context leaves such properties out until it is told otherwise, which the first
    // check relies on.
    CktDataModelReadingWritingContext storage(nullptr, nullptr);
    EXPECT_EQ(std::string::npos, Utf8Of(map->WriteToXmlString(false, &storage)).find("NotesWindow"));
    storage.SetNonSerializablePropertiesEnabled(true);
    const std::string withStorage = Utf8Of(map->WriteToXmlString(false, &storage));
    EXPECT_NE(std::string::npos, withStorage.find("<ap:NotesWindow"));
    EXPECT_NE(std::string::npos, withStorage.find("Visible=\"true\""));
    // Outside a document's storage every property is written.
    EXPECT_NE(std::string::npos, ViewText(map).find("NotesWindow"));
    // Leaving the window out of the text does not remove it from the map.
    EXPECT_TRUE(map->HasNotesWindowProperty());
}

TEST_F(MapViewStateTest, AnElementWhoseChildrenAreAllLeftOutIsWrittenEmpty)
{
    auto* group = static_cast<CktTopicViewGroupProperty*>(Track(CktTopicViewGroupProperty::New(m_pViewContext)));
    group->SetName(CktTopicViewGroupProperty::xmlElementNameCktTopicViewGroupProperty);
    group->SetArrayIndex(0);
    CktCollapsedProperty* collapsed = group->GetCollapsedProperty();
    collapsed->m_collapsed.SetValue(true);
    // With this off, a storage that does not ask for such properties skips the child, although it
    // exists and has a value.
    collapsed->SetAlwaysSerializable(false);
    CktDataModelReadingWritingContext storage(nullptr, nullptr);
    const std::string text = Utf8Of(group->WriteToXmlString(false, &storage));
    EXPECT_EQ(std::string::npos, text.find("Collapsed")) << text;
    // The writer has to know that no child will be written before it closes the start tag. Going
    // by the number of children would give an open tag and an end tag with nothing between them.
    EXPECT_EQ(std::string::npos, text.find("</ap:TopicViewGroup>")) << text;
    EXPECT_NE(std::string::npos, text.find("/>")) << text;
}

}  // namespace
}  // namespace TlDataModelTest
