// Start-up and shutdown of the Lightroom edition, and its host controls: the image list
// panel (the Images sheet, its list and the Individual Settings check box) and the hook that
// sees every control event before the product.
#include "host/lightroom/lightroom_host.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/host_services.h"
#include "framework/messages.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/window_layout.h"
#include "host/file_list.h"
#include "host/filter_record.h"
#include "host/host_controls.h"
#include "host/host_settings.h"
#include "host/host_texts.h"
#include "host/run_host.h"
#if QV_HAS_SKINS
#include "framework/skins.h"
#endif

#include <initializer_list>

namespace {

// Dialog-unit geometry of the panel by build: the sheet and the list start 12 units higher in
// the 256-slot build; the preview beside the panel leaves the product a column of 184 units
// there (189 in the 400-slot build).
#if QV_CONTROL_SLOTS == 256
const int kSheetTop = 8, kSheetHeightLess = 28, kListTop = 25, kListHeightLess = 60, kPreviewWidthLess = 184;
#else
const int kSheetTop = 20, kSheetHeightLess = 40, kListTop = 37, kListHeightLess = 89, kPreviewWidthLess = 189;
#endif
const int kPanelWidth = 100;   // the preview moves right by this while the panel shows

// The client size the shown panel and the preview beside it were measured on.
int gPanelW, gPanelH;

// The panel and the preview beside it on the client area of W x H dialog units.
void PlacePanel(int W, int H)
{
    gPanelW = W;
    gPanelH = H;
    PlacePreview(5 + kPanelWidth, 22, W - kPreviewWidthLess - kPanelWidth, H - 45);
    SetControlPosition(HC_IMAGES_TAB, 4, kSheetTop, 96, H - kSheetHeightLess);
    SetControlPosition(HC_IMAGE_LIST, 8, kListTop, 86, H - kListHeightLess);
    SetControlPosition(HC_INDIVIDUAL, 9, H - 34, 84, 10);
}

} // namespace

void InstallHostServicesLR()
{
    InstallHostServices();
    HostServices &h = gHostServices;
    h.HandleHostControlEvent = HandleHostControlEventLR;
    h.CreateHostControls = CreateHostControlsLR;
    h.SetHostControlTexts = [] { SetHostControlTextsLR(); };
    // images come only from the command line: nothing dropped on the window is opened
    h.OpenImages = nullptr;
    h.AddFileToList = nullptr;
    h.RefreshFileList = nullptr;
}

int RunHostLR()
{
    // The records live exactly as long as the filter window can run.
    FilterRecord record = {};
    BigDocumentRecord bigDocument = {};
    gStandaloneShellControls = 0;
    InstallHostServicesLR();
#if QV_HAS_SKINS
    SetSkinFileLightroom(1);   // the Lightroom edition remembers its own skin choice
#endif
    if (!PrepareHostRun(record, bigDocument))
        return 1;
    if (gFileList.count == 0)
        ShowErrorBox("Please run this filter from Lightroom\nor by dragging image files on its icon!");
    else if (OpenFirstImage())   // after the last path failed there is no window and no further box
        RunFilterDialog(&gFilterCallState);
    FinishHostRun();
    return 1;
}

// ------------------------------------------------------------------ the image list panel

void CreateHostControlsLR()
{
    int H = GetClientHeightDU();
    const int BOTH_SIDES = AF_LEFT | AF_TOP | AF_BOTTOM;
    // all three hidden until two or more images are open
    CreateControl(HC_IMAGES_TAB, CK_TAB, GetHostText(7), 4, kSheetTop, 96, H - kSheetHeightLess, 0, 0,
                  CP_HOVER_EVENTS, 0);
    SetControlAnchor(HC_IMAGES_TAB, BOTH_SIDES);

    CreateControl(HC_IMAGE_LIST, CK_LISTBOX, "", 8, kListTop, 86, H - kListHeightLess,
                  WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY, WS_EX_CLIENTEDGE, CP_HOVER_EVENTS, 0);
    PutControlOnSheet(HC_IMAGE_LIST, HC_IMAGES_TAB, 0);
    SetControlBackSysColor(HC_IMAGE_LIST, COLOR_WINDOW);
    SetControlAnchor(HC_IMAGE_LIST, BOTH_SIDES);

    CreateControl(HC_INDIVIDUAL, CK_CHECKBOX, GetHostText(4), 9, H - 34, 84, 10, BS_AUTOCHECKBOX, 0,
                  CP_HOVER_EVENTS, 0);
    PutControlOnSheet(HC_INDIVIDUAL, HC_IMAGES_TAB, 0);
    SetControlAnchor(HC_INDIVIDUAL, AF_LEFT | AF_BOTTOM);
    SetControlAction(HC_INDIVIDUAL, ACT_NONE);
    // Enter presses OK, which writes the images back (the window's own default would end it
    // as OK without writing)
    SetDefaultButton(HC_OK);
    // the images came with the command line: with two or more the panel is there from the start
    gFileList.panelShown = 0;
    ShowFileListPanelLR();
}

void ShowFileListPanelLR()
{
    FileList &f = gFileList;
    if (!gFilterWindow.window)
        return;   // the panel first appears with the window's first preview proxy
    int W = GetClientWidthDU(), H = GetClientHeightDU();
    if (!f.panelShown && f.count >= 2) {
        f.panelShown = 1;
        PlacePanel(W, H);
        SetControlState(HC_IMAGES_TAB, -1);
        SetControlState(HC_IMAGE_LIST, -1);
        FillListBox();
        SetControlValue(HC_IMAGE_LIST, 0);
        SetControlValue(HC_INDIVIDUAL, gHostSettings.filterIndividual);
        MatchSheetPage(HC_INDIVIDUAL);
        SetControlState(HC_INDIVIDUAL, -1);
#if QV_HAS_SKINS
        if (IsSkinActive() && gParameterBlock) {
            // the background between the sheet and the preview frame in the skin's colour
            const ControlEntry &frame = gParameterBlock->controls[HC_PREVIEW_FRAME];
            RECT from = DialogRectToPixels(100, kSheetTop, 0, H - kSheetHeightLess);
            RECT to = DialogRectToPixels(frame.x, 0, 0, 0);
            if (to.left > from.left)
                FillSkinBackground(from.left, from.top, to.left, from.top + from.bottom);
        }
#endif
        if (IsWindowVisible(gFilterWindow.window))
            PumpMessages();
        ControlEntry *box = GetUsedControl(HC_INDIVIDUAL);
        if (box && box->window)
            InvalidateRect(box->window, nullptr, TRUE);
    } else if (f.panelShown && f.count >= 2 && (W != gPanelW || H != gPanelH)) {
        // shown while the window was being made, before the product gave it its size: measured
        // again on the client area as it is now
        PlacePanel(W, H);
    } else if (f.panelShown && f.count == 1) {
        for (int n : {HC_IMAGES_TAB, HC_IMAGE_LIST, HC_INDIVIDUAL})
            SetControlState(n, 0);
        PlacePreview(5, 22, W - kPreviewWidthLess, H - 45);
        f.panelShown = 0;
    }
}

int SetHostControlTextsLR()
{
    if (GetUsedControl(HC_INDIVIDUAL))
        SetControlText(HC_INDIVIDUAL, GetHostText(4));
    ControlEntry *tab = GetUsedControl(HC_IMAGES_TAB);
    if (tab) {
        SetControlText(HC_IMAGES_TAB, GetHostText(7));
        if (tab->window)
            InvalidateRect(tab->window, nullptr, TRUE);
    }
    return 1;
}

int SetHostTooltipLR(int control, int textControl, int language)
{
    int message;
    switch (control) {
    case HC_IMAGES_TAB: message = 10; break;
    case HC_IMAGE_LIST: message = 11; break;
    case HC_INDIVIDUAL: message = 12; break;   // with 13 and 14
    default: return 0;   // OK, Cancel and the preview keep the product's own help
    }
    if (language >= 0)
        SetHostLanguage(language);
    return WriteHostHelp(message, textControl);
}

int HandleHostControlEventLR(int control, int event, int previousValue, int, int)
{
    if (event != EV_COMMAND)
        return 0;
    switch (control) {
    case HC_INDIVIDUAL:
        gHostSettings.filterIndividual = GetControlValue(HC_INDIVIDUAL);
        ClearImageSettingsFlags();
        return 1;
    case HC_IMAGE_LIST:
        return ChooseImage(previousValue);
    case HC_OK:
        // every image is written back before the product's own OK and the window's end
        WriteBackAllImages();
        return 0;
    }
    return 0;
}
