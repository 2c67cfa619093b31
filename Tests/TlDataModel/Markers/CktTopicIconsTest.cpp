// Topic icons and their pictures: adding without duplicates, insertion and removal with the
// pictures kept in step, lookups, the pictures' index by signature, the host's image cache,
// the "ico/" parts of an archive, and undo and redo of each kind of icon edit.
#include "CMemFile.h"
#include "CktCustomIcon.h"
#include "CktCustomIconImageDataProperty.h"
#include "CktIconsGroupProperty.h"
#include "CktIconsProperty.h"
#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktStockIcon.h"
#include "CktSubTopicsProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicProperty.h"
#include "CktXmlContext.h"
#include "CktXmlException.h"
#include "Markers/MarkerTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

// Runs edits on one topic, whose icon list and picture group are separate objects joined by the
// icon signature. The list holds the order and the signatures, the group holds the image data, and
// the list's edits must keep the group in step. Icons() writes both as one short text, so one
// comparison shows a wrong order as well as a missing picture.
class TopicIconsTest : public MarkerTest {
protected:
    void SetUp() override
    {
        // The base class provides the topic, so its SetUp has to run before the two pointers are
        // taken.
        MarkerTest::SetUp();
        m_pIcons = m_pTopic->GetIconsProperty();
        m_pGroup = m_pTopic->GetIconsGroupProperty();
    }
    // The icons as "s<type>" and "c<picture tag>" (the tag of the picture the group holds,
    // "?" when it holds none).
    std::string Icons()
    {
        std::string text;
        for (uint32_t i = 0; i < m_pIcons->GetIconsCount(); ++i) {
            // The output values are declared inside the loop, so nothing found for one icon
            // carries over to the next.
            EktIconType type = kIconTypeUnknown;
            CktIconSignature signature;
            // A lookup for the wrong kind of icon answers false, so trying stock first and custom
            // second settles the kind at each position.
            if (m_pIcons->FindStockIconAt(i, type)) {
                text += "s" + std::to_string(type) + " ";
            } else if (m_pIcons->FindCustomIconAt(i, signature)) {
                CktCustomIconImageDataProperty* picture = m_pGroup->FindCustomIconImageData(signature);
                // The qualified call reads the picture's own data. The unqualified one may answer
                // with the host's cached image, whose tag ends in "-copy".
                text += picture != nullptr ? "c" + AsPicture(picture->CktImageDataProperty::GetImageObject(true))->m_tag + " " : "c? ";
            }
        }
        return text;
    }
    // The signature is derived from the picture, so adding the same picture twice counts as the
    // same icon. The index matters only when insert is true.
    uint32_t AddCustom(CktFakePicture& picture, bool insert = false, uint32_t index = 0)
    {
        return m_pIcons->AddCustomIconImageObject(SignatureOf(picture), kImageTypeIconImage, &picture, insert, index);
    }

    // Both pointers belong to the topic and are only borrowed here.
    CktIconsProperty* m_pIcons = nullptr;
    CktIconsGroupProperty* m_pGroup = nullptr;
    CktFakePicture m_sun{"sun", 5.0f, 5.0f};
    CktFakePicture m_comet{"comet", 1.0f, 6.0f};
};

// Goes through each way of adding, then repeats two icons already shown with recording switched
// on, to prove that nothing moves.
TEST_F(TopicIconsTest, IconsAreAppendedOrInsertedAndAnIconShownAlreadyChangesNothing)
{
    EXPECT_EQ(0u, m_pIcons->AddStockIcon(kIconTypeFlagRed, false, 0));
    EXPECT_EQ(1u, AddCustom(m_star));
    // Without insert the index 7 is ignored, and the icon lands at 2, the end of the list.
    EXPECT_EQ(2u, m_pIcons->AddStockIcon(kIconTypeKey, false, 7));
    EXPECT_EQ(3u, AddCustom(m_moon));
    EXPECT_EQ(0u, m_pIcons->AddStockIcon(kIconTypeCheck, true, 0));
    EXPECT_EQ(5u, AddCustom(m_sun, true, 99));  // past the end: appended
    // Four appends gave flag, star, key, moon. Inserting the check at 0 moved each of them up by
    // one, and the sun went to position 5, the length of the list at that moment.
    EXPECT_EQ("s62 s17 cstar s52 cmoon csun ", Icons());
    EXPECT_EQ(3u, m_pGroup->GetCustomIconImageDataCount());

    m_pMapHost->ClearDeltas();
    m_pMapHost->SetEmittingDeltas(true);
    Host()->m_heard.clear();
    // The clone count shows whether a picture was copied on the way, even if the copy was dropped
    // again.
    const int savedBefore = Host()->m_clones;
    // For an icon already shown the index passed in comes back, not the icon's position: the key
    // stands at 3 and the call returns 4, the moon stands at 4 and the next call returns 9.
    EXPECT_EQ(4u, m_pIcons->AddStockIcon(kIconTypeKey, true, 4));
    EXPECT_EQ(9u, AddCustom(m_moon, false, 9));
    m_pMapHost->SetEmittingDeltas(false);
    EXPECT_EQ(0u, m_pMapHost->GetRollbackCount());
    EXPECT_TRUE(Host()->m_heard.empty());
    EXPECT_EQ(savedBefore, Host()->m_clones);
    EXPECT_EQ(3u, m_pGroup->GetCustomIconImageDataCount());
    EXPECT_EQ("s62 s17 cstar s52 cmoon csun ", Icons());
}

// Checks what each lookup gives on a miss, which differs: zero for an index, false with the output
// untouched, the unknown-icon image for a position, and null for a kind.
TEST_F(TopicIconsTest, LookupsFindTheFirstMatchAndAnswerZeroForNone)
{
    m_pIcons->AddStockIcon(kIconTypeFlagRed, false, 0);
    AddCustom(m_star);
    EXPECT_TRUE(m_pIcons->HasStockIcon(kIconTypeFlagRed));
    EXPECT_FALSE(m_pIcons->HasStockIcon(kIconTypeKey));
    // Zero is returned both for no match and for a match at the front, as the next check shows.
    // Only HasStockIcon tells them apart.
    EXPECT_EQ(0u, m_pIcons->GetStockIconIndex(kIconTypeKey));
    EXPECT_EQ(0u, m_pIcons->GetStockIconIndex(kIconTypeFlagRed));
    EXPECT_EQ(1u, m_pIcons->GetCustomIconIndex(SignatureOf(m_star)));
    EXPECT_FALSE(m_pIcons->HasCustomIcon(SignatureOf(m_moon)));

    // Starts with a type that is not in the list, so a lookup that wrote to it despite failing
    // would be noticed.
    EktIconType type = kIconTypeBomb;
    CktIconSignature signature;
    EXPECT_FALSE(m_pIcons->FindStockIconAt(1, type));
    EXPECT_EQ(kIconTypeBomb, type);
    EXPECT_FALSE(m_pIcons->FindCustomIconAt(0, signature));
    EXPECT_FALSE(m_pIcons->FindCustomIconAt(2, signature));

    EXPECT_EQ(&Host()->m_stock, m_pIcons->GetIconImageObjectAt(0));
    EXPECT_EQ("star-copy", AsPicture(m_pIcons->GetIconImageObjectAt(1))->m_tag);
    // Position 2 is past the two icons, and the answer is the image for an unknown custom icon, so
    // drawing code gets an image for that position too.
    EXPECT_EQ(&Host()->m_unknownCustom, m_pIcons->GetIconImageObjectAt(2));
    EXPECT_EQ(&Host()->m_stock, m_pIcons->GetIconImageObjectForStockIcon(kIconTypeFlagRed));
    EXPECT_EQ(nullptr, m_pIcons->GetIconImageObjectForStockIcon(kIconTypeKey));
    EXPECT_EQ(nullptr, m_pIcons->GetIconImageObjectForCustomIcon(SignatureOf(m_moon)));
}

// The order matters to listeners: they hear of the changed list first, and the picture goes after
// that.
TEST_F(TopicIconsTest, RemovingACustomIconRemovesItsPictureAfterTheListChanged)
{
    m_pIcons->AddStockIcon(kIconTypeFlagRed, false, 0);
    AddCustom(m_star);
    AddCustom(m_moon);
    Host()->m_heard.clear();
    m_pIcons->RemoveIconAt(1);
    EXPECT_EQ("s17 cmoon ", Icons());
    // Calling front on an empty vector is undefined, so the test has to stop here if nothing was
    // heard.
    ASSERT_FALSE(Host()->m_heard.empty());
    EXPECT_EQ("changed Icons", Host()->m_heard.front());
    EXPECT_EQ(1u, m_pGroup->GetCustomIconImageDataCount());
    // The moon's picture was second in the group and moves up to index 0 when the star's is
    // removed.
    EXPECT_EQ(0u, m_pGroup->GetCustomIconImageDataAt(0)->GetArrayIndex());

    Host()->m_heard.clear();
    m_pIcons->RemoveIconAt(0);  // a stock icon: pictures stay
    m_pIcons->RemoveIconAt(5);  // none there: nothing
    // Two calls but one message: the position past the end is ignored without a notification.
    EXPECT_EQ((std::vector<std::string>{"changed Icons"}), Host()->m_heard);
    EXPECT_EQ(1u, m_pGroup->GetCustomIconImageDataCount());

    AddCustom(m_star);
    m_pIcons->AddStockIcon(kIconTypeKey, false, 0);
    Host()->m_heard.clear();
    m_pIcons->RemoveAllIcons();
    EXPECT_EQ(0u, m_pIcons->GetIconsCount());
    EXPECT_EQ(0u, m_pGroup->GetCustomIconImageDataCount());
    EXPECT_EQ("changed Icons", Host()->m_heard.front());
    // The whole map is searched, so picture data left behind anywhere in it would show up.
    EXPECT_EQ(std::string::npos, XmlText(m_pMap).find("CustomIconImageData"));
}

// List and group can get out of step, and both sides must put up with it: an icon whose picture is
// absent, and a removal for a picture that was never there.
TEST_F(TopicIconsTest, ACustomIconWithoutItsPictureDrawsAsUnknownAndRemovesNothing)
{
    // A list copied without pictures, as SetFrom does.
    CktTopic* other = Central(m_pMap)->AddSubTopic(nullptr);
    AddCustom(m_star);
    other->GetIconsProperty()->SetFrom(m_pIcons);
    CktIconsGroupProperty* otherGroup = other->GetIconsGroupProperty();
    EXPECT_EQ(0u, otherGroup->GetCustomIconImageDataCount());
    EXPECT_EQ(&Host()->m_unknownCustom, other->GetIconsProperty()->GetIconImageObjectAt(0));
    // Removing the icon also asks for its picture to go, which must do no harm when the group has
    // none.
    other->GetIconsProperty()->RemoveIconAt(0);
    EXPECT_EQ(0u, other->GetIconsProperty()->GetIconsCount());
    m_pGroup->RemoveCustomIconImageObject(SignatureOf(m_moon));
    // The star's picture is still there, since the request named another signature.
    EXPECT_EQ(1u, m_pGroup->GetCustomIconImageDataCount());
}

// A clone brings its pictures along, unlike SetFrom, and its group must find them by signature
// without any having been added through the group.
TEST_F(TopicIconsTest, ACopiedTopicFindsThePicturesOfItsIcons)
{
    AddCustom(m_star);
    AddCustom(m_moon);
    auto* copy = static_cast<CktTopic*>(m_pTopic->Clone());
    Track(copy);
    CktIconsGroupProperty* group = copy->GetIconsGroupProperty();
    ASSERT_NE(nullptr, group->FindCustomIconImageData(SignatureOf(m_moon)));
    EXPECT_EQ("moon", AsPicture(group->FindCustomIconImageData(SignatureOf(m_moon))->CktImageDataProperty::GetImageObject(true))->m_tag);
    // A picture deleted behind the group's back is no longer found.
    group->FindCustomIconImageData(SignatureOf(m_star))->Delete();
    EXPECT_EQ(nullptr, group->FindCustomIconImageData(SignatureOf(m_star)));
    // The deletion must drop only the entry of the deleted picture; the moon is still found.
    EXPECT_NE(nullptr, group->FindCustomIconImageData(SignatureOf(m_moon)));
}

// Signatures can change after a picture was added, so a lookup has to follow the present value and
// not the one used when adding.
TEST_F(TopicIconsTest, ThePicturesAreFoundByTheirPresentSignature)
{
    const CktIconSignature star = SignatureOf(m_star);
    const CktIconSignature other = SignatureOfBytes("other");
    // Goes straight to the group, so no icon in the list refers to this picture.
    m_pGroup->AddCustomIconImageObject(star, kImageTypeIconImage, &m_star);
    CktCustomIconImageDataProperty* first = m_pGroup->FindCustomIconImageData(star);
    ASSERT_NE(nullptr, first);
    first->SetIconSignature(other);
    EXPECT_EQ(nullptr, m_pGroup->FindCustomIconImageData(star));
    EXPECT_EQ(first, m_pGroup->FindCustomIconImageData(other));

    // Two pictures of one signature: the later is found, and after its removal the earlier.
    m_pGroup->AddCustomIconImageObject(other, kImageTypeIconImage, &m_moon);
    CktCustomIconImageDataProperty* second = m_pGroup->FindCustomIconImageData(other);
    EXPECT_NE(first, second);
    // Only one picture goes per call, the later one that the lookup had returned.
    m_pGroup->RemoveCustomIconImageObject(other);
    EXPECT_EQ(first, m_pGroup->FindCustomIconImageData(other));
    // A null signature takes the picture out of the lookup, although the picture itself remains in
    // the group.
    first->SetIconSignatureNull();
    EXPECT_EQ(nullptr, m_pGroup->FindCustomIconImageData(other));
}

// Follows one picture from its encoded bytes to the host's cache, then checks replacement, a
// missing entry and the cache's ownership of its images.
TEST_F(TopicIconsTest, TheHostCachesOneImagePerSignature)
{
    CktCustomIconImageDataProperty* picture = CktCustomIconImageDataProperty::New(m_pMapContext);
    Track(picture);
    const CktIconSignature signature = SignatureOf(m_sun);
    picture->SetIconSignature(signature);
    // The bytes are set directly, so the picture has to decode them before it can give an image.
    CktXmlByteArray bytes;
    const std::string encoded = m_sun.Encode();
    for (char c : encoded)
        bytes.Add(static_cast<unsigned char>(c));
    picture->SetData(bytes);
    picture->m_imageType.SetValue(kImageTypeIconImage);

    // The first request returns the image decoded from the picture's own data. By the next line
    // the host holds a separate copy under the signature, and later requests return that copy.
    CObject* own = picture->GetImageObject(false);
    EXPECT_EQ("sun", AsPicture(own)->m_tag);
    CObject* cached = Host()->GetCustomIconImageObjectForIconSignature(signature);
    EXPECT_EQ("sun-copy", AsPicture(cached)->m_tag);
    EXPECT_EQ(cached, picture->GetImageObject(false));

    // A later store replaces the entry; storing a picture keeps what is cached.
    auto* replacement = new CktFakePicture("replacement", 1.0f, 1.0f);
    Host()->SetCustomIconImageObjectForIconSignature(signature, replacement);
    // The picture now stores the star, but the cache still answers with the replacement for this
    // signature. The custom type text is dropped, because the image type given is a plain icon.
    picture->SetImageObject(kImageTypeIconImage, &m_star, CString(u"ignored"));
    EXPECT_EQ(replacement, Host()->GetCustomIconImageObjectForIconSignature(signature));
    EXPECT_TRUE(picture->m_customImageType.GetValue().IsEmpty());
    EXPECT_EQ(nullptr, Host()->GetCustomIconImageObjectForIconSignature(SignatureOfBytes("none")));

    // The host deletes what it cached, replaced entries included, when it goes.
    struct CountedPicture : CktFakePicture {
        explicit CountedPicture(int& alive) : CktFakePicture("counted", 1.0f, 1.0f), m_alive(alive) { ++m_alive; }
        ~CountedPicture() override { --m_alive; }
        int& m_alive;
    };
    int alive = 0;
    // A host of its own, so the test can delete it and watch what goes with it.
    auto* host = new CktMarkerTestHost();
    host->SetCustomIconImageObjectForIconSignature(signature, new CountedPicture(alive));
    // The second store under the same signature does not delete the first image at once. The count
    // of 3 shows this, and it keeps pointers handed out earlier valid until the host is deleted.
    host->SetCustomIconImageObjectForIconSignature(signature, new CountedPicture(alive));
    host->SetCustomIconImageObjectForIconSignature(SignatureOfBytes("other"), new CountedPicture(alive));
    EXPECT_EQ(3, alive);
    delete host;
    EXPECT_EQ(0, alive);
}

// Three custom icons on two topics show two different pictures. The archive must hold one part for
// each picture, and each topic must get its own picture back on reading.
TEST_F(TopicIconsTest, EqualPicturesShareOnePartUnderIcoAndAreReadBack)
{
    CktTopic* second = Central(m_pMap)->AddSubTopic(nullptr);
    AddCustom(m_star);
    m_pIcons->AddStockIcon(kIconTypeKey, false, 0);
    second->GetIconsProperty()->AddCustomIconImageObject(SignatureOf(m_star), kImageTypeIconImage, &m_star, false, 0);
    second->GetIconsProperty()->AddCustomIconImageObject(SignatureOf(m_moon), kImageTypeIconImage, &m_moon, false, 0);
    const std::string written = XmlText(m_pMap);
    EXPECT_NE(std::string::npos, written.find("xsi:type=\"ap:StockIcon\"")) << written;
    EXPECT_NE(std::string::npos, written.find("xsi:type=\"ap:CustomIcon\"")) << written;

    ExpectSameMapFromArchive(m_pMap);
    std::string star = "ico/";
    // Builds the expected part name from the signature: two upper-case digits per byte in byte
    // order, with a dash before bytes 4, 6, 8 and 10, which gives groups of 8, 4, 4, 4 and 12
    // digits.
    for (size_t i = 0; i < CktIconSignature::ByteCount; ++i) {
        // Two digits and the terminating zero.
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", SignatureOf(m_star).GetBytes()[i]);
        star += (i == 4 || i == 6 || i == 8 || i == 10 ? "-" : "") + std::string(hex);
    }
    star += ".ico";
    // The null password writes a plain archive; the other run must give the same parts with the
    // longer suffix.
    for (const char* password : {static_cast<const char*>(nullptr), "secret"}) {
        SCOPED_TRACE(password != nullptr ? "protected" : "plain");
        CMemFile archive;
        CktTestDocumentStorage::SaveArchive(m_pMap, m_pMapHost, m_pMapContext, &archive, password);
        std::vector<std::string> icoEntries;
        for (const std::string& entry : CktTestDocumentStorage::ListEntries(archive)) {
            if (entry.rfind("ico/", 0) == 0)
                icoEntries.push_back(entry.substr(0, entry.find('|')));
        }
        const std::string suffix = password != nullptr ? ".zencr" : "";
        // The three entries are the folder itself, the star and the moon. A star stored once per
        // topic would make four.
        ASSERT_EQ(3u, icoEntries.size());
        // The folder entry comes first and carries no suffix, even in a protected archive.
        EXPECT_EQ("ico/", icoEntries[0]);
        EXPECT_TRUE(std::find(icoEntries.begin(), icoEntries.end(), star + suffix) != icoEntries.end()) << star;

        auto* read = dynamic_cast<CktMap*>(OpenWithMarkerHost(archive, password));
        ASSERT_NE(nullptr, read);
        CktTopic* readFirst = read->GetTopicProperty()->GetTopic()->GetSubTopicsProperty()->GetTopicCollection()->GetHead();
        CktTopic* readSecond = read->GetTopicProperty()->GetTopic()->GetSubTopicsProperty()->GetTopicCollection()->GetTail();
        // The qualified calls decode what was read from the archive, so an image cached by the
        // host cannot hide a part that was not loaded.
        EXPECT_EQ("star", AsPicture(readFirst->GetIconsGroupProperty()->FindCustomIconImageData(SignatureOf(m_star))->CktImageDataProperty::GetImageObject(true))->m_tag);
        EXPECT_EQ("star", AsPicture(readSecond->GetIconsGroupProperty()->FindCustomIconImageData(SignatureOf(m_star))->CktImageDataProperty::GetImageObject(true))->m_tag);
        EXPECT_EQ("moon", AsPicture(readSecond->GetIconsGroupProperty()->FindCustomIconImageData(SignatureOf(m_moon))->CktImageDataProperty::GetImageObject(true))->m_tag);
    }

    // Without custom icons there is no "ico/".
    m_pIcons->RemoveAllIcons();
    // Both topics have to be cleared, since either one's icons would keep a picture part in the
    // archive.
    second->GetIconsProperty()->RemoveAllIcons();
    CMemFile plain;
    CktTestDocumentStorage::SaveArchive(m_pMap, m_pMapHost, m_pMapContext, &plain);
    for (const std::string& entry : CktTestDocumentStorage::ListEntries(plain))
        EXPECT_NE(0u, entry.rfind("ico/", 0)) << entry;
}

// Adding refuses a repeated icon, but reading must not drop one, or the document would change just
// by being opened and saved.
TEST_F(TopicIconsTest, AListReadWithTheSameStockIconTwiceIsKept)
{
    m_pIcons->AddStockIcon(kIconTypeKey, false, 0);
    m_pIcons->AddStockIcon(kIconTypeCheck, false, 0);
    std::string text = XmlText(m_pMap);
    const std::string check = "urn:corvane:Check";
    // A list with the same icon twice cannot be built through AddStockIcon, so the second icon's
    // type is changed in the text.
    text.replace(text.find(check), check.size(), "urn:corvane:Key");
    CMemFile file;
    file.Write(text.data(), static_cast<unsigned>(text.size()));
    file.SeekToBegin();
    CktXmlContext* context = nullptr;
    auto* read = dynamic_cast<CktMap*>(CktTestDocumentStorage::OpenRaw(&file, MakeMapHost(), context));
    TrackContext(context);
    Track(read);
    ASSERT_NE(nullptr, read);
    CktIconsProperty* icons = read->GetTopicProperty()->GetTopic()->GetSubTopicsProperty()->GetTopicCollection()->GetHead()->GetIconsProperty();
    EXPECT_EQ(2u, icons->GetIconsCount());
    EXPECT_EQ(0u, icons->GetStockIconIndex(kIconTypeKey));
    // Compared with the edited text, which also shows that both icons are written back in place.
    EXPECT_EQ(text, XmlText(read));
}

// Without its type attribute the reader cannot tell which kind of icon to create, and it must
// throw instead of guessing or skipping the element.
TEST_F(TopicIconsTest, AnIconOrIconMarkerWithoutItsKindIsRefusedAsADamagedDocument)
{
    m_pIcons->AddStockIcon(kIconTypeKey, false, 0);
    Legend()->AddStockIconMarker(CString(u"Key"), kIconTypeKey);
    // Each element is tried with and without schema validation, so the refusal must not depend on
    // the schemas being checked.
    const struct {
        const char* element;
        bool validating;
    } cases[] = {
        {"<ap:Icon xsi:type=\"ap:StockIcon\"", true},
        {"<ap:Icon xsi:type=\"ap:StockIcon\"", false},
        {"<ap:IconMarker xsi:type=\"ap:StockIconMarker\"", true},
        {"<ap:IconMarker xsi:type=\"ap:StockIconMarker\"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.element) + (c.validating ? ", validating" : ""));
        // Written afresh for each case, so each text has only one damaged element.
        std::string text = XmlText(m_pMap);
        const std::string from(c.element);
        const size_t at = text.find(from);
        ASSERT_NE(std::string::npos, at);
        // Keeps the text up to the first space, so "<ap:Icon" stays and the type attribute goes.
        // Any attributes after it are left alone.
        text.replace(at, from.size(), from.substr(0, from.find(' ')));
        CMemFile file;
        file.Write(text.data(), static_cast<unsigned>(text.size()));
        file.SeekToBegin();
        CktMapModelHost* host = MakeMapHost();
        host->SetSchemaSwitches(c.validating, c.validating, c.validating, c.validating);
        CktXmlContext* context = nullptr;
        CktXmlElement* read = nullptr;
        EXPECT_THROW(read = CktTestDocumentStorage::OpenRaw(&file, host, context), CktXmlException);
        // The context may have been set before the exception, so it is tracked after the throw.
        // The element is still null then, and is set only if the expected exception did not come.
        TrackContext(context);
        Track(read);
    }
}

// Each edit is passed as a function, so that the helper decides when it runs and can compare the
// map around it.
TEST_F(TopicIconsTest, UndoThenRedoOfEachKindOfIconEdit)
{
    m_pIcons->AddStockIcon(kIconTypeFlagRed, false, 0);
    AddCustom(m_star);
    AddCustom(m_moon);
    m_pIcons->AddStockIcon(kIconTypeKey, false, 0);
    // The list starts as flag, star, moon, key, so positions 1 and 2 are the first and last custom
    // icons and position 0 is a stock icon.
    const struct {
        const char* name;
        std::function<void()> edit;
    } edits[] = {
        {"append stock", [&] { m_pIcons->AddStockIcon(kIconTypeCheck, false, 0); }},
        {"insert stock", [&] { m_pIcons->AddStockIcon(kIconTypeBomb, true, 1); }},
        {"append custom", [&] { AddCustom(m_sun); }},
        {"insert custom", [&] { AddCustom(m_comet, true, 0); }},
        {"remove first custom", [&] { m_pIcons->RemoveIconAt(1); }},
        {"remove last custom", [&] { m_pIcons->RemoveIconAt(2); }},
        {"remove stock", [&] { m_pIcons->RemoveIconAt(0); }},
        {"remove all", [&] { m_pIcons->RemoveAllIcons(); }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        ExpectUndoAndRedo(m_pMap, e.edit);
        // The pictures stay reachable by signature.
        EXPECT_EQ(m_pIcons->HasCustomIcon(SignatureOf(m_star)), m_pGroup->FindCustomIconImageData(SignatureOf(m_star)) != nullptr);
    }
}

}  // namespace
}  // namespace TlDataModelTest
