/*
 * Checks that names are kept as a pair of indexes into two tables, one of namespace URIs and one
 * of local names, and that comparing and hashing work on those indexes. The tables are reached
 * through static functions and outlast a single test, so apart from zero for empty text the checks
 * compare indexes with each other or with a lower limit.
 */
#include "CAtlMap.h"
#include "CRBMap.h"
#include "CString.h"
#include "CktXmlName.h"
#include "CktXmlNameElementTraits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CString Text(const std::string& utf8)
{
    return CString(utf8.c_str());
}

TEST(CktXmlNameTest, EmptyTextsInternAsZeroWithoutGrowingTheTables)
{
    // A new text shows where the table stands. If this probe gets 57, the second must get 58,
    // which proves that the empty lookups between them took no place. The second probe text must
    // not be interned anywhere earlier.
    const uint32_t before = CktXmlName::GetIndexOfLocalName(CString(u"name-test-probe-1"));
    EXPECT_EQ(CktXmlName::GetIndexOfNamespaceUri(CString()), 0u);
    EXPECT_EQ(CktXmlName::GetIndexOfLocalName(CString()), 0u);
    EXPECT_EQ(CktXmlName::GetIndexOfLocalName(CString(u"")), 0u);
    EXPECT_EQ(CktXmlName::GetIndexOfLocalName(CString(u"name-test-probe-2")), before + 1);
    const CktXmlName empty{CString(), CString()};
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(empty.GetLocalName().IsEmpty());
    EXPECT_TRUE(empty.GetNamespaceUri().IsEmpty());
}

TEST(CktXmlNameTest, InterningIsExactAndStable)
{
    const CktXmlName a(CString(u"urn:name-test"), CString(u"Topic"));
    const CktXmlName b(CString(u"urn:name-test"), CString(u"Topic"));
    // Case counts in both parts. The last name differs in its namespace only, so it shares the
    // local index: the two tables are independent.
    const CktXmlName lower(CString(u"urn:name-test"), CString(u"topic"));
    const CktXmlName otherNamespace(CString(u"URN:name-test"), CString(u"Topic"));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, lower);
    EXPECT_NE(a.GetNamespaceIndex(), otherNamespace.GetNamespaceIndex());
    EXPECT_EQ(a.GetLocalIndex(), otherNamespace.GetLocalIndex());
    EXPECT_EQ(a.GetLocalName().GetUTF8(), "Topic");
    EXPECT_EQ(a.GetNamespaceUri().GetUTF8(), "urn:name-test");
}

TEST(CktXmlNameTest, InternsTheCallersTextAsAnOwnedCopy)
{
    std::u16string buffer = u"volatile-name";
    const uint32_t index = CktXmlName::GetIndexOfLocalName(CString(buffer.c_str()));
    // The new text has the same 13 characters in length, so the buffer can be reused in place, and
    // a table that had kept the caller's pointer would show it.
    buffer.assign(u"overwritten!!");
    EXPECT_EQ(CktXmlName::GetLocalNameOfIndex(index).GetUTF8(), "volatile-name");
}

TEST(CktXmlNameTest, TablesGrowAndKeepEarlierIndexes)
{
    // Enough new texts to pass the first steps of both tables (32 URIs, 4096 local names).
    std::vector<uint32_t> namespaces;
    std::vector<uint32_t> locals;
    for (int i = 0; i < 40; ++i)
        namespaces.push_back(CktXmlName::GetIndexOfNamespaceUri(Text("urn:grow:" + std::to_string(i))));
    for (int i = 0; i < 5000; ++i)
        locals.push_back(CktXmlName::GetIndexOfLocalName(Text("grow" + std::to_string(i))));
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(CktXmlName::GetNamespaceUriOfIndex(namespaces[i]).GetUTF8(), "urn:grow:" + std::to_string(i));
        // Looking up the same text after the growth must give the old index and not a new entry.
        EXPECT_EQ(CktXmlName::GetIndexOfNamespaceUri(Text("urn:grow:" + std::to_string(i))), namespaces[i]);
    }
    // Zero is taken by the empty text, so forty new URIs reach at least index 40, or more if other
    // tests interned some before.
    EXPECT_GE(namespaces.back(), 40u);
    EXPECT_GE(locals.back(), 5000u);
    // Every 499th name is read, from 0 to 4990, which covers both sides of the step at 4096.
    for (int i = 0; i < 5000; i += 499)
        EXPECT_EQ(CktXmlName::GetLocalNameOfIndex(locals[i]).GetUTF8(), "grow" + std::to_string(i));
}

TEST(CktXmlNameElementTraitsTest, OrdersByLocalIndexThenNamespaceAndHashesAsSpecified)
{
    // The arguments are namespace index, then local index. Local 3 comes before 5 although
    // namespace 9 is greater than 1.
    EXPECT_LT(CktXmlNameElementTraits::CompareElementsOrdered(CktXmlName(9, 3), CktXmlName(1, 5)), 0);
    EXPECT_LT(CktXmlNameElementTraits::CompareElementsOrdered(CktXmlName(1, 7), CktXmlName(2, 7)), 0);
    EXPECT_GT(CktXmlNameElementTraits::CompareElementsOrdered(CktXmlName(2, 7), CktXmlName(1, 7)), 0);
    EXPECT_EQ(CktXmlNameElementTraits::CompareElementsOrdered(CktXmlName(2, 7), CktXmlName(2, 7)), 0);
    EXPECT_EQ(CktXmlNameElementTraits::Hash(CktXmlName(0, 5)), 5u);
    // The namespace index is shifted up by 20 bits, and its bits above the twelfth are mixed into
    // the local index. For 0x1000 the first part overflows 32 bits to zero and the second is 1 ^
    // 1, so that hash is 0.
    EXPECT_EQ(CktXmlNameElementTraits::Hash(CktXmlName(3, 5)), (3u << 20) | (0u ^ 5u));
    EXPECT_EQ(CktXmlNameElementTraits::Hash(CktXmlName(0x1000, 1)), (0x1000u << 20) | (1u ^ 1u));

    // An ordered map yields names in the order their local names were first interned.
    const CktXmlName late(CString(u"urn:order:a"), CString(u"order-zzz-first"));
    // Interned second although its text sorts first, and put into the map first. Only ordering by
    // index gives the values 1, 2.
    const CktXmlName early(CString(u"urn:order:b"), CString(u"order-aaa-second"));
    CRBMap<CktXmlName, int, CktXmlNameElementTraits> ordered;
    ordered.SetAt(early, 2);
    ordered.SetAt(late, 1);
    POSITION pos = ordered.GetHeadPosition();
    EXPECT_EQ(ordered.GetNext(pos)->m_value, 1);
    EXPECT_EQ(ordered.GetNext(pos)->m_value, 2);

    CAtlMap<CktXmlName, int, CktXmlNameElementTraits> hashed;
    hashed.SetAt(late, 1);
    // A name built anew from equal texts finds the entry, while the same local name in another
    // namespace does not.
    EXPECT_NE(hashed.Lookup(CktXmlName(CString(u"urn:order:a"), CString(u"order-zzz-first"))), nullptr);
    EXPECT_EQ(hashed.Lookup(CktXmlName(CString(u"urn:order:b"), CString(u"order-zzz-first"))), nullptr);
}

}  // namespace
