// Edits the map-wide structure settings of the style sheet; a new growth direction of the map
// re-arranges the main topics.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktStructureProperty;

class CktStructureCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktStructureCommand)
public:
    explicit CktStructureCommand(CktDocument* document);
    ~CktStructureCommand() override;

    uint32_t GetStructureGrowthDirection() const { return m_growthDirection; }
    void SetStructureGrowthDirection(uint32_t direction) { m_growthDirection = direction; }
    bool IsOrganicLines() const { return m_organicLines; }
    void SetOrganicLines(bool organic) { m_organicLines = organic; }
    float GetMinimumMainTopicsHeight() const { return m_minimumMainTopicsHeight; }
    void SetMinimumMainTopicsHeight(float height) { m_minimumMainTopicsHeight = height; }
    // Read from the variant the selection's growth uses.
    float GetMainTopicLineWidth() const;
    void SetMainTopicLineWidth(float width) { m_mainTopicLineWidth = width; }
    // The line-width variant of the combined growth value given to the selection.
    void SetGrowthContext(uint32_t combinedGrowth);

    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

    bool m_textAntialiasing = true;
    bool m_curveAntialiasing = true;
    bool m_applyGrowth = true;
    // True: "MainTopicLineWidth"; false: "VerticalMainTopicLineWidth".
    bool m_horizontalLineWidth = true;
    float m_siblingSpacing = 0.0f;
    float m_parentChildSpacing = 0.0f;

private:
    bool m_organicLines = false;
    float m_minimumMainTopicsHeight = 0.0f;
    uint32_t m_growthDirection = 0;
    float m_mainTopicLineWidth = 0.0f;
    CktStructureProperty* m_pStructure = nullptr;
};
