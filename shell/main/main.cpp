// The program's entry point; everything else lives in the shell library.
#include "quarvo_app.h"

wxIMPLEMENT_APP(CQuarvoApp);
