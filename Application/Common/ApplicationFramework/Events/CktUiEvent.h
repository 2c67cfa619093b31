// Events 44 to 47 of the map-view controller: five values and a flag.
#pragma once

#include "CktEvent.h"

class CktUiEvent : public CktEvent {
    DECLARE_RUNTIME_CLASS(CktUiEvent)
public:
    // Stored in the order first, second, third, fifth, fourth.
    CktUiEvent(uint32_t id, int32_t first, int32_t second, int32_t third, int32_t fourth, int32_t fifth);
    // The element events of a map view: the object and the property of it under the pointer,
    // two values (the hit's index and hit kind) and a code.
    CktUiEvent(uint32_t id, CObject* object, CObject* part, int32_t index, int32_t hitKind, int32_t code);
    ~CktUiEvent() override;

    CObject* GetPart() const { return m_pPart; }

    int32_t GetFirst() const { return m_values[0]; }
    int32_t GetSecond() const { return m_values[1]; }
    int32_t GetThird() const { return m_values[2]; }
    int32_t GetFourth() const { return m_values[4]; }
    int32_t GetFifth() const { return m_values[3]; }
    bool GetFlag() const { return m_flag; }
    void SetFlag(bool flag) { m_flag = flag; }

private:
    int32_t m_values[5];
    bool m_flag = false;
    CObject* m_pPart = nullptr;
};
