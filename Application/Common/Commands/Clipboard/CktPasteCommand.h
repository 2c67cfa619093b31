// Pastes what the pasteboard offers at a target topic: as topics (sub-topics, floating topics or
// where the clip's objects came from), or as text appended to the topic's text; then selects
// what was pasted.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktClipboard;
class CktDataModelObjectCollection;
class CktTopic;

class CktBoundary;
class CktRelationship;
class CktPasteCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktPasteCommand)
public:
    enum EktPasteKind : uint32_t {
        kPasteOnTopic = 0,
        kPasteOntoTopicBoth = 1,
        kPasteOntoTopic = 2,
        kPasteHyperlink = 3,
        kPasteText = 4,
        kPasteAsTopics = 5,
        kPasteAsSubTopics = 6,
        kPasteAsFloatingTopics = 7,
        kPasteOnMap = 8,
        kPasteAsBackground = 9
    };

    // Targets from the active view's selection.
    CktPasteCommand(CktDocument* document, uint32_t kind, uint32_t imageTarget, bool allowSelf, bool allowSamePlace,
                    bool select, bool allowOntoParent);
    CktPasteCommand(CktDocument* document, uint32_t kind, uint32_t imageTarget, CktClipboard* clipboard, CktTopic* topic,
                    CktTopic* insertBefore, CktTopic* floatingInsertBefore, bool allowSelf, bool allowSamePlace,
                    bool select, bool allowOntoParent);
    // As callouts of the relationship, before the callout.
    CktPasteCommand(CktDocument* document, uint32_t kind, uint32_t imageTarget, CktClipboard* clipboard,
                    CktRelationship* relationship, CktTopic* floatingInsertBefore, bool allowSelf, bool allowSamePlace,
                    bool select, bool allowOntoParent);
    // As the boundary's summary topic.
    CktPasteCommand(CktDocument* document, uint32_t kind, uint32_t imageTarget, CktClipboard* clipboard, CktBoundary* boundary,
                    bool allowSelf, bool select, bool allowOntoParent);
    ~CktPasteCommand() override;

    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

    void SetReadMode(uint32_t mode) { m_readMode = mode; }
    // 1 to 4: a single pasted picture goes left of, above, right of or below its topic's text.
    void SetImagePosition(uint32_t position) { m_imagePosition = position; }
    CktDataModelObjectCollection* GetPastedObjects() const { return m_pPasted; }
    // Arranges the pasted objects and routes their relationships afterwards.
    void SetArrange(bool arrange) { m_arrange = arrange; }
    // The pasteboard offered an internal clip that was refused as damaged or foreign.
    bool WasClipRefused() const { return m_clipRefused; }

private:
    void Initialize();
    bool CanPasteHere(CktClipboard* clipboard);
    // A collapsed target (or central topic) opens to show pasted sub-topics.
    void ExpandTargets();
    void Select();
    void PlacePastedImage();
    // Pasted free-floating topics go to the front of their siblings' offset priorities.
    void SnapFloatingTopics();
    void Arrange();
    // Pasted topics drop the offset priorities they brought along; free-floating ones go first.
    void ResetOffsetPriorities();
    // A picture pasted as a shape keeps room for the shape's margins, and one pasted as a
    // topic's picture takes its natural size within the limit: when the paste asks for it, or
    // when the one file pasted lies in the library's shapes or images folder.
    void UpdateFromFile(const CString& linkText, uint32_t folderKind);
    // The target's sub-topics take growth values they may have there.
    void AdjustTargetGrowth();
    // Tells the user why the clip was not pasted: a line longer than a paste takes, or a
    // picture that does not decode.
    void ReportRefusal(bool lineTooLong);

    uint32_t m_kind;
    uint32_t m_imageTarget;
    CktClipboard* m_pClipboard = nullptr;
    bool m_allowSelf;
    bool m_allowSamePlace;
    bool m_select;
    bool m_allowOntoParent;
    CktTopic* m_pTargetTopic = nullptr;
    CktRelationship* m_pTargetRelationship = nullptr;
    CktBoundary* m_pTargetBoundary = nullptr;
    CktTopic* m_pInsertBefore = nullptr;
    CktTopic* m_pFloatingInsertBefore = nullptr;
    uint32_t m_readMode = 0;
    uint32_t m_imagePosition = 0;
    CktDataModelObjectCollection* m_pPasted = nullptr;
    bool m_clipRefused = false;
    bool m_arrange = false;
};
