// The frame every wizard is built on: a notebook of pages above "&Back", "&Next", "&Finish"
// (the default button) and "&Cancel". The frame owns the paging and the buttons' states; a
// wizard adds its pages and answers four questions: which page Next leads to, what to prepare on
// arriving there, whether the user may go on, and whether Finish may close the wizard.
//
// Buttons: on a page with a page after it Next shows, on a last page Finish; Back is enabled off
// the first page and returns to the page the user came from. Escape is Cancel. The close box is
// Cancel too, unless the wizard closes only by Finish or Cancel (one that holds data they decide
// about): then it closes nothing.
//
// A wizard gets the windows shared for the whole run (the date picker of its interval page, the
// progress window of an import) from whoever creates it.
#pragma once

#include "dialogs/shared_windows.h"

#include <QDialog>
#include <vector>

class QPushButton;
class QStackedWidget;

class TWizardFrame : public QDialog {
    Q_OBJECT
public:
    // A fixed-size dialog of `clientSize`, centred on the screen when shown.
    TWizardFrame(TSharedWindows& windows, QWidget* parent, const QString& caption, QSize clientSize);

    TSharedWindows& SharedWindows() const { return windows_; }

    QStackedWidget* Tabs;
    QPushButton *BtnBack, *BtnNext, *BtnFinish, *BtnCancel;

    int CurrentPage() const;

    void BtnNextClick();
    void BtnBackClick();
    // Closes the wizard with OK when FinishWizard() accepts; otherwise it stays on its page.
    void BtnFinishClick();
    // CancelWizard(), then the wizard closes with Cancel.
    void BtnCancelClick();
    // Escape (and the close box, where it closes the wizard): Cancel.
    void reject() override;

    // Asks CanGoForward() again for the page shown and enables Next, or Finish on a last page;
    // pages call it when what the question depends on changes.
    void UpdateForward();

protected:
    static constexpr int kNoPage = -1;

    // Adds a page (owned by the notebook) and returns its index.
    int AddPage(QWidget* page);
    // Shows the first page with its buttons; the wizard's constructor calls it once its pages
    // are added.
    void ShowFirstPage();

    // The page Next leads to from `page`; kNoPage makes `page` a last page. The next index by
    // default, up to the last page added.
    virtual int NextPage(int page) const;
    // Prepares a page reached by Next (it is shown already); nothing by default.
    virtual void PageEntered(int page);
    // Whether Next (Finish on a last page) may be pressed on `page` now; always by default.
    virtual bool CanGoForward(int page) const;
    // Finish: takes the choices over and says whether the wizard may close with OK. A refusal
    // has shown its message and keeps the wizard open where it is.
    virtual bool FinishWizard() = 0;
    // Cancel: what is given up goes before the wizard closes; nothing by default.
    virtual void CancelWizard();
    // The close box closes nothing until Finish or Cancel has run; the wizard's constructor
    // calls it.
    void CloseOnlyByFinishOrCancel() { closeBoxCloses_ = false; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowPage(int page);
    // Focus on the buttons follows paging: a hidden Next or Finish hands it to the one shown,
    // or, while that is disabled, to the page; it never falls onto Cancel.
    bool ForwardHasFocus() const;
    void FocusForward();
    void FocusPage();
    bool IsLastPage(int page) const { return NextPage(page) == kNoPage; }
    // The pages the user came through, for Back.
    std::vector<int> path_;
    TSharedWindows& windows_;
    bool closeBoxCloses_ = true;
};
