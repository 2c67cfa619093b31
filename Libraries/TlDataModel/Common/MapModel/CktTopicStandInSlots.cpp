#include "CktTopicStandInSlots.h"

#include <unordered_map>
#include <vector>

CktDataModelValueProperty* CktTopicStandInSlots::s_standIns[HandleCount] = {};

namespace {

// How many places hold each handle, and the handle last given to a stand-in by its address
// (siblings mostly hold the same ones): plain arrays, read without a guard.
uint32_t g_standInUses[CktTopicStandInSlots::HandleCount] = {};
uint32_t g_recentHandles[16] = {};

// Each stand-in's handle and the handles free again. Never destroyed: topics may let their
// stand-ins go while the process ends.
struct CktStandInHandles {
    std::unordered_map<const CktDataModelValueProperty*, uint32_t> m_byStandIn;
    std::vector<uint32_t> m_free;
    // Handle 0 stands for an empty place, so numbering starts at 1.
    uint32_t m_next = 1;
};

CktStandInHandles& StandInHandles()
{
    static CktStandInHandles* handles = new CktStandInHandles;
    return *handles;
}

uint32_t& RecentHandle(const CktDataModelValueProperty* standIn)
{
    // Addresses 0x1230 and 0x1330 both land in slot 3, so a slot is only a hint, which Set checks
    // against the handle table.
    return g_recentHandles[(reinterpret_cast<uintptr_t>(standIn) >> 4) & 15u];
}

// One more place holds the stand-in: its handle, 0 when none is left.
[[gnu::noinline]] uint32_t AcquireHandle(CktDataModelValueProperty* standIn, CktDataModelValueProperty** byHandle)
{
    CktStandInHandles& handles = StandInHandles();
    uint32_t handle;
    if (auto found = handles.m_byStandIn.find(standIn); found != handles.m_byStandIn.end()) {
        handle = found->second;
    } else {
        if (!handles.m_free.empty()) {
            handle = handles.m_free.back();
            handles.m_free.pop_back();
        } else if (handles.m_next < CktTopicStandInSlots::HandleCount) {
            handle = handles.m_next++;
        } else {
            // Nothing has been changed at this point, so the caller can fall back to the array.
            return 0;
        }
        handles.m_byStandIn.emplace(standIn, handle);
        byHandle[handle] = standIn;
    }
    ++g_standInUses[handle];
    RecentHandle(standIn) = handle;
    return handle;
}

void ReleaseHandle(uint32_t handle, CktDataModelValueProperty** byHandle)
{
    if (--g_standInUses[handle] != 0)
        return;
    CktDataModelValueProperty* standIn = byHandle[handle];
    StandInHandles().m_byStandIn.erase(standIn);
    uint32_t& recent = RecentHandle(standIn);
    if (recent == handle)
        recent = 0;
    byHandle[handle] = nullptr;
    StandInHandles().m_free.push_back(handle);
}

}  // namespace

void CktTopicStandInSlots::Set(unsigned place, CktDataModelValueProperty* standIn)
{
    if ((m_word & ArrayTag) != 0) {
        reinterpret_cast<CktDataModelValueProperty**>(m_word & ~ArrayTag)[place] = standIn;
        return;
    }
    // Bit 0 is the array tag, so place 2 starts at bit 1 + 12 * 2 = 25 and takes bits 25 to 36.
    const uint32_t old = static_cast<uint32_t>((m_word >> Shift(place)) & HandleMask);
    uint32_t handle = 0;
    if (standIn != nullptr) {
        handle = RecentHandle(standIn);
        if (handle != 0 && s_standIns[handle] == standIn)
            ++g_standInUses[handle];
        else
            handle = AcquireHandle(standIn, s_standIns);
        if (handle == 0) {
            // This lets go of every handle in the word, the old one of this place included, so it
            // must not be released again here.
            MoveToArray();
            reinterpret_cast<CktDataModelValueProperty**>(m_word & ~ArrayTag)[place] = standIn;
            return;
        }
    }
    m_word = (m_word & ~(HandleMask << Shift(place))) | (uint64_t{handle} << Shift(place));
    if (old != 0)
        ReleaseHandle(old, s_standIns);
}

void CktTopicStandInSlots::MoveToArray()
{
    auto* standIns = new CktDataModelValueProperty* [PlaceCount] {};
    for (unsigned place = 0; place < PlaceCount; ++place) {
        const uint32_t handle = static_cast<uint32_t>((m_word >> Shift(place)) & HandleMask);
        if (handle != 0) {
            standIns[place] = s_standIns[handle];
            ReleaseHandle(handle, s_standIns);
        }
    }
    // An array of pointers is aligned, so bit 0 of its address is 0 and can carry the tag.
    m_word = reinterpret_cast<uintptr_t>(standIns) | ArrayTag;
}

void CktTopicStandInSlots::Clear()
{
    if ((m_word & ArrayTag) != 0) {
        delete[] reinterpret_cast<CktDataModelValueProperty**>(m_word & ~ArrayTag);
    } else {
        for (unsigned place = 0; place < PlaceCount; ++place) {
            const uint32_t handle = static_cast<uint32_t>((m_word >> Shift(place)) & HandleMask);
            if (handle != 0)
                ReleaseHandle(handle, s_standIns);
        }
    }
    m_word = 0;
}

size_t CktTopicStandInSlots::GetHandleCount()
{
    return StandInHandles().m_byStandIn.size();
}
