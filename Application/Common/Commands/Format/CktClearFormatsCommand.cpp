/*
 * Resets an object's own formatting by running a series of small commands, each built for that one
 * object. ExecuteOnObject goes through text, colours, line width, dash style, boundary shape,
 * topic shapes, connection shapes and line shape in turn. ResetValue handles the parts that need
 * just a default test and a setter; the others have conditions of their own.
 */
#include "CktClearFormatsCommand.h"

#include "CktBoundary.h"
#include "CktBoundaryShapeCommand.h"
#include "CktClearTextFormatsCommand.h"
#include "CktColorCommand.h"
#include "CktConnectionShapeCommand.h"
#include "CktLineDashStyleCommand.h"
#include "CktLineShapeCommand.h"
#include "CktLineWidthCommand.h"
#include "CktTopic.h"
#include "CktTopicShapeCommand.h"

#include <CoreFoundation/CFString.h>

CktClearFormatsCommand::CktClearFormatsCommand(CktDocument* document) : CktObjectCollectionCommand(document, false, false, false)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_CLEARFORMAT"));
}

CktClearFormatsCommand::~CktClearFormatsCommand() = default;

namespace CktClearFormatsCommandSupport {

// Resets one value through a fresh command for the object, run only when it held its own.
template <class TCommand, class TIsDefault, class TReset>
void ResetValue(CktDocument* document, CktDataModelObject* object, TIsDefault&& isDefault, TReset&& reset)
{
    TCommand command(document, object);
    // The order matters: the default test is put only to a command that can execute.
    if (!command.CanExecute() || isDefault(command))
        return;
    reset(command);
    CktCommand::Process(&command);
}

}  // namespace CktClearFormatsCommandSupport

void CktClearFormatsCommand::ExecuteOnObject(CktDataModelObject* object)
{
    using CktClearFormatsCommandSupport::ResetValue;
    if (object == nullptr)
        return;
    if (m_clearTextFormats) {
        CktClearTextFormatsCommand text(m_pDocument, object);
        if (text.CanExecute())
            CktCommand::Process(&text);
    }
    const bool boundary = object->IsKindOf(&CktBoundary::classCktBoundary);
    // A boundary loses its colours only when both flags are on; for other objects m_clearColors
    // alone decides.
    if (m_clearColors && (!boundary || m_clearBoundaryColors)) {
        CktColorCommand colors(m_pDocument, object);
        if (colors.HasColorProperty()) {
            // Line and fill colour share one command, so it is processed once if either was reset
            // and not at all if neither was.
            bool changed = false;
            if (!colors.IsLineColorDefault()) {
                colors.SetLineColorDefault();
                changed = true;
            }
            // An own fill colour is reset only where the command can set one; a line colour reset
            // above is still processed without it.
            if (!colors.IsFillColorDefault() && colors.CanSetFillColor()) {
                colors.SetFillColorDefault();
                changed = true;
            }
            if (changed)
                CktCommand::Process(&colors);
        }
    }
    // From here on no flag applies; each part depends only on the object and its values.
    ResetValue<CktLineWidthCommand>(
        m_pDocument, object, [](auto& c) { return c.IsLineWidthDefault(); }, [](auto& c) { c.SetLineWidthDefault(); });
    ResetValue<CktLineDashStyleCommand>(
        m_pDocument, object, [](auto& c) { return c.IsLineDashStyleDefault(); }, [](auto& c) { c.SetLineDashStyleDefault(); });
    ResetValue<CktBoundaryShapeCommand>(
        m_pDocument, object, [](auto& c) { return c.IsBoundaryShapeDefault(); }, [](auto& c) { c.SetBoundaryShapeDefault(); });
    if (object->IsKindOf(&CktTopic::classCktTopic)) {
        CktTopicShapeCommand shapes(m_pDocument, object);
        // The call prepares the reset, and its result tells whether the command needs processing.
        if (shapes.SetAllShapesDefault())
            CktCommand::Process(&shapes);
    }
    // Both ends are reset together. With a default start shape and an own end shape the test is
    // false, so both setters run.
    ResetValue<CktConnectionShapeCommand>(
        m_pDocument, object, [](auto& c) { return c.IsStartShapeDefault() && c.IsEndShapeDefault(); },
        [](auto& c) {
            c.SetStartShapeDefault();
            c.SetEndShapeDefault();
        });
    ResetValue<CktLineShapeCommand>(
        m_pDocument, object, [](auto& c) { return c.IsLineShapeDefault(); }, [](auto& c) { c.SetLineShapeDefault(); });
}
