/*
 * Connects the dialogs to the lower layers by running eight installers one after another. None
 * hands back a result that is looked at here, so a call cannot report failure that way.
 */
#include "library/dialogs/ProgramDialogs.h"

#include "library/dialogs/MidiSetupDlg.h"
#include "library/dialogs/ParamSearchHooks.h"
#include "ui_dialogs/about/AboutDlg.h"
#include "ui_dialogs/appearance/AppearanceDlg.h"
#include "ui_dialogs/items/ItemHooks.h"
#include "ui_dialogs/messages/MessageHooks.h"
#include "ui_dialogs/progress/ProgressSheet.h"
#include "ui_dialogs/prompts/PromptHooks.h"

void InstallProgramDialogs() {
    InstallProgressSheets();
    InstallMessageBoxes();
    InstallFilePrompts();
    InstallItemPrompts();
    InstallAboutBox();
    InstallAppearanceDialog();
    InstallMidiSetupDialog();
    InstallParamSearch();
}
