/*
 * Checks at compile time that ids from each part of the program's resource ranges map to wx ids
 * and back unchanged.
 */
#include "framework/resource_ids.h"

#include "resource.h"

// Every id the program hands to wx must survive the round trip.
static_assert(IsMappableResourceId(IDR_MAINFRAME));
static_assert(IsMappableResourceId(IDC_DBLCLICK_OPENS));
static_assert(IsMappableResourceId(IDC_CHANGE_SOUNDFONT));
static_assert(IsMappableResourceId(ID_EXTRACT_FILE));
static_assert(IsMappableResourceId(ID_FILE_VIEWING_OPTIONS));
static_assert(IsMappableResourceId(ID_FILE_NEW));
static_assert(IsMappableResourceId(ID_FILE_MRU_LAST));
static_assert(IsMappableResourceId(ID_APP_EXIT));
static_assert(IsMappableResourceId(ID_PREV_PANE));
static_assert(IsMappableResourceId(ID_VIEW_STATUS_BAR));
static_assert(IsMappableResourceId(ID_INDICATOR_SCRL));
static_assert(IsMappableResourceId(AFX_IDP_FILE_EOF));
// 5000 lies in the unused 3000..32767 band, so the check must reject it.
static_assert(!IsMappableResourceId(5000));
