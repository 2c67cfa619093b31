/*
 * Takes the line format of relationships into plain fields on construction and, on Execute, turns
 * the fields that differ back into smaller commands. The styleMode flag picks one of two pairs:
 * ReadSelection with ApplyToSelection, which work on m_range, or ReadStyle with ApplyToStyle,
 * which work on the relationship defaults and leave m_range null. The fields are meant to be
 * changed between construction and Execute. Differences are found by asking the document again,
 * except for the line width, which is compared with the index kept from reading.
 */
#include "CktFormatRelationshipCommand.h"

#include "CktColorCommand.h"
#include "CktColorStyleCommand.h"
#include "CktCommandContainer.h"
#include "CktConnectionShapeCommand.h"
#include "CktConnectionStyleStyleCommand.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelRange.h"
#include "CktDocument.h"
#include "CktLineDashStyleCommand.h"
#include "CktLineDashStyleStyleCommand.h"
#include "CktLineShapeCommand.h"
#include "CktLineShapeStyleCommand.h"
#include "CktLineWidthCommand.h"
#include "CktLineWidthIndex.h"
#include "CktLineWidthStyleCommand.h"
#include "CktRelationship.h"
#include "CktRelationshipConnectionCommand.h"
#include "CktSelectedObjectsRange.h"

#include <CoreFoundation/CFString.h>

namespace CktFormatRelationshipCommandSupport {

constexpr uint32_t NoLevel = 0xFFFFFFFF;

}  // namespace CktFormatRelationshipCommandSupport

CktFormatRelationshipCommand::CktFormatRelationshipCommand(CktDocument* document, bool styleMode)
    : CktCommand(document), m_styleMode(styleMode)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_FORMAT_RELATIONSHIP"));
    if (styleMode)
        ReadStyle();
    else
        ReadSelection();
}

CktFormatRelationshipCommand::~CktFormatRelationshipCommand() = default;

void CktFormatRelationshipCommand::ReadSelection()
{
    m_range = CktSelectedObjectsRange::Make(m_pDocument, &CktRelationship::classCktRelationship);
    CktColorCommand colors(m_pDocument, m_range.get());
    CktSelectedObjectsRange::ReadLineColor(colors, m_lineColor, m_defaultLineColor);
    // The index is stored twice: m_lineWidthIndex may be changed by the caller, while
    // m_readLineWidthIndex keeps what was read so that ApplyToSelection can tell whether it was.
    m_lineWidthIndex = m_readLineWidthIndex = CktLineWidthIndex::FromWidth(CktLineWidthCommand(m_pDocument, m_range.get()).GetLineWidth());
    m_lineDashStyle = CktLineDashStyleCommand(m_pDocument, m_range.get()).GetLineDashStyle();
    CktConnectionShapeCommand arrows(m_pDocument, m_range.get());
    m_startArrowhead = arrows.GetStartShape();
    m_endArrowhead = arrows.GetEndShape();
    m_lineShape = CktLineShapeCommand(m_pDocument, m_range.get()).GetLineShape();
    CktDataModelObject* primary = m_range->GetPrimaryDataModelObject();
    // Routing is read from the primary relationship alone. Without one, m_autoRoute keeps its
    // initial value of true.
    if (primary != nullptr && primary->IsKindOf(&CktRelationship::classCktRelationship))
        m_autoRoute = CktRelationshipConnectionCommand(m_pDocument, static_cast<CktRelationship*>(primary)).m_autoRoute;
}

void CktFormatRelationshipCommand::ReadStyle()
{
    using CktFormatRelationshipCommandSupport::NoLevel;
    CktColorStyleCommand colors(m_pDocument, kStyleDefaultsRelationship, NoLevel);
    // FromColor is used even if the style shows its default colour, so an untouched m_lineColor
    // compares equal in ApplyToStyle and nothing is written.
    m_lineColor = m_defaultLineColor = CktFormatColor::FromColor(colors.GetLineColor());
    m_lineWidthIndex = m_readLineWidthIndex =
        CktLineWidthIndex::FromWidth(CktLineWidthStyleCommand(m_pDocument, kStyleDefaultsRelationship, NoLevel).GetLineWidth());
    m_lineDashStyle = CktLineDashStyleStyleCommand(m_pDocument, kStyleDefaultsRelationship, NoLevel).GetLineDashStyle();
    CktConnectionStyleStyleCommand arrows(m_pDocument, kStyleDefaultsRelationship, NoLevel);
    m_startArrowhead = arrows.GetFirstConnectionShape();
    m_endArrowhead = arrows.GetSecondConnectionShape();
    m_lineShape = CktLineShapeStyleCommand(m_pDocument, kStyleDefaultsRelationship, NoLevel).GetLineShape();
    // Routing is not read from the style. The field gets a fixed value here, and ApplyToStyle does
    // not write it.
    m_autoRoute = true;
}

void CktFormatRelationshipCommand::Execute()
{
    if (m_styleMode)
        ApplyToStyle();
    else
        ApplyToSelection();
}

void CktFormatRelationshipCommand::ApplyToSelection()
{
    if (m_range == nullptr)
        return;
    // The container receives the addresses of local commands, so those must be declared at
    // function scope and stay alive until the container is processed at the end.
    CktCommandContainer container(m_pDocument, false);
    CktColorCommand colors(m_pDocument, m_range.get());
    if (CktSelectedObjectsRange::WriteLineColor(colors, m_lineColor))
        container.AddCommand(&colors);
    CktLineWidthCommand width(m_pDocument, m_range.get());
    // Comparing indexes rather than widths leaves a stored width alone when the caller did not
    // touch it, even if ToWidth would give a slightly different number for its index. IsValid
    // keeps an index without a width away from ToWidth.
    if (width.CanExecute() && m_lineWidthIndex != m_readLineWidthIndex && CktLineWidthIndex::IsValid(m_lineWidthIndex)) {
        width.SetLineWidth(CktLineWidthIndex::ToWidth(m_lineWidthIndex));
        container.AddCommand(&width);
    }
    CktLineDashStyleCommand dash(m_pDocument, m_range.get());
    if (dash.CanExecute() && dash.GetLineDashStyle() != m_lineDashStyle) {
        dash.SetLineDashStyle(m_lineDashStyle);
        container.AddCommand(&dash);
    }
    CktConnectionShapeCommand arrows(m_pDocument, m_range.get());
    // The two ends share one command, so a change at either end writes both.
    if (arrows.CanExecute() && (arrows.GetStartShape() != m_startArrowhead || arrows.GetEndShape() != m_endArrowhead)) {
        arrows.SetStartShape(m_startArrowhead);
        arrows.SetEndShape(m_endArrowhead);
        container.AddCommand(&arrows);
    }
    CktLineShapeCommand shape(m_pDocument, m_range.get());
    if (shape.CanExecute() && shape.GetLineShape() != m_lineShape) {
        shape.SetLineShape(m_lineShape);
        container.AddCommand(&shape);
    }
    std::unique_ptr<CktDataModelObjectCollection> relationships(m_range->CreateDataModelObjectCollection());
    // A connection command handles one relationship, so one is built for each member of the range.
    // The cast relies on m_range having been made for the CktRelationship class.
    for (POSITION pos = relationships->GetHeadPosition(); pos != nullptr;) {
        auto* relationship = static_cast<CktRelationship*>(relationships->GetNext(pos));
        CktRelationshipConnectionCommand route(m_pDocument, relationship);
        if (route.m_autoRoute != m_autoRoute) {
            route.m_autoRoute = m_autoRoute;
            CktCommand::Process(&route);
        }
    }
    if (container.CanExecute())
        CktCommand::Process(&container);
}

void CktFormatRelationshipCommand::ApplyToStyle()
{
    using CktFormatRelationshipCommandSupport::NoLevel;
    CktColorStyleCommand colors(m_pDocument, kStyleDefaultsRelationship, NoLevel);
    // An automatic colour over a style that already uses its default is skipped by the first test,
    // and an unchanged colour by the second. An explicit colour that differs passes both.
    if (colors.CanExecute() && (!colors.IsLineColorDefault() || m_lineColor.IsExplicit())
        && m_lineColor != CktFormatColor::FromColor(colors.GetLineColor())) {
        if (m_lineColor.IsAutomatic())
            colors.SetLineColorDefault();
        else
            colors.SetLineColor(m_lineColor.GetColor());
        CktCommand::Process(&colors);
    }
    // From here each style command is processed as soon as it is filled, without a container, so
    // none has to outlive its own block of code.
    CktLineWidthStyleCommand width(m_pDocument, kStyleDefaultsRelationship, NoLevel);
    if (width.CanExecute() && m_lineWidthIndex != m_readLineWidthIndex && CktLineWidthIndex::IsValid(m_lineWidthIndex)) {
        width.SetLineWidth(CktLineWidthIndex::ToWidth(m_lineWidthIndex));
        CktCommand::Process(&width);
    }
    CktLineDashStyleStyleCommand dash(m_pDocument, kStyleDefaultsRelationship, NoLevel);
    if (dash.CanExecute() && dash.GetLineDashStyle() != m_lineDashStyle) {
        dash.SetLineDashStyle(m_lineDashStyle);
        CktCommand::Process(&dash);
    }
    CktConnectionStyleStyleCommand arrows(m_pDocument, kStyleDefaultsRelationship, NoLevel);
    if (arrows.CanExecute() && (arrows.GetFirstConnectionShape() != m_startArrowhead || arrows.GetSecondConnectionShape() != m_endArrowhead)) {
        arrows.SetFirstConnectionShape(m_startArrowhead);
        arrows.SetSecondConnectionShape(m_endArrowhead);
        CktCommand::Process(&arrows);
    }
    CktLineShapeStyleCommand shape(m_pDocument, kStyleDefaultsRelationship, NoLevel);
    if (shape.CanExecute() && shape.GetLineShape() != m_lineShape) {
        shape.SetLineShape(m_lineShape);
        CktCommand::Process(&shape);
    }
}
