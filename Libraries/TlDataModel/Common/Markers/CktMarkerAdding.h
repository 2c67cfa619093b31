// How the legend and the marker sets add an entry: find the entry to insert before (a null
// entry, or one the list does not hold, appends), make the new object in the host's context,
// put it into the list (the host hears of the addition), then name it.
#pragma once

#include "CString.h"
#include "CktMapModelContext.h"
#include "CktNameProperty.h"
#include "Position.h"

class CktMarkerAdding {
public:
    template <class TNew, class TOwner, class TCollection, class TBefore>
    static TNew* Add(TOwner* owner, TCollection* list, const CString& name, TBefore* before)
    {
        POSITION position = before != nullptr ? list->Find(before) : nullptr;
        TNew* added = TNew::New(CktMapModelNewNodeContext(owner->GetHost(), owner->GetContext()));
        if (position != nullptr)
            list->InsertBefore(position, added);
        else
            list->AddTail(added);
        added->GetNameProperty()->m_name.SetValue(name);
        return added;
    }

    // A custom icon marker's values, in order: its signature, the picture's signature, the
    // picture (with no custom image type).
    template <class TMarker, class TSignature, class TImageType, class TImage>
    static void SetCustomIcon(TMarker* marker, const TSignature& signature, TImageType imageType, TImage* image)
    {
        marker->GetCustomIconProperty()->m_iconSignature.SetValue(signature);
        marker->GetCustomIconImageDataProperty()->SetIconSignature(signature);
        marker->GetCustomIconImageDataProperty()->SetImageObject(imageType, image, CString());
    }
};
