/*
 * Loads bundled images by name and keeps the pointers for the life of the process. Fixed images
 * sit in a static slot of their own getter; priority, percentage and icon images sit in maps of
 * one shared store. The icon table links types to bundle names, and loading it also fills a map
 * from image signature back to type. Fetching an icon or matching a signature loads the whole
 * table first. The caches hand out the pointers they keep, so callers must not delete them.
 */
#include "CktStockImages.h"

#include "CAtlMap.h"
#include "CString.h"
#include "CktGraphicsImage.h"
#include "CktIconSignature.h"

#include <cstring>

namespace StockImagesDetail {

// Ties an icon type to the name of its image in the bundle.
struct IconRow {
    EktIconType type;
    const char16_t* name;
};

// Both the loading and the name lookup walk this table, so a type needs a row here to get an image
// and a signature.
const IconRow kIconRows[] = {
    {kIconTypeUnknown, u"unknown"},
    {kIconTypeSmileyHappy, u"smiley-happy"},
    {kIconTypeSmileyNeutral, u"smiley-neutral"},
    {kIconTypeSmileySad, u"smiley-sad"},
    {kIconTypeSmileyAngry, u"smiley-angry"},
    {kIconTypeSmileyScreaming, u"smiley-screaming"},
    {kIconTypeClock, u"clock"},
    {kIconTypeCalendar, u"calendar"},
    {kIconTypeLetter, u"letter"},
    {kIconTypeEmail, u"email"},
    {kIconTypeMailbox, u"mailbox"},
    {kIconTypeMegaphone, u"megaphone"},
    {kIconTypeHouse, u"house"},
    {kIconTypeRolodex, u"rolodex"},
    {kIconTypeDollar, u"dollar"},
    {kIconTypeEuro, u"euro"},
    {kIconTypeFlagRed, u"flag-red"},
    {kIconTypeFlagBlue, u"flag-blue"},
    {kIconTypeFlagGreen, u"flag-green"},
    {kIconTypeFlagBlack, u"flag-black"},
    {kIconTypeFlagOrange, u"flag-orange"},
    {kIconTypeFlagYellow, u"flag-yellow"},
    {kIconTypeFlagPurple, u"flag-purple"},
    {kIconTypeTrafficLightsRed, u"traffic-lights-red"},
    {kIconTypeMarker1, u"marker1"},
    {kIconTypeMarker2, u"marker2"},
    {kIconTypeMarker3, u"marker3"},
    {kIconTypeMarker4, u"marker4"},
    {kIconTypeMarker5, u"marker5"},
    {kIconTypeMarker6, u"marker6"},
    {kIconTypeMarker7, u"marker7"},
    {kIconTypeResource1, u"resource1"},
    {kIconTypeResource2, u"resource2"},
    {kIconTypePadlockLocked, u"padlock-locked"},
    {kIconTypePadlockUnlocked, u"padlock-unlocked"},
    {kIconTypeArrowUp, u"arrow-up"},
    {kIconTypeArrowRight, u"arrow-right"},
    {kIconTypeTwoEndArrow, u"two-end-arrow"},
    {kIconTypePhone, u"phone"},
    {kIconTypeCellphone, u"cellphone"},
    {kIconTypeCamera, u"camera"},
    {kIconTypeFax, u"fax"},
    {kIconTypeStop, u"stop"},
    {kIconTypeExclamationMark, u"exclamation-mark"},
    {kIconTypeQuestionMark, u"question-mark"},
    {kIconTypeThumbsUp, u"thumbs-up"},
    {kIconTypeOnHold, u"on-hold"},
    {kIconTypeHourglass, u"hourglass"},
    {kIconTypeEmergency, u"emergency"},
    {kIconTypeNoEntry, u"no-entry"},
    {kIconTypeBomb, u"bomb"},
    {kIconTypeKey, u"key"},
    {kIconTypeGlasses, u"glasses"},
    {kIconTypeJudgeHammer, u"judge-hammer"},
    {kIconTypeRocket, u"rocket"},
    {kIconTypeScales, u"scales"},
    {kIconTypeRedo, u"redo"},
    {kIconTypeLightbulb, u"lightbulb"},
    {kIconTypeCoffeeCup, u"coffee-cup"},
    {kIconTypeTwoFeet, u"two-feet"},
    {kIconTypeMeeting, u"meeting"},
    {kIconTypeCheck, u"check"},
    {kIconTypeNote, u"note"},
    {kIconTypeThumbsDown, u"thumbs-down"},
    {kIconTypeArrowLeft, u"arrow-left"},
    {kIconTypeArrowDown, u"arrow-down"},
    {kIconTypeBook, u"book"},
    {kIconTypeMagnifyingGlass, u"magnifying-glass"},
    {kIconTypeBrokenConnection, u"broken-connection"},
    {kIconTypeInformation, u"information"},
    {kIconTypeFolder, u"folder"},
};

// Process-wide and never freed, so that no image is released at exit while someone still draws.
struct Store {
    // Keyed by the priority value; a null entry records that no image was found.
    CAtlMap<int32_t, CktGraphicsImage*> priorities;
    // Keyed by the step from 0 to 8, not by the percentage, so that all percentages of one step
    // share an image.
    CAtlMap<int32_t, CktGraphicsImage*> percentages;
    CAtlMap<int32_t, CktGraphicsImage*> icons;
    // Leads from the signature of a stock image back to its icon type.
    CAtlMap<CktIconSignature, int32_t> signatures;
    // Set once the whole icon table has been walked, even if some images were missing.
    bool iconsLoaded = false;
};

Store& GetStore()
{
    static Store* store = new Store;
    return *store;
}

CktGraphicsImage* LoadNamed(const CString& name)
{
    // An empty name means a number or type without an image and never reaches the bundle.
    return name.IsEmpty() ? nullptr : CktGraphicsImage::CreateFromBundleImage(name);
}

CktGraphicsImage* Single(CktGraphicsImage*& slot, const char16_t* name)
{
    // A failed load leaves the slot null, so the next call tries again, unlike Keyed, which
    // remembers the failure.
    if (slot == nullptr)
        slot = CktGraphicsImage::CreateFromBundleImage(CString(name));
    return slot;
}

CktGraphicsImage* Keyed(CAtlMap<int32_t, CktGraphicsImage*>& map, int32_t key, const CString& name)
{
    CktGraphicsImage* image = nullptr;
    // A stored null also counts as found, so a missing image is asked of the bundle only once per
    // key.
    if (map.Lookup(key, image))
        return image;
    image = LoadNamed(name);
    map.SetAt(key, image);
    return image;
}

// The prefix and the digit of a number from first to 9; empty outside.
CString NumberedName(const char16_t* prefix, int32_t number, int32_t first)
{
    // Only one digit can be appended: with the prefix priority0 the number 3 gives priority03,
    // while 0 and 10 give an empty name.
    if (number < first || number > 9)
        return CString();
    CString name(prefix);
    name += static_cast<char16_t>(u'0' + number);
    return name;
}

CktIconSignature SignatureOf(const CktGraphicsImage* image)
{
    CktIconSignature signature;
    // Copies the bytes into the key type of the signature map, so that images are matched by
    // signature and not by pointer.
    std::memcpy(signature.GetBytes(), image->GetSignature().bytes, CktIconSignature::ByteCount);
    return signature;
}

}  // namespace StockImagesDetail

// Each use defines one getter with its own static slot; Single takes the slot by reference and
// fills it on the first successful load.
#define TL_STOCK_IMAGE(operation, name)                           \
    CktGraphicsImage* CktStockImages::operation()                 \
    {                                                             \
        static CktGraphicsImage* image = nullptr;                 \
        return StockImagesDetail::Single(image, name);            \
    }

TL_STOCK_IMAGE(GetTextNotesImage, u"TextNotes")
TL_STOCK_IMAGE(GetBusinessButtonRefreshImage, u"BusinessButtonRefresh")
TL_STOCK_IMAGE(GetBusinessButtonPinImage, u"BusinessButtonPin")
TL_STOCK_IMAGE(GetBusinessButtonCollapseImage, u"BusinessButtonCollapse")
TL_STOCK_IMAGE(GetBusinessButtonExpandImage, u"BusinessButtonExpand")
TL_STOCK_IMAGE(GetDefaultBusinessIconImage, u"DefaultBusinessIcon")
TL_STOCK_IMAGE(GetReminderImage, u"Reminder")
TL_STOCK_IMAGE(GetAttachmentImage, u"attachment")
TL_STOCK_IMAGE(GetCommandTaskMarkerGroupImage, u"CommandTaskMarkerGroup")
TL_STOCK_IMAGE(GetCommandIconMarkerGroupImage, u"CommandIconMarkerGroup")
TL_STOCK_IMAGE(GetCommandColorMarkerGroupImage, u"CommandColorMarkerGroup")
TL_STOCK_IMAGE(GetResourcesImage, u"Resources")
TL_STOCK_IMAGE(GetCommandTextMarkerGroupImage, u"CommandTextMarkerGroup")
TL_STOCK_IMAGE(GetReviewCommentsImage, u"ReviewComments")
TL_STOCK_IMAGE(GetTopicTagImage, u"TopicTag")
TL_STOCK_IMAGE(GetHyperlinkMapImage, u"Hyperlink-map")
TL_STOCK_IMAGE(GetHyperlinkOtherMapImage, u"Hyperlink-other map")
TL_STOCK_IMAGE(GetBookmarkImage, u"Bookmark")

#undef TL_STOCK_IMAGE

CString CktStockImages::GetTaskPriorityImageName(int32_t priority)
{
    return StockImagesDetail::NumberedName(u"priority0", priority, 1);
}

CString CktStockImages::GetTaskPercentageImageName(int32_t step)
{
    // Steps start at 0 but image names at 1: step 0 gives percentageDone01 and step 8 gives
    // percentageDone09.
    return StockImagesDetail::NumberedName(u"percentageDone0", step + 1, 1);
}

int32_t CktStockImages::GetTaskPercentageStep(int32_t percent)
{
    // The highest percentage of each step from 1.
    static const int32_t kLast[] = {15, 30, 44, 55, 69, 84, 99, 100};
    // Step 0 covers everything outside 1 to 100, which also guarantees that the loop below stops
    // at the last entry at the latest.
    if (percent <= 0 || percent > 100)
        return 0;
    int32_t step = 1;
    // 50 passes 15, 30 and 44 and stops at 55, so its step is 4.
    while (percent > kLast[step - 1])
        ++step;
    return step;
}

CktGraphicsImage* CktStockImages::GetTaskPriorityImage(EktTaskPriority priority)
{
    // A priority outside 1 to 9 has an empty name and ends up as a stored null.
    return StockImagesDetail::Keyed(StockImagesDetail::GetStore().priorities, priority,
                                    GetTaskPriorityImageName(priority));
}

CktGraphicsImage* CktStockImages::GetTaskPercentageImage(int32_t percent)
{
    int32_t step = GetTaskPercentageStep(percent);
    return StockImagesDetail::Keyed(StockImagesDetail::GetStore().percentages, step, GetTaskPercentageImageName(step));
}

CString CktStockImages::GetIconTypeName(EktIconType type)
{
    // The last row of the type wins.
    const char16_t* name = nullptr;
    for (const auto& row : StockImagesDetail::kIconRows)
        if (row.type == type)
            name = row.name;
    return name ? CString(name) : CString();
}

void CktStockImages::LoadIconTypeImages()
{
    StockImagesDetail::Store& store = StockImagesDetail::GetStore();
    // Walking the table again would replace stored pointers that callers may still hold.
    if (store.iconsLoaded)
        return;
    for (const auto& row : StockImagesDetail::kIconRows) {
        CktGraphicsImage* image = StockImagesDetail::LoadNamed(GetIconTypeName(row.type));
        // A missing image is stored as null too, so GetIconTypeImage does not ask the bundle for
        // it again.
        store.icons.SetAt(row.type, image);
        // A stock icon missing from the bundle has no signature entry.
        if (image != nullptr)
            store.signatures.SetAt(StockImagesDetail::SignatureOf(image), row.type);
    }
    store.iconsLoaded = true;
}

bool CktStockImages::AreIconTypeImagesLoaded()
{
    return StockImagesDetail::GetStore().iconsLoaded;
}

CktGraphicsImage* CktStockImages::GetIconTypeImage(EktIconType type)
{
    // Must come first: if Keyed stored an image before the table was loaded, the load would put
    // another one in its place.
    LoadIconTypeImages();
    StockImagesDetail::Store& store = StockImagesDetail::GetStore();
    return StockImagesDetail::Keyed(store.icons, type, GetIconTypeName(type));
}

EktIconType CktStockImages::GetIconTypeOfSignature(const CktGraphicsImage* image)
{
    // Runs before the null check, so even a null image causes the icons to be loaded.
    LoadIconTypeImages();
    if (image == nullptr)
        return static_cast<EktIconType>(0);
    int32_t type = 0;
    // An image whose signature matches no loaded stock icon gives 0, just as null does.
    if (!StockImagesDetail::GetStore().signatures.Lookup(StockImagesDetail::SignatureOf(image), type))
        return static_cast<EktIconType>(0);
    return static_cast<EktIconType>(type);
}
