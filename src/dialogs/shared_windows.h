// The small windows that serve many others and live for the whole run: the date picker, the
// progress window, the "Printing..." notice and the print title dialog. The main window creates
// each once and hands them out: a child window reaches them through its context's services, a
// wizard or dialog through what its creator handed it; a test hands windows of its own.
#pragma once

class TAlarmBarForm;
class TBrDateForm;
class TPrnForm;
class TPrnTitleDlg;

class TSharedWindows {
public:
    virtual ~TSharedWindows() = default;
    // "Date Selection", behind every date button.
    virtual TBrDateForm& DatePicker() = 0;
    // The progress of work that runs straight through (events list fill, repository import).
    virtual TAlarmBarForm& ProgressWindow() = 0;
    // Up while a view renders its printout.
    virtual TPrnForm& PrintingNotice() = 0;
    // "Print Title", which offers the title typed last again.
    virtual TPrnTitleDlg& PrintTitleDialog() = 0;
};
