// The fixed pictures that come with the program: topic indicators, business-data buttons, the
// marker-group command pictures, the task pictures and the stock marker icons. Each is loaded from
// the bundle's images on first use and kept, shared, until the process ends; callers never free
// them. Main thread only.
#pragma once

#include "EktIconType.h"
#include "EktTaskPriority.h"

#include <cstdint>

class CString;
class CktGraphicsImage;

class CktStockImages {
public:
    // Single pictures; none when the resource is missing (the next call tries again).
    static CktGraphicsImage* GetTextNotesImage();
    static CktGraphicsImage* GetBusinessButtonRefreshImage();
    static CktGraphicsImage* GetBusinessButtonPinImage();
    static CktGraphicsImage* GetBusinessButtonCollapseImage();
    static CktGraphicsImage* GetBusinessButtonExpandImage();
    static CktGraphicsImage* GetDefaultBusinessIconImage();
    static CktGraphicsImage* GetReminderImage();
    static CktGraphicsImage* GetAttachmentImage();
    static CktGraphicsImage* GetCommandTaskMarkerGroupImage();
    static CktGraphicsImage* GetCommandIconMarkerGroupImage();
    static CktGraphicsImage* GetCommandColorMarkerGroupImage();
    static CktGraphicsImage* GetResourcesImage();
    static CktGraphicsImage* GetCommandTextMarkerGroupImage();
    static CktGraphicsImage* GetReviewCommentsImage();
    // The bookmark indicator draws this one,
    static CktGraphicsImage* GetTopicTagImage();
    // and the topic-tag indicator this one.
    static CktGraphicsImage* GetBookmarkImage();
    // The hyperlink indicators of links into the same map and into another map.
    static CktGraphicsImage* GetHyperlinkMapImage();
    static CktGraphicsImage* GetHyperlinkOtherMapImage();

    // Priorities 1 to 9; none for any other value. An answer, also none, is kept per value.
    static CktGraphicsImage* GetTaskPriorityImage(EktTaskPriority priority);
    // By the completion step of the percentage.
    static CktGraphicsImage* GetTaskPercentageImage(int32_t percent);
    // The completion step of a percentage: 0 for 0, below 0 and above 100; 1 for 1-15, 2 for
    // 16-30, 3 for 31-44, 4 for 45-55, 5 for 56-69, 6 for 70-84, 7 for 85-99, 8 for 100.
    static int32_t GetTaskPercentageStep(int32_t percent);

    // The first request loads all 71 stock icons.
    static CktGraphicsImage* GetIconTypeImage(EktIconType type);
    // The stock icon type whose picture has the same bytes, or 0.
    static EktIconType GetIconTypeOfSignature(const CktGraphicsImage* image);
    // Loads the 71 stock icons and their signatures once.
    static void LoadIconTypeImages();
    static bool AreIconTypeImagesLoaded();

    // The bundle name of a stock icon type, empty for a value outside 1 to 71.
    static CString GetIconTypeName(EktIconType type);
    // The bundle names of the task pictures, empty outside the ranges.
    static CString GetTaskPriorityImageName(int32_t priority);
    static CString GetTaskPercentageImageName(int32_t step);
};
