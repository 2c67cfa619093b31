/*
 * Reads and writes one topic shape default of a style level. The constructor turns the shape kind
 * into an element name and a schema type for the base command, and the later calls work on the
 * property that Edit returns. The kind also decides which class that property is cast to, so name,
 * type and cast must agree. The orientation is fixed at construction and selects the attributes
 * for shape and margins, while the image calls ignore it. Without a property the getters return
 * fallback values and the setters do nothing.
 */
#include "CktTopicShapeStyleCommand.h"

#include "CktCalloutFloatingTopicShapeProperty.h"
#include "CktLabelFloatingTopicShapeProperty.h"
#include "CktSubTopicShapeProperty.h"
#include "TlDataModelVocabulary.h"

namespace CktTopicShapeStyleCommandSupport {

// Any kind other than 0 or 1 is taken as the callout shape, here as in Type and VisitShape.
const char16_t* DefaultName(int shapeKind)
{
    return shapeKind == 0 ? DefaultSubTopicShapeElementName
                          : shapeKind == 1 ? DefaultLabelFloatingTopicShapeElementName : DefaultCalloutFloatingTopicShapeElementName;
}

const CktXmlSchemaTypeMap* Type(int shapeKind)
{
    if (shapeKind == 0)
        return CktSubTopicShapeProperty::GetThisSchemaTypeMap();
    return shapeKind == 1 ? CktLabelFloatingTopicShapeProperty::GetThisSchemaTypeMap()
                          : CktCalloutFloatingTopicShapeProperty::GetThisSchemaTypeMap();
}

// The shape attribute of the set, whatever its enumeration.
template <class TVisit>
void VisitShape(CktTopicShapeProperty* property, int shapeKind, bool horizontal, TVisit&& visit)
{
    // The casts are unchecked and rely on the property having been created with the type that Type
    // returns for the same kind. The visitor must be generic because each kind's attribute has its
    // own type.
    if (shapeKind == 0) {
        auto* shape = static_cast<CktSubTopicShapeProperty*>(property);
        visit(horizontal ? shape->m_subTopicShape : shape->m_verticalSubTopicShape);
    } else if (shapeKind == 1) {
        auto* shape = static_cast<CktLabelFloatingTopicShapeProperty*>(property);
        visit(horizontal ? shape->m_labelFloatingTopicShape : shape->m_verticalLabelFloatingTopicShape);
    } else {
        auto* shape = static_cast<CktCalloutFloatingTopicShapeProperty*>(property);
        visit(horizontal ? shape->m_calloutFloatingTopicShape : shape->m_verticalCalloutFloatingTopicShape);
    }
}

CktTopicShapeProperty::CktMargin& Margin(CktTopicShapeProperty* property, int side, bool horizontal)
{
    // The four horizontal margins come first, then the vertical ones in the same side order, so
    // side 2 (top) in the vertical set is index 2 + 4 = 6, m_verticalTopMargin. The side must be 0
    // to 3.
    CktTopicShapeProperty::CktMargin* margins[8] = {&property->m_leftMargin,         &property->m_rightMargin,
                                                     &property->m_topMargin,          &property->m_bottomMargin,
                                                     &property->m_verticalLeftMargin, &property->m_verticalRightMargin,
                                                     &property->m_verticalTopMargin,  &property->m_verticalBottomMargin};
    return *margins[side + (horizontal ? 0 : 4)];
}

}  // namespace CktTopicShapeStyleCommandSupport

// The base is constructed before the members, so its arguments use the parameter shapeKind and not
// m_shapeKind.
CktTopicShapeStyleCommand::CktTopicShapeStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level, bool horizontal,
                                                     int shapeKind)
    : CktStyleCommand(document, kind, level, CktTopicShapeStyleCommandSupport::DefaultName(shapeKind),
                      CktTopicShapeStyleCommandSupport::Type(shapeKind)),
      m_horizontal(horizontal),
      m_shapeKind(shapeKind)
{
}

CktTopicShapeStyleCommand::~CktTopicShapeStyleCommand() = default;

CktTopicShapeProperty* CktTopicShapeStyleCommand::Shape() const
{
    return Edit<CktTopicShapeProperty>();
}

int32_t CktTopicShapeStyleCommand::GetShape() const
{
    int32_t value = 0;
    if (Shape() != nullptr)
        CktTopicShapeStyleCommandSupport::VisitShape(Shape(), m_shapeKind, m_horizontal, [&](auto& shape) { value = shape.Get(); });
    return value;
}

void CktTopicShapeStyleCommand::SetShape(int32_t value)
{
    if (Shape() != nullptr)
        CktTopicShapeStyleCommandSupport::VisitShape(Shape(), m_shapeKind, m_horizontal, [&](auto& shape) {
            // SetValue needs the attribute's own type, which is deduced from Get without const or
            // reference. The number is cast without a range check.
            shape.SetValue(static_cast<std::remove_cvref_t<decltype(shape.Get())>>(value));
        });
}

void CktTopicShapeStyleCommand::SetShapeDefault()
{
    // Resets the shape attribute of this orientation only; the other orientation and the margins
    // keep their values.
    if (Shape() != nullptr)
        CktTopicShapeStyleCommandSupport::VisitShape(Shape(), m_shapeKind, m_horizontal, [](auto& shape) { shape.SetDefault(); });
}

bool CktTopicShapeStyleCommand::IsShapeDefault() const
{
    // A missing property counts as default.
    bool isDefault = true;
    if (Shape() != nullptr)
        CktTopicShapeStyleCommandSupport::VisitShape(Shape(), m_shapeKind, m_horizontal,
                                                     [&](auto& shape) { isDefault = shape.IsDefault(); });
    return isDefault;
}

float CktTopicShapeStyleCommand::GetMargin(int side) const
{
    return Shape() != nullptr ? CktTopicShapeStyleCommandSupport::Margin(Shape(), side, m_horizontal).Get() : 0.0f;
}

void CktTopicShapeStyleCommand::SetMargin(int side, float margin)
{
    if (Shape() != nullptr)
        CktTopicShapeStyleCommandSupport::Margin(Shape(), side, m_horizontal).SetValue(margin);
}

CObject* CktTopicShapeStyleCommand::GetImage() const
{
    return Shape() != nullptr ? Shape()->GetImageObject(true) : nullptr;
}

void CktTopicShapeStyleCommand::StoreImage(int32_t imageType, CObject* image)
{
    if (Shape() != nullptr)
        Shape()->SetImageObject(static_cast<EktImageType>(imageType), image, CString());
}
