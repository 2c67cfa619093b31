// Puts a marker (a legend marker or a value used on topics) on the topics of the selection or of
// a given collection, or takes it off them: a colour, a task value, a resource or category name,
// an icon or a text label.
#pragma once

#include "CktObjectCollectionCommand.h"

#include <cstdint>

class CktDataModelObjectCollection;
class CktDynamicMarker;
class CktMarker;

class CktMapMarkerCommand : public CktObjectCollectionCommand {
    DECLARE_RUNTIME_CLASS(CktMapMarkerCommand)
public:
    enum EktMode : uint32_t { kAssign = 0, kRemove = 1 };

    // The active view's selection; neither the marker nor the record is owned.
    CktMapMarkerCommand(CktDocument* document, CktMarker* marker);
    CktMapMarkerCommand(CktDocument* document, CktDynamicMarker* record);
    CktMapMarkerCommand(CktDocument* document, CktDataModelObjectCollection* collection, CktMarker* marker);
    ~CktMapMarkerCommand() override;

    void SetMode(uint32_t mode) { m_mode = mode; }
    uint32_t GetMode() const { return m_mode; }
    // Whether some topic carries the marker, and whether some do and some do not.
    bool IsCarried() const { return m_carried; }
    bool IsMixed() const { return m_mixed; }

    // Only in a map, a map template or a map part, with a topic: assigning while some topic
    // lacks the marker, removing while some topic carries it.
    bool CanExecute() override;
    void ExecuteOnObject(CktDataModelObject* object) override;

private:
    void Initialize();
    bool Carries(CktTopic* topic) const;
    void Assign(CktTopic* topic);
    void Remove(CktTopic* topic);

    CktMarker* m_pMarker = nullptr;
    CktDynamicMarker* m_pRecord = nullptr;
    uint32_t m_mode = kAssign;
    bool m_carried = false;
    bool m_mixed = false;
};
