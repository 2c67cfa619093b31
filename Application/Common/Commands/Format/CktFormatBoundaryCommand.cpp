/*
 * Reads the format of boundaries into public members when it is built and, when executed, compares
 * them with the current format and writes what differs. The caller changes the members in between.
 * For a selection, the changed parts are gathered in one container that is processed once. For the
 * style's boundary defaults, each changed part is processed as a command of its own.
 */
#include "CktFormatBoundaryCommand.h"

#include "CktBoundary.h"
#include "CktBoundaryShapeCommand.h"
#include "CktBoundaryShapeStyleCommand.h"
#include "CktColorCommand.h"
#include "CktCommandContainer.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelRange.h"
#include "CktDocument.h"
#include "CktLineDashStyleCommand.h"
#include "CktLineDashStyleStyleCommand.h"
#include "CktLineWidthCommand.h"
#include "CktLineWidthIndex.h"
#include "CktLineWidthStyleCommand.h"
#include "CktSelectedObjectsRange.h"

#include <CoreFoundation/CFString.h>

namespace CktFormatBoundaryCommandSupport {

// Passed as the level wherever the style's boundary defaults are read or written, so both sides
// address the same entry.
constexpr uint32_t NoLevel = 0xFFFFFFFF;

}  // namespace CktFormatBoundaryCommandSupport

CktFormatBoundaryCommand::CktFormatBoundaryCommand(CktDocument* document, bool styleMode) : CktCommand(document), m_styleMode(styleMode)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_FORMAT_BOUNDARY"));
    if (styleMode)
        ReadStyle();
    else
        ReadSelection();
}

CktFormatBoundaryCommand::~CktFormatBoundaryCommand() = default;

void CktFormatBoundaryCommand::ReadSelection()
{
    m_range = CktSelectedObjectsRange::Make(m_pDocument, &CktBoundary::classCktBoundary);
    CktColorCommand colors(m_pDocument, m_range.get());
    CktSelectedObjectsRange::ReadLineColor(colors, m_lineColor, m_defaultLineColor);
    if (colors.HasColorProperty()) {
        // For a default fill a code is stored, not the colour now in effect, so that Execute can
        // tell it from an explicit colour of the same value.
        m_fillColor = colors.IsFillColorDefault() ? CktFormatColor::FromCode(1) : CktFormatColor::FromColor(colors.GetFillColor());
        // The top byte of the packed colour is its alpha: for 0x80FF0000 the shift gives 0x80, or
        // 128. It is kept apart as a transparency and joined to the colour again in
        // ApplyToSelection.
        m_fillTransparency = CktFormatColor::TransparencyFromAlpha(colors.GetFillColor() >> 24);
        m_defaultFillColor = CktFormatColor::FromColor(colors.GetDefaultFillColor());
    }
    m_boundaryShape = CktBoundaryShapeCommand(m_pDocument, m_range.get()).GetBoundaryShape();
    m_readLineWidth = CktLineWidthCommand(m_pDocument, m_range.get()).GetLineWidth();
    // Both indices start out equal; the test in ApplyToSelection relies on this to see whether the
    // caller picked another one.
    m_lineWidthIndex = m_readLineWidthIndex = CktLineWidthIndex::FromWidth(m_readLineWidth);
    m_lineDashStyle = CktLineDashStyleCommand(m_pDocument, m_range.get()).GetLineDashStyle();
}

void CktFormatBoundaryCommand::ReadStyle()
{
    using CktFormatBoundaryCommandSupport::NoLevel;
    m_boundaryShape = CktBoundaryShapeStyleCommand(m_pDocument, kStyleDefaultsBoundary, NoLevel).GetBoundaryShape();
    m_readLineWidth = CktLineWidthStyleCommand(m_pDocument, kStyleDefaultsBoundary, NoLevel).GetLineWidth();
    m_lineWidthIndex = m_readLineWidthIndex = CktLineWidthIndex::FromWidth(m_readLineWidth);
    m_lineDashStyle = CktLineDashStyleStyleCommand(m_pDocument, kStyleDefaultsBoundary, NoLevel).GetLineDashStyle();
    m_fillTransparency = 0;
    m_fillColor = CktFormatColor::FromColor(0);
    m_lineColor = CktFormatColor::FromColor(0);
}

void CktFormatBoundaryCommand::Execute()
{
    if (m_styleMode)
        ApplyToStyle();
    else
        ApplyToSelection();
}

void CktFormatBoundaryCommand::ApplyToSelection()
{
    if (m_range == nullptr)
        return;
    CktCommandContainer container(m_pDocument, false);
    CktColorCommand colors(m_pDocument, m_range.get());
    bool colorsChanged = CktSelectedObjectsRange::WriteLineColor(colors, m_lineColor);
    if (colors.HasColorProperty()) {
        if (m_fillColor.IsAutomatic()) {
            // A fill that is already at its default needs no reset, and so does not count as a
            // change.
            if (!colors.IsFillColorDefault()) {
                colors.SetFillColorDefault();
                colorsChanged = true;
            }
        } else if (m_fillColor.IsNone()) {
            // No fill is written as white with an alpha of 0: the top byte is 0x00 and the other
            // three are 0xFF.
            colors.SetFillColor(0x00FFFFFF);
            colorsChanged = true;
        } else if (m_fillColor.IsExplicit()) {
            const uint32_t fill = CktFormatColor::WithTransparency(m_fillColor.GetColor(), m_fillTransparency);
            // A default fill is written even if its value equals the chosen one, because the
            // choice turns it from a default into an explicit colour.
            if (colors.IsFillColorDefault() || colors.GetFillColor() != fill) {
                colors.SetFillColor(fill);
                colorsChanged = true;
            }
        }
    }
    // Line and fill share one colour command, so it is added once, whichever of them changed.
    if (colorsChanged)
        container.AddCommand(&colors);
    CktBoundaryShapeCommand shape(m_pDocument, m_range.get());
    // The comparison is with the shape the range has now, not with the one read when this command
    // was built.
    if (shape.CanExecute() && shape.GetBoundaryShape() != m_boundaryShape) {
        shape.SetBoundaryShape(m_boundaryShape);
        container.AddCommand(&shape);
    }
    // The width is written only when another index was chosen.
    CktLineWidthCommand width(m_pDocument, m_range.get());
    // IsValid keeps an index outside the table from reaching ToWidth, for instance when the caller
    // has set the member to no index.
    if (width.CanExecute() && m_lineWidthIndex != m_readLineWidthIndex && CktLineWidthIndex::IsValid(m_lineWidthIndex)) {
        width.SetLineWidth(CktLineWidthIndex::ToWidth(m_lineWidthIndex));
        container.AddCommand(&width);
    }
    CktLineDashStyleCommand dash(m_pDocument, m_range.get());
    if (dash.CanExecute() && dash.GetLineDashStyle() != m_lineDashStyle) {
        dash.SetLineDashStyle(m_lineDashStyle);
        container.AddCommand(&dash);
    }
    // The container was given the addresses of local commands, so it has to be processed before
    // this function returns.
    if (container.CanExecute())
        CktCommand::Process(&container);
}

// Each command is built after the one before it has been processed, so it reads the style with the
// earlier parts already handled.
void CktFormatBoundaryCommand::ApplyToStyle()
{
    using CktFormatBoundaryCommandSupport::NoLevel;
    CktBoundaryShapeStyleCommand shape(m_pDocument, kStyleDefaultsBoundary, NoLevel);
    if (shape.CanExecute() && shape.GetBoundaryShape() != m_boundaryShape) {
        shape.SetBoundaryShape(m_boundaryShape);
        CktCommand::Process(&shape);
    }
    CktLineWidthStyleCommand width(m_pDocument, kStyleDefaultsBoundary, NoLevel);
    if (width.CanExecute() && m_lineWidthIndex != m_readLineWidthIndex && CktLineWidthIndex::IsValid(m_lineWidthIndex)) {
        width.SetLineWidth(CktLineWidthIndex::ToWidth(m_lineWidthIndex));
        CktCommand::Process(&width);
    }
    CktLineDashStyleStyleCommand dash(m_pDocument, kStyleDefaultsBoundary, NoLevel);
    if (dash.CanExecute() && dash.GetLineDashStyle() != m_lineDashStyle) {
        dash.SetLineDashStyle(m_lineDashStyle);
        CktCommand::Process(&dash);
    }
}
