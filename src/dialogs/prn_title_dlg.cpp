// "Print Title" dialog.
#include "dialogs/prn_title_dlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Nothing in this class clears EditTit, so the one shared instance offers the last title again.
TPrnTitleDlg::TPrnTitleDlg(QWidget* parent) : FixedDialog(parent, "Print Title")
{
    EditTit = new QLineEdit(this);
    EditTit->setMinimumWidth(280);
    auto* label = new QLabel("Print title:", this);
    label->setBuddy(EditTit);
    MainLayout()->addWidget(label);
    MainLayout()->addWidget(EditTit);

    auto buttons = AddOkCancelButtons(this, MainLayout());
    BtnOk = buttons.ok;
    BtnCancel = buttons.cancel;
}

// The text comes back exactly as typed, untrimmed and possibly empty.
QString TPrnTitleDlg::Title() const
{
    return EditTit->text();
}

void TPrnTitleDlg::showEvent(QShowEvent* event)
{
    FixedDialog::showEvent(event);
    // The focus moves to the title on every show, after the base handling, so typing starts in the
    // field at once.
    FormActivate();
}

void TPrnTitleDlg::FormActivate()
{
    EditTit->setFocus();
}
