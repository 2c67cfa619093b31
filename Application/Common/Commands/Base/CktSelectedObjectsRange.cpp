/*
 * Builds a range from the active view's selection and carries a line colour between a colour
 * command and a CktFormatColor. ReadLineColor fills the current and the default colour, and
 * WriteLineColor takes one back, changing the command only on a difference. Neither of them
 * executes the command.
 */
#include "CktSelectedObjectsRange.h"

#include "CktColorCommand.h"
#include "CktDataModelObject.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelRange.h"
#include "CktDocument.h"
#include "CktFormatColor.h"
#include "CktSelectionProperty.h"

std::unique_ptr<CktDataModelRange> CktSelectedObjectsRange::Make(CktDocument* document, const CRuntimeClass* objectClass)
{
    auto range = std::make_unique<CktDataModelRange>(document);
    CktSelectionProperty* selection = document->GetActiveViewSelectionProperty();
    // No selection gives an empty range, never null; the document itself must not be null.
    if (selection == nullptr)
        return range;
    std::unique_ptr<CktDataModelObjectCollection> objects(selection->CreateDataModelObjectCollection());
    for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = objects->GetNext(pos);
        if (object->IsKindOf(objectClass))
            range->AddDataModelObject(object);
    }
    return range;
}

void CktSelectedObjectsRange::ReadLineColor(CktColorCommand& colors, CktFormatColor& lineColor, CktFormatColor& defaultLineColor)
{
    // Without a colour property both outputs keep what the caller put in them.
    if (!colors.HasColorProperty())
        return;
    lineColor = colors.IsLineColorDefault() ? CktFormatColor::FromCode(1) : CktFormatColor::FromColor(colors.GetLineColor());
    defaultLineColor = CktFormatColor::FromColor(colors.GetDefaultLineColor());
}

bool CktSelectedObjectsRange::WriteLineColor(CktColorCommand& colors, const CktFormatColor& lineColor)
{
    if (!colors.HasColorProperty())
        return false;
    if (lineColor.IsAutomatic()) {
        if (colors.IsLineColorDefault())
            return false;
        colors.SetLineColorDefault();
        return true;
    }
    // A range on its default is written even when the colour is equal, since that turns the
    // default into an own colour.
    if (!colors.IsLineColorDefault() && colors.GetLineColor() == lineColor.GetColor())
        return false;
    colors.SetLineColor(lineColor.GetColor());
    return true;
}
