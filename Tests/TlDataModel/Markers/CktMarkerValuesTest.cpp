// Marker values and set options: the change protocol of a value, the options' defaults that
// apply only after reading, markers read without a name, and the icon signature's text form.
#include "CMemFile.h"
#include "CktCustomIconImageDataProperty.h"
#include "CktFillColorMarker.h"
#include "CktFillColorMarkerCollection.h"
#include "CktFillColorMarkersProperty.h"
#include "CktFillColorProperty.h"
#include "CktIconMarkersSet.h"
#include "CktIconMarkersSetCollection.h"
#include "CktIconMarkersSetOptionsProperty.h"
#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktNameProperty.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityMarkerCollection.h"
#include "CktTaskPriorityProperty.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelMarkersSetCollection.h"
#include "CktTextLabelMarkersSetOptionsProperty.h"
#include "Markers/MarkerTestSupport.h"

#include <string>

namespace TlDataModelTest {
namespace {

using MarkerValuesTest = MarkerTest;

// The map's XML read back with a text replaced; a text ending in "..." stands for itself and
// everything after it to the end of its element.
CktMap* ReadEdited(CktMap* map, std::string from, const std::string& to, CktDataModelHost* host, CktXmlContext*& context)
{
    // Serializing afresh on each call keeps edits apart: only the returned copy carries the
    // change, and the caller's map stays as it was.
    std::string text = XmlText(map);
    // A search text of exactly "..." is taken literally, because the mark needs at least one
    // character before it.
    const bool toEnd = from.size() > 3 && from.compare(from.size() - 3, 3, "...") == 0;
    if (toEnd)
        from.resize(from.size() - 3);
    // The first occurrence is the one edited, so callers pick a text that is unique in the map. If
    // it is missing, the expectation fails but the unedited text is still opened, and the caller
    // gets a map back.
    const size_t at = text.find(from);
    EXPECT_NE(std::string::npos, at) << from;
    // With the "..." mark the cut runs from the match through the next "/>", including those two
    // characters. This fits elements that close themselves; an element with children would be cut
    // at its first self-closing child.
    if (at != std::string::npos)
        text.replace(at, toEnd ? text.find("/>", at) + 2 - at : from.size(), to);
    CMemFile file;
    file.Write(text.data(), static_cast<unsigned>(text.size()));
    // Writing leaves the file position at the end, and the reader starts from the current
    // position.
    file.SeekToBegin();
    // A root that is not a map becomes null here, so callers assert on the result before using it.
    // The context comes back through the reference and has to be tracked by the caller as well.
    return dynamic_cast<CktMap*>(CktTestDocumentStorage::OpenRaw(&file, host, context));
}

// Two outcomes of SetValue are compared. Writing the value already held leaves no notification and
// no rollback entry, while writing to a null value counts as a change even when the new value
// equals what the null one reads as.
TEST_F(MarkerValuesTest, AValueEqualToTheOneHeldChangesNothingButAnAbsentOneIsCreated)
{
    CktTaskPriorityMarker* marker = Legend()->AddTaskPriorityMarker(CString(u"p"), kTaskPriorityPrio3);
    CktTaskPriorityProperty* priority = marker->GetTaskPriorityProperty();
    // Building the legend is not part of the check, so its deltas are dropped before emitting
    // starts and its notifications just after.
    m_pMapHost->ClearDeltas();
    m_pMapHost->SetEmittingDeltas(true);
    Host()->m_heard.clear();
    priority->m_taskPriority.SetValue(kTaskPriorityPrio3);
    EXPECT_TRUE(Host()->m_heard.empty());
    EXPECT_EQ(0u, m_pMapHost->GetRollbackCount());

    // A new options element holds false without an attribute: setting false creates it.
    CktIconMarkersSetOptionsProperty* options = Legend()->AddIconMarkersSet(CString(u"s"))->GetIconMarkersSetOptionsProperty();
    // Null and false are separate states: GetValue reports false for the absent attribute, and
    // only IsNull tells the two apart.
    EXPECT_TRUE(options->m_mutuallyExclusive.IsNull());
    EXPECT_FALSE(options->m_mutuallyExclusive.GetValue());
    // Adding the set above was itself heard and recorded, as deltas are being emitted. Both
    // records are emptied so that the counts below belong to the one SetValue call.
    Host()->m_heard.clear();
    m_pMapHost->ClearDeltas();
    options->m_readOnly.SetValue(false);
    m_pMapHost->SetEmittingDeltas(false);
    EXPECT_FALSE(options->m_readOnly.IsNull());
    EXPECT_EQ((std::vector<std::string>{"changed IconMarkersSetOptions"}), Host()->m_heard);
    // One write gives one notification, named after the owning element and not the attribute, and
    // one rollback entry.
    EXPECT_EQ(1u, m_pMapHost->GetRollbackCount());
}

// The defaults are seen only by removing attributes from written XML and reading it again. Each
// set gets one explicit value first, which puts a distinct attribute text into the XML for the
// cases to replace.
TEST_F(MarkerValuesTest, OptionsTakeTheirDefaultsOnlyWhenRead)
{
    CktIconMarkersSet* icons = Legend()->AddIconMarkersSet(CString(u"icons"));
    icons->GetIconMarkersSetOptionsProperty()->m_readOnly.SetValue(true);
    CktTextLabelMarkersSet* labels = Legend()->AddTextLabelMarkersSet(CString(u"labels"));
    labels->GetTextLabelMarkersSetOptionsProperty()->m_mutuallyExclusive.SetValue(false);
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        bool iconExclusive;
        bool iconReadOnly;
        bool labelExclusive;
    };
    // Each case edits one attribute and leaves the other set's as written. In the first, ReadOnly
    // is cut from the icon options, so they read as exclusive true and read-only false, while the
    // label options keep their written false. In the third, the label options fall back to true
    // and the icon options keep read-only true.
    const Case cases[] = {
        {"icon options without attributes", " ReadOnly=\"true\"", "", true, false, false},
        {"icon options with exclusive false", " ReadOnly=\"true\"", " MutuallyExclusive=\"false\"", false, false, false},
        {"label options without attribute", " MutuallyExclusive=\"false\"", "", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CktXmlContext* context = nullptr;
        CktMap* read = ReadEdited(m_pMap, c.from, c.to, MakeMapHost(), context);
        // Context and map are tracked before the assertion, because a failing ASSERT leaves the
        // test at once.
        TrackContext(context);
        Track(read);
        ASSERT_NE(nullptr, read);
        CktMarkersSetGroupProperty* legend = read->GetMarkersSetGroupProperty();
        CktIconMarkersSetOptionsProperty* iconOptions = legend->GetIconMarkersSets()->GetHead()->GetIconMarkersSetOptionsProperty();
        CktTextLabelMarkersSetOptionsProperty* labelOptions =
            legend->GetTextLabelMarkersSets()->GetHead()->GetTextLabelMarkersSetOptionsProperty();
        EXPECT_EQ(c.iconExclusive, iconOptions->m_mutuallyExclusive.GetValue());
        EXPECT_EQ(c.iconReadOnly, iconOptions->m_readOnly.GetValue());
        EXPECT_EQ(c.labelExclusive, labelOptions->m_mutuallyExclusive.GetValue());
        // The defaults are stored as real values during reading. After that an attribute missing
        // from the XML can no longer be told from a written one by IsNull.
        EXPECT_FALSE(iconOptions->m_mutuallyExclusive.IsNull() || iconOptions->m_readOnly.IsNull() ||
                     labelOptions->m_mutuallyExclusive.IsNull());
    }
}

// Covers a marker at both ends of its life: freshly made with nothing set, and read from XML whose
// name element has been cut out.
TEST_F(MarkerValuesTest, AMarkerReadWithoutNameHasAnEmptyNameAndAValueChildFromTheStart)
{
    Legend()->AddFillColorMarker(CString(u"Red"), 0xFFFF0000u);
    // A new marker has its value child before any value is set, and writes it.
    CktFillColorMarker* bare = CktFillColorMarker::New(m_pMapContext);
    Track(bare);
    EXPECT_NE(std::string::npos, XmlText(bare).find("<ap:FillColor")) << XmlText(bare);

    CktXmlContext* context = nullptr;
    // The trailing "..." removes the whole name element, whatever attributes follow Name. The
    // colour element beside it is untouched, which is why the colour is still expected below.
    CktMap* read = ReadEdited(m_pMap, "<ap:Name Dirty=\"0000000000000001\" Name=\"Red\"...", "", MakeMapHost(), context);
    TrackContext(context);
    Track(read);
    ASSERT_NE(nullptr, read);
    CktFillColorMarker* readMarker = read->GetMarkersSetGroupProperty()->GetFillColorMarkers()->GetHead();
    // The name property can be used even though no element was read for it; its value is an empty
    // string.
    EXPECT_TRUE(readMarker->GetNameProperty()->m_name.GetValue().IsEmpty());
    EXPECT_EQ(0xFFFF0000u, readMarker->GetFillColorProperty()->m_fillColor.GetValue());
    // Reading must not invent a name element, so the marker is written back without one.
    EXPECT_EQ(std::string::npos, XmlText(readMarker).find("<ap:Name")) << XmlText(readMarker);
    EXPECT_EQ(nullptr, readMarker->GetSelectableSelfOrParentDataModelObject());
}

// The text form is fixed at 24 characters: 16 bytes make five groups of three, or 20 characters,
// and the last byte takes four more with two padding signs.
TEST_F(MarkerValuesTest, TheSignatureTextIsTheBase64OfItsSixteenBytes)
{
    CktIconSignature zero;
    EXPECT_EQ("AAAAAAAAAAAAAAAAAAAAAA==", Utf8Of(CString(zero)));
    // The application's signature of the bytes "abc": their CRC-32 352441C2, little-endian.
    const CktIconSignature abc = SignatureOfBytes("abc");
    EXPECT_EQ("wkEkNQAAAAAAAAAAAAAAAA==", Utf8Of(CString(abc)));
    // With the other twelve bytes zero, the hash equals the first four bytes read as a
    // little-endian number: C2 41 24 35 gives 352441C2.
    EXPECT_EQ(0x352441C2u, abc.Hash());
    // Text and signature have to convert both ways without loss, for the all-zero signature too.
    for (const CktIconSignature& signature : {zero, abc, SignatureOfBytes("xyz")}) {
        const CString text(signature);
        EXPECT_EQ(24, text.GetLength());
        EXPECT_TRUE(CktIconSignature(text) == signature);
    }
    // A text of more than 16 bytes gives the all-zero signature, a shorter one zero bytes after it.
    EXPECT_TRUE(CktIconSignature(CString(u"AQEBAQEBAQEBAQEBAQEBAQEBAQE=")) == zero);
    // Four characters decode to three bytes, 1, 2 and 3; bytes 3 to 15 are filled with zero.
    const CktIconSignature shortOne(CString(u"AQID"));
    EXPECT_EQ(1, shortOne.GetBytes()[0]);
    EXPECT_EQ(3, shortOne.GetBytes()[2]);
    EXPECT_EQ(0, shortOne.GetBytes()[3]);
    EXPECT_EQ(0, shortOne.GetBytes()[15]);

    // Equal hashes are still told apart; byte 15 counts.
    CktIconSignature a = zero;
    CktIconSignature b = zero;
    // Taken as four 32-bit words, a is 1, 1, 0, 0 and b is 0, 0, 1, 1. Hash gives the same result
    // for both, so it cannot stand in for a comparison.
    a.GetBytes()[0] = 1;
    a.GetBytes()[4] = 1;
    b.GetBytes()[8] = 1;
    b.GetBytes()[12] = 1;
    EXPECT_EQ(a.Hash(), b.Hash());
    CAtlMap<CktIconSignature, int> map;
    map.SetAt(a, 1);
    map.SetAt(b, 2);
    int found = 0;
    EXPECT_TRUE(map.Lookup(b, found) && found == 2);
    CktIconSignature last = zero;
    last.GetBytes()[15] = 1;
    EXPECT_FALSE(last == zero);
}

// The part name is built from the signature alone, so no image data is needed here. Its digits
// follow the byte order, C2 41 24 35, and not the number 352441C2 that Hash returns for the same
// signature.
TEST_F(MarkerValuesTest, APictureIsStoredUnderTheGuidOfItsSignature)
{
    CktCustomIconImageDataProperty* picture = CktCustomIconImageDataProperty::New(m_pMapContext);
    Track(picture);
    picture->SetIconSignature(SignatureOfBytes("abc"));
    EXPECT_EQ("ico/C2412435-0000-0000-0000-000000000000.ico", Utf8Of(picture->CreateUniqueFileName(false)));
    // The flag only appends a suffix. The GUID stays the same, and the name check below accepts
    // the suffixed form.
    EXPECT_EQ("ico/C2412435-0000-0000-0000-000000000000.ico.zencr", Utf8Of(picture->CreateUniqueFileName(true)));
    EXPECT_TRUE(CktCustomIconImageDataProperty::IsIconPartFileName(picture->CreateUniqueFileName(true)));
    // Each name breaks one part of the pattern: no GUID after the folder, a wrong extension, a
    // wrong folder, and a last digit that is not hexadecimal.
    for (const char16_t* name : {u"ico/../etc/passwd", u"ico/C2412435-0000-0000-0000-000000000000.bin",
                                 u"bin/C2412435-0000-0000-0000-000000000000.ico", u"ico/C2412435-0000-0000-0000-00000000000G.ico"})
        EXPECT_FALSE(CktCustomIconImageDataProperty::IsIconPartFileName(CString(name))) << Utf8Of(CString(name));
}

}  // namespace
}  // namespace TlDataModelTest
