/*
 * Builds the shared colours during static initialisation: two raw Quartz colours through a helper,
 * the rest as CktRGBAColor objects, all with alpha 1 and so opaque. Static initialisers in other
 * source files cannot count on them, because C++ does not fix the order between translation units.
 */
#include "CktColorConstants.h"

#include <Quartz/CGColor.h>

namespace CktColorConstantsDetail {

CGColorRef MakeCGColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    // Alpha comes last, as CGColorCreate expects. The new colour carries one reference for the
    // caller, which the constants below hold for the life of the program.
    const CGFloat components[4] = {red, green, blue, alpha};
    return CGColorCreate(CktRGBAColor::GetGenericRGBColorSpace(), components);
}

}  // namespace CktColorConstantsDetail

const CGColorRef kWhiteCGColor = CktColorConstantsDetail::MakeCGColor(1.0f, 1.0f, 1.0f, 1.0f);
const CGColorRef kBlackCGColor = CktColorConstantsDetail::MakeCGColor(0.0f, 0.0f, 0.0f, 1.0f);

const CktRGBAColor kWhiteColor(1.0f, 1.0f, 1.0f, 1.0f);
const CktRGBAColor kImageEditorHandleFillColor(0.54f, 0.77f, 1.0f, 1.0f);
const CktRGBAColor kImageEditorLineColor(0.0f, 0.5f, 1.0f, 1.0f);
const CktRGBAColor kHintStripFrameColor(0.67f, 0.65f, 0.64f, 1.0f);
const CktRGBAColor kHintStripFillColor(0.67f, 0.65f, 0.64f, 1.0f);
const CktRGBAColor kHintStripDarkColor(0.40f, 0.38f, 0.36f, 1.0f);
const CktRGBAColor kHintStripLightColor(0.93f, 0.92f, 0.91f, 1.0f);

const CktRGBAColor kSelectionFillColor(0.24f, 0.62f, 1.0f, 1.0f);
const CktRGBAColor kSelectionLineColor(0.24f, 0.62f, 1.0f, 1.0f);
const CktRGBAColor kSelectionDarkColor(0.0f, 0.34f, 0.68f, 1.0f);
const CktRGBAColor kSelectionLightColor(0.64f, 0.82f, 1.0f, 1.0f);
// Equal red, green and blue make these four neutral greys, in the same fill, line, dark and light
// roles as the blues above.
const CktRGBAColor kUnfocusedSelectionFillColor(0.72f, 0.72f, 0.72f, 1.0f);
const CktRGBAColor kUnfocusedSelectionLineColor(0.72f, 0.72f, 0.72f, 1.0f);
const CktRGBAColor kUnfocusedSelectionDarkColor(0.52f, 0.52f, 0.52f, 1.0f);
const CktRGBAColor kUnfocusedSelectionLightColor(0.86f, 0.86f, 0.86f, 1.0f);
