#pragma once
// The one place where the program's numbered resource ids (res/resource.h)
// meet wx's window and command ids. wx takes only ids up to 32767 and keeps
// 4999..5999 for its stock ids, so ids from 32768 on are moved down to start
// at 3000; ids below 3000 stay as they are. Resource ids 3000..32767 and ids
// landing in wx's stock range are not used (checked in resource_ids.cpp).

inline constexpr int kResourceIdShift = 32768 - 3000;

// The wx id that stands for a resource id.
constexpr int WxId(int resourceId) {
    return resourceId >= 32768 ? resourceId - kResourceIdShift : resourceId;
}

// The resource id behind a wx id made by WxId.
constexpr int ResourceId(int wxId) { return wxId >= 3000 ? wxId + kResourceIdShift : wxId; }

// True when WxId gives a usable, reversible wx id for the resource id.
constexpr bool IsMappableResourceId(int resourceId) {
    if (resourceId < 0 || (resourceId >= 3000 && resourceId < 32768)) return false;
    const int id = WxId(resourceId);
    return id <= 32767 && (id < 4999 || id > 5999) && ResourceId(id) == resourceId;
}
