// Numbered resource ids of the desktop program. Ids of 32767 and above do not
// fit wx's window ids: shell/framework/resource_ids.* maps every id here to a wx id.
#pragma once

// Main frame resources: menu, accelerators, toolbar, icon, title string.
#define IDR_MAINFRAME 128
// Document icon (registered for .grp files).
#define IDR_QUARVOTYPE 129
// Warning triangle of the overwrite prompt.
#define IDI_WARNING_TRIANGLE 136

// Dialog templates.
#define IDD_ABOUT 100
#define IDD_BROWSER_FORM 101
#define IDD_OVERWRITE 134
#define IDD_OPTIONS 142
#define IDD_VIEWER_OPTIONS 147

// Dialog results and standard buttons.
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

// Controls.
#define IDC_GROUP_TREE 1000
#define IDC_FILE_SIZE 1001
#define IDC_OPEN_LAST 1004
#define IDC_CHANGE_DIR 1005
#define IDC_DEFAULT_DIR 1006
#define IDC_FILETYPE_LIST 1007
#define IDC_USE_DEFAULT_DIR 1010
#define IDC_TOTAL_FILES 1013
#define IDC_TOTAL_SIZE 1014
#define IDC_YES_TO_ALL 1017
#define IDC_OVERWRITE_PATH 1018
#define IDC_PROGRESS 1021
#define IDC_VIEWER_PATH 1026
#define IDC_CHANGE_VIEWER 1027
#define IDC_DBLCLICK_OPENS 1028
#define IDC_PLAY_SOUNDS 1051
#define IDC_SOUNDFONT_PATH 1052
#define IDC_CHANGE_SOUNDFONT 1053

// Commands of the program.
#define ID_EXTRACT_FILE 32771
#define ID_EXTRACT_FILETYPE 32772
#define ID_OPTIONS 32773
#define ID_HELP_ERRORS 32775
#define ID_HELP_CONTENTS 32776
#define ID_VIEWER_SETTINGS 32777
#define ID_REPORT_BUG 32780
#define ID_SUBMIT_SUGGESTION 32781
#define ID_FILE_VIEWING_OPTIONS 32786

// Framework commands.
#define ID_FILE_NEW 57600
#define ID_FILE_OPEN 57601
#define ID_FILE_PRINT_DIRECT 57608
#define ID_FILE_MRU_FILE1 57616
#define ID_FILE_MRU_FILE2 57617
#define ID_FILE_MRU_FILE3 57618
#define ID_FILE_MRU_FILE4 57619
#define ID_FILE_MRU_LAST 57631
#define ID_APP_ABOUT 57664
#define ID_APP_EXIT 57665
#define ID_NEXT_PANE 57680
#define ID_PREV_PANE 57681
#define ID_VIEW_TOOLBAR 59392
#define ID_VIEW_STATUS_BAR 59393

// Status bar panes.
#define ID_SEPARATOR 0
#define ID_INDICATOR_CAPS 59137
#define ID_INDICATOR_NUM 59138
#define ID_INDICATOR_SCRL 59139

// Framework strings.
#define AFX_IDS_APP_TITLE 57344
#define AFX_IDS_IDLEMESSAGE 57345
#define AFX_IDS_OPENFILE 61440

// Framework strings: the untitled document's title.
#define AFX_IDS_UNTITLED 61443

// Framework file-error texts, one per cause of the file layer, in the cause
// order of core/file_error.h ("%1" stands for the file).
#define AFX_IDP_FILE_NONE 61728
#define AFX_IDP_FILE_GENERIC 61729
#define AFX_IDP_FILE_NOT_FOUND 61730
#define AFX_IDP_FILE_BAD_PATH 61731
#define AFX_IDP_FILE_TOO_MANY_OPEN 61732
#define AFX_IDP_FILE_ACCESS_DENIED 61733
#define AFX_IDP_FILE_INVALID_FILE 61734
#define AFX_IDP_FILE_REMOVE_CURRENT 61735
#define AFX_IDP_FILE_DIR_FULL 61736
#define AFX_IDP_FILE_BAD_SEEK 61737
#define AFX_IDP_FILE_HARD_IO 61738
#define AFX_IDP_FILE_SHARING 61739
#define AFX_IDP_FILE_LOCKING 61740
#define AFX_IDP_FILE_DISKFULL 61741
#define AFX_IDP_FILE_EOF 61742
