// The "Printing..." notice.
#include "dialogs/prn_form.h"

#include "dialogs/fixed_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

// A tool window that stays on top, so the notice is not covered by the view that prints.
TPrnForm::TPrnForm(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    Label1 = new QLabel("Printing...", this);
    Label1->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    setFixedSize(150, 60);
}

void TPrnForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // It is centred on every show, after the base handling, because the one instance is shown
    // again for each printout.
    CentreOnScreen(this);
}
