/*
 * Checks that CString works as a key and as an element in the hash map, the ordered map, the array
 * and the list. The first tests call the element traits directly, because a hash map finds a key
 * only when strings that compare equal also hash alike; the later tests drive the containers
 * themselves. Each test builds its own strings and containers, so no state passes from one to the
 * next.
 */
#include "CAtlArray.h"
#include "CAtlList.h"
#include "CAtlMap.h"
#include "CElementTraits.h"
#include "CRBMap.h"
#include "CString.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using StringTraits = CElementTraits<CString>;

TEST(AtlStringElementsTest, TraitsHashCompareAndOrderByContent)
{
    const CString fromUtf16(u"caf\u00e9 \U0001F600");
    // These bytes are the UTF-8 form of the text above, and the string after it is joined from two
    // pieces, so equal results show that neither the source encoding nor the way a string was
    // built matters.
    const CString fromUtf8("caf\xC3\xA9 \xF0\x9F\x98\x80");
    CString built(u"caf");
    built += CString(u"\u00e9 \U0001F600");
    EXPECT_EQ(StringTraits::Hash(fromUtf16), StringTraits::Hash(fromUtf8));
    EXPECT_EQ(StringTraits::Hash(fromUtf16), StringTraits::Hash(built));
    EXPECT_TRUE(StringTraits::CompareElements(fromUtf16, fromUtf8));
    EXPECT_EQ(0, StringTraits::CompareElementsOrdered(fromUtf16, built));

    EXPECT_EQ(StringTraits::Hash(CString()), StringTraits::Hash(CString(u"")));
    EXPECT_NE(StringTraits::Hash(CString(u"ab")), StringTraits::Hash(CString(u"ba")));
    EXPECT_FALSE(StringTraits::CompareElements(CString(u"Name"), CString(u"name")));  // case matters
    EXPECT_LT(StringTraits::CompareElementsOrdered(CString(u"a"), CString(u"b")), 0);
    EXPECT_GT(StringTraits::CompareElementsOrdered(CString(u"b"), CString(u"a")), 0);
}

TEST(AtlStringElementsTest, CanonicallyEquivalentKeysAreOneKey)
{
    // Compare finds these pairs equal, so a hash map must find one through the other.
    const std::pair<const char16_t*, const char16_t*> pairs[] = {
        {u"caf\u00e9", u"cafe\u0301"},    // precomposed and combining acute
        {u"\u212A", u"K"},                // Kelvin sign and its canonical decomposition
        {u"\u00c5ngstr\u00f6m", u"A\u030Angstro\u0308m"},
    };
    for (const auto& [first, second] : pairs) {
        const CString a(first), b(second);
        ASSERT_TRUE(StringTraits::CompareElements(a, b));
        EXPECT_EQ(StringTraits::Hash(a), StringTraits::Hash(b)) << b.GetUTF8();
        CAtlMap<CString, int> map;
        // The second SetAt must land on the entry made through the other spelling: the count stays
        // 1, and the first spelling then finds the value 2.
        map.SetAt(a, 1);
        map.SetAt(b, 2);
        EXPECT_EQ(1u, map.GetCount());
        EXPECT_EQ(2, map.Lookup(a)->m_value);
    }
}

TEST(AtlStringElementsTest, StringKeyedMaps)
{
    CAtlMap<CString, int> map;
    std::vector<CString> keys;
    for (int i = 0; i < 300; ++i)
        keys.push_back(CString(("key-" + std::to_string(i)).c_str()));
    for (int i = 0; i < 300; ++i)
        map.SetAt(keys[static_cast<size_t>(i)], i);
    EXPECT_EQ(300u, map.GetCount());
    // The key is built afresh, so the lookup has to succeed by content and not by sharing a buffer
    // with the stored key.
    for (int i = 0; i < 300; i += 7) {
        int value = -1;
        ASSERT_TRUE(map.Lookup(CString(("key-" + std::to_string(i)).c_str()), value));
        EXPECT_EQ(i, value);
    }
    EXPECT_EQ(nullptr, map.Lookup(CString(u"KEY-1")));
    EXPECT_TRUE(map.RemoveKey(CString(u"key-10")));
    EXPECT_EQ(299u, map.GetCount());

    CRBMap<CString, CString> ordered;
    // Five strings go in but "apple" comes twice, so four entries remain.
    for (const char16_t* text : {u"pear", u"apple", u"Zebra", u"fig", u"apple"})
        ordered.SetAt(CString(text), CString(text) + CString(u"!"));
    std::vector<std::string> walked;
    // GetNext returns the entry at pos and moves pos on, which is why the loop has no step of its
    // own.
    for (POSITION pos = ordered.GetHeadPosition(); pos != nullptr;) {
        const auto* pair = ordered.GetNext(pos);
        EXPECT_EQ(pair->m_key + CString(u"!"), pair->m_value);
        walked.push_back(pair->m_key.GetUTF8());
    }
    // Each neighbour sorts after the one before it by CString::Compare.
    ASSERT_EQ(4u, walked.size());
    for (size_t i = 1; i < walked.size(); ++i)
        EXPECT_LT(CString(walked[i - 1].c_str()).Compare(CString(walked[i].c_str())), 0) << walked[i];
}

TEST(AtlStringElementsTest, StringArraysAndLists)
{
    CAtlArray<CString> array;
    for (const char16_t* text : {u"b", u"d"})
        array.Add(CString(text));
    array.InsertAt(0, CString(u"a"));
    // The contents go from a,b,d to a,b,c,c,d; growing to index 6 gives a,b,c,c,d,(empty),a;
    // removing index 3 drops the second c.
    array.InsertAt(2, CString(u"c"), 2);
    array.SetAtGrow(6, array[0]);
    array.RemoveAt(3);
    std::string joined;
    for (size_t i = 0; i < array.GetCount(); ++i)
        joined += array[i].GetUTF8() + ",";
    EXPECT_EQ("a,b,c,d,,a,", joined);

    CAtlList<CString> list;
    list.AddTail(CString(u"x"));
    POSITION y = list.AddTail(CString("y"));
    list.AddTail(CString(u"x"));
    EXPECT_EQ(y, list.Find(CString(u"y")));
    // The head holds "x" as well, yet the tail is found: the search begins after the position it
    // is given.
    EXPECT_EQ(list.GetTailPosition(), list.Find(CString("x"), list.GetHeadPosition()));
    EXPECT_EQ(CString(u"x"), list.RemoveHead());
}

}  // namespace
