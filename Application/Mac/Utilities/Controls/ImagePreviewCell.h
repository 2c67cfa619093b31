// One thumbnail: a picture scaled into the cell with its aspect kept, an optional one-line label
// centred under it, an optional thin frame around the picture's area and a highlight frame when
// selected. Cells are copied from a prototype, so whatever the prototype holds shows in each.
#pragma once

#include "CString.h"

#include <Quartz/CGGeometry.h>
#include <Quartz/CGImage.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

typedef struct CGContext* CGContextRef;

// A picture shared by cells; released with its last holder.
using ThumbnailImage = std::shared_ptr<CGImage>;
ThumbnailImage MakeThumbnailImage(CGImageRef image);

class ImagePreviewCell {
public:
    enum EktAlignment { kAlignCenter, kAlignTop, kAlignTopLeft, kAlignTopRight, kAlignLeft, kAlignBottom,
                        kAlignBottomLeft, kAlignBottomRight, kAlignRight };
    enum EktFrameStyle { kFrameNone, kFramePhoto };
    // How the picture fills its rectangle: kept in proportion, stretched, or at its own size.
    enum EktScaling { kScaleProportionally, kScaleAxesIndependently, kScaleNone };
    // A source of picture and label: the picture under "PreviewImageAttributeKey", the label
    // under "PreviewTitleAttributeKey".
    using Attributes = std::map<std::string, std::variant<ThumbnailImage, CString>>;
    static constexpr const char* kImageAttributeKey = "PreviewImageAttributeKey";
    static constexpr const char* kTitleAttributeKey = "PreviewTitleAttributeKey";
    // The size of a one-line text within a width.
    using TextMeasurer = std::function<CGSize(const CString& text, CGFloat width)>;

    ImagePreviewCell() = default;
    explicit ImagePreviewCell(const CString& label) : m_label(label) {}
    // A cell showing the picture, labelled with its name (none: no label).
    ImagePreviewCell(ThumbnailImage image, const CString& name) : m_image(std::move(image)), m_label(name) {}

    const ThumbnailImage& GetImage() const { return m_image; }
    // The picture's size in points; zero without one.
    CGSize GetImageSize() const;
    void SetImage(ThumbnailImage image);
    // A placeholder: drawn only when the cell has a label.
    void SetDummyImage(ThumbnailImage image);
    // Sets the size a picture-less placeholder stands for.
    void SetDummySize(CGSize size);
    bool HasDummyImage() const { return m_hasDummyImage; }
    const CString& GetLabel() const { return m_label; }
    void SetLabel(const CString& label) { m_label = label; }
    bool ShowsLabel() const { return m_showsLabel; }
    void SetShowsLabel(bool shows) { m_showsLabel = shows; }
    bool FramesImage() const { return m_framesImage; }
    void SetFramesImage(bool frames) { m_framesImage = frames; }
    EktAlignment GetImageAlignment() const { return m_alignment; }
    void SetImageAlignment(EktAlignment alignment) { m_alignment = alignment; }
    EktFrameStyle GetImageFrameStyle() const { return m_frameStyle; }
    void SetImageFrameStyle(EktFrameStyle style) { m_frameStyle = style; }
    EktScaling GetImageScaling() const { return m_scaling; }
    void SetImageScaling(EktScaling scaling) { m_scaling = scaling; }
    const Attributes& GetAttributes() const { return m_attributes; }
    // Keeps the attributes and takes the picture and the label from them; the same attributes
    // again change nothing.
    void SetAttributes(const Attributes& attributes);
    // A number the cell's user gives it.
    int GetTag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    // Geometry, y growing downwards.
    CGSize TextSizeForBounds(CGRect bounds) const;
    CGRect ImageRectForBounds(CGRect bounds) const;
    void CalculateRects(CGRect frame, CGRect* imageRect, CGRect* imageAreaRect, CGRect* textRect) const;
    CGSize CellSizeForBounds(CGRect bounds) const;
    CGSize CellSize() const;
    // Where the label is edited in place within the frame: its own size, centred, below the
    // picture.
    CGRect LabelEditRect(CGRect frame) const;
    // Where a label click starts editing: only with Alt held and inside the label.
    bool IsLabelEditPoint(CGRect frame, CGPoint point, bool alt) const;

    // Draws into a context whose y grows downwards; nothing without a real picture or a label.
    void Draw(CGContextRef context, CGRect frame, bool highlighted) const;

    static void SetTextMeasurer(TextMeasurer measurer);
    static CGSize MeasureText(const CString& text, CGFloat width);

private:
    ThumbnailImage m_image;
    CGSize m_dummySize = {0, 0};
    CString m_label;
    bool m_showsLabel = false;
    bool m_framesImage = false;
    bool m_hasDummyImage = false;
    bool m_enabled = true;
    EktAlignment m_alignment = kAlignCenter;
    EktFrameStyle m_frameStyle = kFrameNone;
    EktScaling m_scaling = kScaleProportionally;
    Attributes m_attributes;
    int m_tag = 0;
};
