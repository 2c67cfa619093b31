// Every formatting value of the selected topics, or of one style default: built, it reads them;
// its fields can then be changed; executed, it writes back what differs as one undo step.
#pragma once

#include "CktCommand.h"
#include "CktFormatColor.h"
#include "EktStyleDefaults.h"
#include "EktSubTopicsConnectionPoint.h"
#include "EktSubTopicsConnectionStyle.h"
#include "EktTextAlignment.h"
#include "EktTextCapitalization.h"
#include "EktTopicLayoutHorizontalAlignment.h"
#include "EktTopicLayoutVerticalAlignment.h"
#include "EktTopicTextAndImagePosition.h"

#include <cstdint>
#include <memory>

class CObject;
class CktDataModelObjectCollection;
class CktDataModelRange;
class CktInlineEditor;
class CktStructureCommand;
class CktTopicShapeCommand;

class CktFormatTopicCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktFormatTopicCommand)
public:
    // Object kinds of the selection.
    enum EktObjectKind : int32_t {
        kObjectNone = 0,
        kObjectCentral = 1,
        kObjectSubTopics = 2,
        kObjectCallouts = 3,
        kObjectFloating = 4,
        kObjectOrgChart = 5,
        kObjectMixed = 6,
        kObjectIncompatible = 7
    };

    // The topics selected in the active view.
    explicit CktFormatTopicCommand(CktDocument* document);
    // A style default, by the style editor's object type and level.
    CktFormatTopicCommand(CktDocument* document, int32_t styleObjectType, int32_t styleObjectLevel, bool topLevelHorizontal,
                          bool updateFloatingTopics);
    ~CktFormatTopicCommand() override;

    // The object kind of the selected topics, and their combined growth when asked for, as a
    // command built now reads them; their other values are not read.
    static int32_t ReadSelectedKind(CktDocument* document, uint32_t* combinedGrowth = nullptr);

    void Execute() override;

    bool IsStyleMode() const { return m_styleMode; }
    EktStyleDefaults GetStyleDefaults() const { return m_styleKind; }
    uint32_t GetStyleLevel() const { return m_styleLevel; }
    int32_t GetObjectKind() const { return m_objectKind; }
    CktDataModelRange* GetRange() const { return m_range.get(); }
    // Whether the active map view edits a topic's text inline: text values then go to its editor.
    bool IsInlineEditing() const { return m_inlineEditing; }
    CktInlineEditor* GetInlineEditor() const { return m_pInlineEditor; }

    bool m_updateFloatingTopics = false;
    bool m_topLevelHorizontal = true;
    bool m_levelHorizontal = true;
    bool m_parentLevelHorizontal = true;
    // -1 the default shape; 0 asks for the default when applying.
    int32_t m_subTopicShape = -1;
    int32_t m_calloutShape = -1;
    int32_t m_labelShape = -1;
    // Not owned.
    CObject* m_customShapeImage = nullptr;
    EktTextCapitalization m_textCapitalization{};
    CString m_plainText;
    EktTextAlignment m_textAlignment{};
    EktTopicTextAndImagePosition m_textImagePosition{};
    EktTopicLayoutVerticalAlignment m_verticalAlignment{};
    EktTopicLayoutHorizontalAlignment m_horizontalAlignment{};
    float m_width = 0.0f;
    float m_minimumHeight = 0.0f;
    // Left, right, top, bottom.
    float m_margins[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float m_padding = 0.0f;
    EktSubTopicsConnectionPoint m_connectionPoint{};
    EktSubTopicsConnectionStyle m_connectionStyle{};
    uint32_t m_combinedGrowth = 0;
    float m_parentDistance = 0.0f;
    float m_siblingDistance = 0.0f;
    uint32_t m_subTopicsDepth = 0;
    // The central topic only.
    bool m_threeDLook = false;
    bool m_organicLines = false;
    float m_mainTopicLineWidth = 0.0f;
    float m_minimumMainTopicsHeight = 0.0f;
    CktFormatColor m_fillColor;
    bool m_everyObjectTakesFill = false;
    int32_t m_fillTransparency = 0;
    CktFormatColor m_lineColor;
    CktFormatColor m_defaultFillColor;
    CktFormatColor m_defaultLineColor;
    int32_t m_defaultFillTransparency = 0;

private:
    struct KindOnly {};
    CktFormatTopicCommand(CktDocument* document, KindOnly);

    void CollectSelection();
    void ReadSelection();
    uint32_t ReadCombinedGrowth() const;
    void ReadStyle();
    void ReadStructure();
    void ReadLevelGrowth();
    void ApplyToSelection();
    void ApplyToStyle();
    bool UsesSubTopicShape() const;
    // The six layout values into a layout command (selection or style); whether any changed.
    template <class TLayout, class TGetWidth, class TSetWidth>
    bool WriteLayout(TLayout& layout, TGetWidth getWidth, TSetWidth setWidth) const;
    // Text alignment and capitalisation into a text command (topics or inline editor); whether any changed.
    template <class TText>
    bool WriteText(TText& text) const;
    // Organic lines, main-topic line width and minimum main-topics height; whether any changed.
    bool WriteStructure(CktStructureCommand& structure) const;
    // The shape and margins of the kind of topic formatted (a CktTopicShapeCommand kind), and on
    // vertical maps the matching shapes of the other kinds; whether any changed.
    bool WriteShapes(CktTopicShapeCommand& shapes, int32_t kind, int32_t value);
    // One shape of the style (0 sub-topic, 1 label, 2 callout) with the margins, run at once when
    // it changes.
    void WriteStyleShape(int shapeKind, int32_t value, bool shapeHorizontal);

    bool m_styleMode = false;
    int32_t m_styleObjectType = 0;
    int32_t m_styleObjectLevel = 0;
    EktStyleDefaults m_styleKind = kStyleDefaultsNone;
    uint32_t m_styleLevel = NoStyleDefaultsLevel;
    int32_t m_objectKind = kObjectNone;
    bool m_inlineEditing = false;
    // Not owned.
    CktInlineEditor* m_pInlineEditor = nullptr;
    std::unique_ptr<CktDataModelRange> m_range;
    std::unique_ptr<CktDataModelObjectCollection> m_collection;
};
