// The business data shown in a topic for one map view: the container's kind, size and
// overflow, the indicator and the bar of buttons (refresh, pin, collapse or expand), and hit
// tests of the buttons. Sizes are millimetres; a box given by its corner of largest y.
#pragma once

#include "CObject.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktFloatSize.h"

#include <cstdint>
#include <memory>

class CktBusinessType;
class CktHitTestResult;
class CktMapViewAttributeBoxBusinessDataManager;
class CktMapViewController;
class CktMapViewTableManager;
class CktTopic;

class CktMapViewBusinessDataContainerManager : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewBusinessDataContainerManager)
public:
    // Hit codes of the buttons; the pin and collapse codes carry the button's place in the bar
    // in their low bits.
    enum : uint32_t { kHitRefresh = 4, kHitPin = 8, kHitCollapse = 16 };
    static constexpr float kButtonGap = 0.1f;
    static constexpr float kButtonImageInset = 0.5f;
    static constexpr float kIndicatorMargin = 0.75f;
    static constexpr float kCustomContainerSide = 25.4f;

    explicit CktMapViewBusinessDataContainerManager(CktMapViewController* controller);
    ~CktMapViewBusinessDataContainerManager() override;

    static bool HasBusinessData(CktTopic* topic);
    static CktBusinessType* GetTopicBusinessType(CktTopic* topic);
    static bool ShowsRefreshButton(CktTopic* topic);
    static bool ShowsPinButton(CktTopic* topic);
    static bool ShowsCollapseButton(CktTopic* topic);
    // A bar without buttons has no width.
    static void GetButtonBarSize(CktTopic* topic, CktFloatSize& size);
    static void GetIndicatorSize(CktTopic* topic, CktFloatSize& size);
    CktFloatRect GetIndicatorRect(CktTopic* topic);
    // Whether the topic's container is collapsed in this view.
    bool IsContainerCollapsed(CktTopic* topic);

    // The container's size for the topic; stored in the topic's layout record.
    void GetContainerSize(CktTopic* topic, CktFloatSize& size);
    void GetTableContainerSize(CktTopic* topic, CktFloatSize& size);
    void GetAttributeBoxContainerSize(CktTopic* topic, CktFloatSize& size);
    void GetTableFullSize(CktTopic* topic, CktFloatSize& size);
    void GetAttributeBoxFullSize(CktTopic* topic, CktFloatSize& size);
    // Sets the record's width- and height-overflow flags for the visible size.
    void UpdateScrollState(CktTopic* topic, const CktFloatSize& visible);
    // The bar has its corner of largest y at the corner given.
    bool HitTestButtons(CktTopic* topic, const CktFloatPoint& point, const CktFloatPoint& corner, CktHitTestResult& result);

    // Whether the topic shows a table.
    static bool ShowsTable(CktTopic* topic);
    CktMapViewTableManager* GetTableManager() const { return m_pTableManager.get(); }
    CktMapViewAttributeBoxBusinessDataManager* GetAttributeBoxManager() const { return m_pAttributeBoxManager.get(); }

private:
    CktMapViewController* m_pController;
    std::unique_ptr<CktMapViewAttributeBoxBusinessDataManager> m_pAttributeBoxManager;
    std::unique_ptr<CktMapViewTableManager> m_pTableManager;
};
