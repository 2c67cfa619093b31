// Inserts what a drag carries where the drag-and-drop manager chose: a paste on the drag's
// clipboard at a target topic (or, as map background, on no target), then the dropped main and
// floating topics placed at the drop point keeping their shape. A move inside one document
// deletes the dragged objects only after the drop inserted them, and only when the drag's clip
// is one this process wrote.
#pragma once

#include "CktCommand.h"
#include "CktFloatPoint.h"

#include <cstdint>
#include <memory>
#include <vector>

class CktBoundary;
class CktClipboard;
class CktId;
class CktPasteCommand;
class CktRelationship;
class CktDataModelObjectCollection;
class CktTopic;

class CktDropCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktDropCommand)
public:
    enum EktDropMode : uint32_t { kDropOnto = 0, kDropAtClipPlace = 1, kDropAsSubTopics = 2, kDropAsFloatingTopics = 3, kDropAsBackground = 4 };

    CktDropCommand(CktDocument* document, uint32_t mode, uint32_t imageTarget, bool allowSelf, bool allowSamePlace, bool select,
                   bool allowOntoParent, CktClipboard* clipboard, float x, float y, uint32_t floatingParameter, CktTopic* topic,
                   CktTopic* insertBefore);
    // Onto a relationship (callouts, before the callout) or a boundary (its summary topic).
    CktDropCommand(CktDocument* document, uint32_t mode, uint32_t imageTarget, bool allowSelf, bool allowSamePlace, bool select,
                   bool allowOntoParent, CktClipboard* clipboard, float x, float y, CktRelationship* relationship,
                   CktTopic* insertBefore);
    CktDropCommand(CktDocument* document, uint32_t mode, uint32_t imageTarget, bool allowSelf, bool select, bool allowOntoParent,
                   CktClipboard* clipboard, float x, float y, CktBoundary* boundary);
    // On the map itself: every flag off.
    CktDropCommand(CktDocument* document, uint32_t mode, CktClipboard* clipboard, float x, float y);
    ~CktDropCommand() override;

    void SetImagePosition(uint32_t position) { m_imagePosition = position; }
    void SetImageTarget(uint32_t target) { m_imageTarget = target; }
    // The drag moves its objects: the sources go once the drop has inserted them.
    void SetMoveSources(bool move) { m_moveSources = move; }
    bool CanExecute() override;
    void Execute() override;
    CktDataModelObjectCollection* GetDroppedObjects() const { return m_pDropped; }
    // The paste kind of a drop mode.
    static uint32_t PasteKindOfMode(uint32_t mode);
    // Removes, in one delete command, the document's objects of these ids but those kept (none:
    // all of them): the sources of a move.
    static void RemoveSources(CktDocument* document, const std::vector<CktId>& ids, CktDataModelObjectCollection* kept);

private:
    // The paste the drop runs; none without a target.
    std::unique_ptr<CktPasteCommand> MakePaste();
    void PlaceDropped(CktDataModelObjectCollection* pasted);
    void DeleteMovedSources();
    // Where the first dropped main topic goes: the drop point, kept off the central topic.
    CktFloatPoint MainTopicDropPoint() const;

    uint32_t m_mode;
    uint32_t m_imagePosition = 0;
    uint32_t m_imageTarget = 0;
    bool m_allowSelf = false;
    bool m_allowSamePlace = false;
    bool m_select = false;
    bool m_allowOntoParent = false;
    CktClipboard* m_pClipboard;
    CktTopic* m_pTopic = nullptr;
    CktRelationship* m_pRelationship = nullptr;
    CktBoundary* m_pBoundary = nullptr;
    CktTopic* m_pInsertBefore = nullptr;
    float m_x;
    float m_y;
    uint32_t m_floatingParameter = 0;
    bool m_moveSources = false;
    CktDataModelObjectCollection* m_pDropped;
};
