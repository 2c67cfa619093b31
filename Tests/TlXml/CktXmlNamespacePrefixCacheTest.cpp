/*
 * Checks the cache that ties namespace URIs to prefixes, and the writing and reading of names
 * through it. A URI can have a root prefix, a reserved prefix or be left unprefixed; looking up
 * one that has none issues a custom prefix and keeps it. Earlier registrations win over later
 * ones, so the order of calls in each test decides the result.
 */
#include "CktXmlName.h"
#include "CktXmlNamespacePrefixCache.h"
#include "TlXmlConstants.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::string U8(const CString& text)
{
    return text.GetUTF8();
}

std::string U8(const char16_t* text)
{
    return CString(text).GetUTF8();
}

class CktXmlNamespacePrefixCacheTest : public ::testing::Test {
protected:
    CktXmlNamespacePrefixCacheTest()
    {
        // Each test starts with a new cache in which xsi is already taken, so custom numbers begin
        // at cst0.
        m_cache.AddRootNamespacePrefix(CString(XmlSchemaInstanceNamespaceUri), CString(XmlSchemaInstanceNamespacePrefix));
    }
    CktXmlNamespacePrefixCache m_cache;
    const CString m_core{u"urn:prefix:core"};
    const CString m_other{u"urn:prefix:other"};
    const CString m_third{u"urn:prefix:third"};
};

TEST_F(CktXmlNamespacePrefixCacheTest, FirstRegistrationOfAUriWins)
{
    m_cache.AddRootNamespacePrefix(m_core, CString(u"cor"));
    m_cache.ReserveNamespacePrefix(m_core, CString(u"c2"));
    m_cache.ReserveUnprefixedNamespace(m_core);
    EXPECT_EQ(U8(m_cache.LookupNamespacePrefix(m_core)), "cor");
    EXPECT_FALSE(m_cache.IsNamespaceUnprefixed(m_core));

    // The same rule the other way round: once the URI is unprefixed, a later prefix is ignored.
    // The count of zero also shows that the c2 offered above was not stored.
    m_cache.ReserveUnprefixedNamespace(m_other);
    m_cache.ReserveNamespacePrefix(m_other, CString(u"oth"));
    EXPECT_TRUE(m_cache.IsNamespaceUnprefixed(m_other));
    EXPECT_EQ(m_cache.GetReservedNamespacePrefixes().GetCount(), 0u);
}

TEST_F(CktXmlNamespacePrefixCacheTest, CustomPrefixesAreIssuedInOrderAndKept)
{
    // A lookup is not a pure read: it issues the next number and stores it, so the third call gets
    // cst0 again. The direct issue below uses up cst2 without tying it to a URI, and the count
    // stays at two.
    EXPECT_EQ(U8(m_cache.LookupNamespacePrefix(m_core)), "cst0");
    EXPECT_EQ(U8(m_cache.LookupNamespacePrefix(m_other)), "cst1");
    EXPECT_EQ(U8(m_cache.LookupNamespacePrefix(m_core)), "cst0");
    EXPECT_EQ(U8(m_cache.IssueNextCustomNamespacePrefix()), "cst2");
    EXPECT_EQ(m_cache.GetReservedNamespacePrefixes().GetCount(), 2u);
}

TEST_F(CktXmlNamespacePrefixCacheTest, NoTwoUrisEverShareAPrefix)
{
    // A prefix held by one URI is refused to another, in either map.
    m_cache.AddRootNamespacePrefix(m_core, CString(u"p"));
    // Each of these calls is refused, the last for its empty prefix. Both URIs are then still
    // without a prefix, and the order of the lookups gives them cst0 and cst1.
    m_cache.AddRootNamespacePrefix(m_other, CString(u"p"));
    m_cache.ReserveNamespacePrefix(m_third, CString(u"p"));
    m_cache.ReserveNamespacePrefix(m_third, CString(u"xsi"));
    m_cache.ReserveNamespacePrefix(m_third, CString());
    EXPECT_EQ(U8(m_cache.LookupNamespacePrefix(m_core)), "p");
    EXPECT_EQ(U8(m_cache.LookupNamespacePrefix(m_other)), "cst0");
    EXPECT_EQ(U8(m_cache.LookupNamespacePrefix(m_third)), "cst1");

    // A custom number already taken by a document's declaration is passed over.
    CktXmlNamespacePrefixCache cache;
    cache.ReserveNamespacePrefix(m_core, CString(u"cst0"));
    EXPECT_EQ(U8(cache.LookupNamespacePrefix(m_other)), "cst1");
    EXPECT_EQ(U8(cache.LookupNamespacePrefix(m_core)), "cst0");

    // So every prefix of both maps names one URI.
    const CktXmlNamespacePrefixCache::CktPrefixMap* maps[] = {&m_cache.GetRootNamespacePrefixes(),
                                                              &m_cache.GetReservedNamespacePrefixes()};
    std::set<std::string> prefixes;
    // A prefix used twice would enter the set once but be counted twice. The cache now holds xsi,
    // p, cst0 and cst1, so both numbers should be four.
    size_t count = 0;
    for (const auto* map : maps) {
        for (POSITION pos = map->GetHeadPosition(); pos != nullptr; ++count)
            prefixes.insert(U8(map->GetNext(pos)->m_value));
    }
    EXPECT_EQ(prefixes.size(), count);
}

TEST_F(CktXmlNamespacePrefixCacheTest, WritesNamesWithTheirPrefixes)
{
    m_cache.AddRootNamespacePrefix(m_core, CString(u"cor"));
    m_cache.ReserveUnprefixedNamespace(m_other);
    const CktXmlName topic(m_core, CString(u"Topic"));
    EXPECT_EQ(U8(m_cache.WriteName(topic, true)), "cor:Topic");
    // With false the name is written bare even though its URI has a prefix.
    EXPECT_EQ(U8(m_cache.WriteName(topic, false)), "Topic");
    // A name without a namespace, or in an unprefixed one, gets neither a prefix nor a colon.
    EXPECT_EQ(U8(m_cache.WriteName(CktXmlName(CString(), CString(u"plain")), true)), "plain");
    EXPECT_EQ(U8(m_cache.WriteName(CktXmlName(m_other, CString(u"Body")), true)), "Body");
    // Writing issues a custom prefix just as a lookup does, and the lookup after it must return
    // the same one.
    EXPECT_EQ(U8(m_cache.WriteName(CktXmlName(m_third, CString(u"New")), true)), "cst0:New");
    EXPECT_EQ(U8(m_cache.LookupNamespacePrefix(m_third)), "cst0");
}

TEST_F(CktXmlNamespacePrefixCacheTest, ReadsPrefixedText)
{
    m_cache.AddRootNamespacePrefix(m_core, CString(u"cor"));
    m_cache.ReserveNamespacePrefix(m_other, CString(u"oth"));
    // Reading has to search both the root and the reserved prefixes, since cor and oth were
    // registered in different ways.
    EXPECT_EQ(m_cache.ReadName(CString(u"cor:Topic")), CktXmlName(m_core, CString(u"Topic")));
    EXPECT_EQ(m_cache.ReadName(CString(u"oth:Body")), CktXmlName(m_other, CString(u"Body")));
    EXPECT_EQ(m_cache.ReadName(CString(u"xsi:type")),
              CktXmlName(CString(XmlSchemaInstanceNamespaceUri), CString(XmlTypeAttributeName)));
    // An unknown prefix is dropped without an error: the local name is kept and the namespace is
    // empty, as it is for text without a colon.
    EXPECT_EQ(m_cache.ReadName(CString(u"unknown:Thing")), CktXmlName(CString(), CString(u"Thing")));
    EXPECT_EQ(m_cache.ReadName(CString(u"Bare")), CktXmlName(CString(), CString(u"Bare")));
}

}  // namespace
