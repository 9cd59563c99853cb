// Wizard frame.
#include "wizards/wizard_frame.h"

#include "dialogs/fixed_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TWizardFrame::TWizardFrame(TSharedWindows& windows, QWidget* parent, const QString& caption, QSize clientSize)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), windows_(windows)
{
    // Removes the context-help button from the title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(caption);
    setFixedSize(clientSize);

    Tabs = new QStackedWidget(this);
    BtnBack = new QPushButton("&Back", this);
    BtnNext = new QPushButton("&Next", this);
    BtnFinish = new QPushButton("&Finish", this);
    BtnCancel = new QPushButton("&Cancel", this);
    BtnFinish->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {BtnBack, BtnNext, BtnFinish, BtnCancel}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Tabs, 1);
    layout->addLayout(buttons);

    connect(BtnBack, &QPushButton::clicked, this, &TWizardFrame::BtnBackClick);
    connect(BtnNext, &QPushButton::clicked, this, &TWizardFrame::BtnNextClick);
    connect(BtnFinish, &QPushButton::clicked, this, &TWizardFrame::BtnFinishClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TWizardFrame::BtnCancelClick);
}

// The index returned equals the order of addition, starting at 0.
int TWizardFrame::AddPage(QWidget* page) { return Tabs->addWidget(page); }

int TWizardFrame::CurrentPage() const { return Tabs->currentIndex(); }

// Example with three pages: 0 leads to 1, 1 to 2, and 2 to kNoPage, which makes page 2 the last
// page.
int TWizardFrame::NextPage(int page) const { return page + 1 < Tabs->count() ? page + 1 : kNoPage; }

void TWizardFrame::PageEntered(int) {}

bool TWizardFrame::CanGoForward(int) const { return true; }

void TWizardFrame::ShowFirstPage()
{
    // Clears the Back history, so Back starts disabled.
    path_.clear();
    ShowPage(0);
    UpdateForward();
}

void TWizardFrame::ShowPage(int page)
{
    Tabs->setCurrentIndex(page);
    const bool last = IsLastPage(page);
    // Back depends on the history, not on the page index. A branch page reached directly from page
    // 0 still gets Back.
    BtnBack->setEnabled(!path_.empty());
    BtnNext->setVisible(!last);
    BtnFinish->setVisible(last);
    // Whichever goes on waits for UpdateForward(); the hidden one stays disabled.
    BtnNext->setEnabled(false);
    BtnFinish->setEnabled(false);
}

void TWizardFrame::UpdateForward()
{
    const int page = CurrentPage();
    (IsLastPage(page) ? BtnFinish : BtnNext)->setEnabled(CanGoForward(page));
}

void TWizardFrame::BtnNextClick()
{
    const int from = CurrentPage();
    const int to = NextPage(from);
    if (to == kNoPage) return;
    // Read before ShowPage hides the button that may hold the focus.
    const bool forwardHadFocus = ForwardHasFocus();
    // Pushed before ShowPage, so Back is enabled on the page reached.
    path_.push_back(from);
    ShowPage(to);
    // Runs after the page is shown and before UpdateForward, so CanGoForward sees what the page
    // prepared.
    PageEntered(to);
    UpdateForward();
    if (forwardHadFocus) FocusForward();
}

void TWizardFrame::BtnBackClick()
{
    if (path_.empty()) return;
    const bool forwardHadFocus = ForwardHasFocus();
    const int to = path_.back();
    // Back does not call PageEntered; the earlier page returns as it was left.
    path_.pop_back();
    ShowPage(to);
    UpdateForward();
    if (forwardHadFocus) FocusForward();
}

bool TWizardFrame::ForwardHasFocus() const { return focusWidget() == BtnNext || focusWidget() == BtnFinish; }

void TWizardFrame::FocusForward()
{
    QPushButton* forward = IsLastPage(CurrentPage()) ? BtnFinish : BtnNext;
    // A disabled button cannot take the focus, so the focus goes to the page instead of falling
    // onto Cancel.
    if (forward->isEnabled()) forward->setFocus(Qt::OtherFocusReason);
    else FocusPage();
}

void TWizardFrame::FocusPage()
{
    QWidget* page = Tabs->currentWidget();
    // Walks the focus chain from the page while it stays inside the page. The first widget that
    // takes Tab focus and is visible and enabled gets the focus; if none does, the focus is left
    // unchanged.
    for (QWidget* w = page; w == page || page->isAncestorOf(w); w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TWizardFrame::BtnFinishClick()
{
    // A refusal keeps the wizard open on its page.
    if (FinishWizard()) accept();
}

void TWizardFrame::CancelWizard() {}

void TWizardFrame::BtnCancelClick()
{
    CancelWizard();
    // Calls the base class directly, because reject() here routes back to this method.
    QDialog::reject();
}

// Escape and a permitted close call reject(), so CancelWizard runs on those paths too.
void TWizardFrame::reject() { BtnCancelClick(); }

void TWizardFrame::closeEvent(QCloseEvent* event)
{
    // Closing after Finish or Cancel has hidden the wizard already.
    if (!closeBoxCloses_ && isVisible()) {
        // Ignoring the event keeps the wizard open. After Finish or Cancel the dialog is already
        // hidden, so the check lets that close through.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TWizardFrame::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred after the base show, once the dialog is about to appear at its fixed size.
    CentreOnScreen(this);
    // The buttons come first in the focus chain (the pages are added after them), but the
    // wizard opens with the focus on its page, not on a button.
    if (!focusWidget()) FocusPage();
}
