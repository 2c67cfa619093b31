/*
 * Checks that a document keeps handing out the same cache, that this cache does the same with its
 * external cache, and that both lead back to the document. Values set on them must read back
 * unchanged. The other tests look up classes by name at run time and compare the selection colours
 * with a fixed table.
 */
#include "ApplicationTestSupport.h"

#include "CRuntimeClass.h"
#include "CTime.h"
#include "CktDocument.h"
#include "CktDocumentCache.h"
#include "CktExternalDocumentCache.h"
#include "CktRGBAColor.h"

#include <gtest/gtest.h>

#include <memory>

namespace ThoughtLoomTest {

TEST(DocumentCache, OneCachePerDocumentWithOneExternalCacheAndTheClickPoint)
{
    std::unique_ptr<CktDocument> document(MakeMapDocument());
    CktDocumentCache* cache = document->GetDocumentCache();
    ASSERT_NE(nullptr, cache);
    EXPECT_EQ(cache, document->GetDocumentCache());
    EXPECT_EQ(document.get(), cache->GetDocument());
    // Nothing has set this flag yet, so a new cache starts with the layout of new views pending.
    EXPECT_TRUE(cache->GetNewViewsLayoutPending());

    CktExternalDocumentCache* external = cache->GetExternalDocumentCache();
    EXPECT_EQ(external, cache->GetExternalDocumentCache());
    EXPECT_EQ(document.get(), external->GetDocument());
    external->SetLocation(CString(u"/shared/plan"));
    external->SetValue(7);
    external->SetTime(CTime(1700000000.0));
    EXPECT_EQ(CString(u"/shared/plan"), external->GetLocation());
    EXPECT_EQ(7, external->GetValue());
    // A whole number of this size is exact in a double, so plain equality is enough. The same goes
    // for 12.5 and -3 as floats below.
    EXPECT_EQ(1700000000.0, static_cast<double>(external->GetTime().GetTime()));

    cache->SetLastEmptyMapClick(CktFloatPoint{12.5f, -3.0f});
    EXPECT_EQ(12.5f, cache->GetLastEmptyMapClick().x);
    EXPECT_EQ(-3.0f, cache->GetLastEmptyMapClick().y);
}

TEST(DocumentCache, TheNewClassesAreRegisteredByName)
{
    for (const char16_t* name : {u"CktDocumentCache", u"CktExternalDocumentCache", u"CktTopicBusinessDataCache",
                                 u"CktAutoDocument", u"CktNewDocumentCommand", u"CktOpenDocumentFromResourcesCommand"}) {
        const CRuntimeClass* record = CRuntimeClass::FromName(CString(name));
        EXPECT_NE(nullptr, record) << CString(name).GetUTF8();
    }
}

TEST(DocumentCache, SelectionColoursDependOnTheActiveFlagAlone)
{
    using Picker = CktRGBAColor (*)(bool, bool, bool);
    const struct {
        Picker picker;
        float active[3];
        float inactive[3];
    } cases[] = {
        {&CktDocumentCache::GetSelectionFillColor, {0.24f, 0.62f, 1.0f}, {0.72f, 0.72f, 0.72f}},
        {&CktDocumentCache::GetSelectionLineColor, {0.24f, 0.62f, 1.0f}, {0.72f, 0.72f, 0.72f}},
        {&CktDocumentCache::GetSelectionDarkColor, {0.0f, 0.34f, 0.68f}, {0.52f, 0.52f, 0.52f}},
        {&CktDocumentCache::GetSelectionLightColor, {0.64f, 0.82f, 1.0f}, {0.86f, 0.86f, 0.86f}},
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        // The values 0 to 7 give every mix of the three arguments. With flags 5 the call is
        // picker(true, false, true) and the active colour is expected; with flags 3 it is
        // picker(true, true, false) and the inactive one.
        for (int flags = 0; flags < 8; ++flags) {
            const bool active = (flags & 4) != 0;
            const CktRGBAColor colour = cases[i].picker((flags & 1) != 0, (flags & 2) != 0, active);
            const float* expected = active ? cases[i].active : cases[i].inactive;
            SCOPED_TRACE(testing::Message() << "picker " << i << " flags " << flags);
            EXPECT_FLOAT_EQ(expected[0], colour.GetRed());
            EXPECT_FLOAT_EQ(expected[1], colour.GetGreen());
            EXPECT_FLOAT_EQ(expected[2], colour.GetBlue());
            // Alpha is 1 in every case, so the table leaves it out.
            EXPECT_FLOAT_EQ(1.0f, colour.GetAlpha());
        }
    }
}

}  // namespace ThoughtLoomTest
